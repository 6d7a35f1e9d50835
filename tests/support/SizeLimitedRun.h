#pragma once

#include <QString>

#include <functional>

// Runs a write in a child process whose files may grow to limit bytes, as a full drive or a quota
// stops a write part-way. SIGXFSZ is ignored there, so the write fails with EFBIG instead of
// ending the process. Returns the error text the write gave, or "child failed".
namespace SizeLimitedRun {
QString errorOf(qint64 limit, const std::function<QString()>& write);
}
