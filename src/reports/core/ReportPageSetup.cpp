/*
 * Builds the page layout from the paper's name; less the margins, A4 leaves 559 x 772 points to
 * print on.
 */
#include "ReportPageSetup.h"

#include <QPageSize>

QMarginsF ReportPageSetup::margins()
{
    // QMarginsF takes left, top, right, bottom.
    return {18, 30, 18, 40};
}

QPageLayout ReportPageSetup::layoutForPaperName(const QString& paperName)
{
    const bool a4 = paperName.contains(QLatin1String("A4"), Qt::CaseSensitive);
    const QPageSize paper(a4 ? QPageSize::A4 : QPageSize::Letter);
    return QPageLayout(paper, QPageLayout::Portrait, margins(), QPageLayout::Point);
}
