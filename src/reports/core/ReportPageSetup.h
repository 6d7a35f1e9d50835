#pragma once

#include <QPageLayout>
#include <QString>

// The paper and margins every report is laid out on: portrait, margins of 18 points left and
// right, 30 at the top and 40 at the bottom, on A4 (595 x 842 points) when the paper's name
// contains "A4" (upper case only), else on US Letter (612 x 792).
class ReportPageSetup {
public:
    static QPageLayout layoutForPaperName(const QString& paperName);
    static QMarginsF margins();
};
