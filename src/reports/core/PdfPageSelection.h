#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <functional>

class QFile;

// Some pages of a PDF, in the order given, written as a PDF of their own: the pages as they are
// (their text stays text, nothing is drawn again), the document's title kept, nothing of the
// other pages. What a print of some of a report's pages into a file gives.
class PdfPageSelection {
public:
    enum class Outcome { Written, Stopped, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString reason; // why it failed
    };
    using Progress = std::function<void(double fraction)>;

    // The pages (from 0) of the PDF in source (an open file) into the file at target, made or
    // overwritten. Once stop is set (from any thread) the writing stops; on any outcome but
    // Written, target holds no whole document and is the caller's to remove. Any thread.
    static Result write(QFile& source, const QList<int>& pages, const QString& target,
                        const Progress& progress = {}, const std::atomic_bool* stop = nullptr);
};
