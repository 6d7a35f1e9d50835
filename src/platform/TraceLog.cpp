/*
 * Defines the trace category, quiet below warnings when QT_NO_DEBUG is set.
 */
#include "TraceLog.h"

#ifdef QT_NO_DEBUG
Q_LOGGING_CATEGORY(traceLog, "stowbook.trace", QtWarningMsg)
#else
Q_LOGGING_CATEGORY(traceLog, "stowbook.trace", QtDebugMsg)
#endif
