#pragma once

#include <QLoggingCategory>

// The program's trace of its own steps, "stowbook.trace": on in a debug build; in any other only
// when the environment asks for it, as QT_LOGGING_RULES="stowbook.trace.debug=true" does.
Q_DECLARE_LOGGING_CATEGORY(traceLog)
