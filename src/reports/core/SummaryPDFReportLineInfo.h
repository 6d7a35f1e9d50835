#pragma once

#include "PDFReportLineInfo.h"

// A laid-out line of the summary report: the detailed reports' line, of every kind but the
// picture strip, with the same constructors.
using SummaryPDFReportLineInfo = PDFReportLineInfo;
