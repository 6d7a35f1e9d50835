#include "QNPrintViewController.h"

#include "ui/common/Dialogs.h"
#include "ui/common/PrintSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("QNPrintViewController", text);
}

} // namespace

QRectF QNPrintViewController::printRect(const QSizeF& paper, const QMarginsF& margins,
                                        double scaling)
{
    return {0, 0, scaling * (paper.width() - margins.left() - margins.right()),
            scaling * (paper.height() - margins.top() - margins.bottom())};
}

QRectF QNPrintViewController::printRect(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    // Qt prints at the page's own scale: the scaling factor is 1.
    return printRect(layout.fullRect(QPageLayout::Point).size(), layout.margins(QPageLayout::Point),
                     1.0);
}

bool QNPrintViewController::GenericPrint(QWidget* hostView, int topMargin, int bottomMargin,
                                         int leftMargin, int rightMargin, bool inLandscape)
{
    QPrinter& printer = PrintSettings::shared();
    printer.setFullPage(false);
    printer.setPageOrientation(inLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(leftMargin, topMargin, rightMargin, bottomMargin),
                           QPageLayout::Point);
    if (!Dialogs::print(hostView, &printer, tr("Print Chart")))
        return false;

    const QRectF target = printRect(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        Dialogs::warning(hostView, tr("The chart could not be printed."));
        return false;
    }
    // From points to the printer's pixels, then the host scaled to fit the page.
    const double toDevice = printer.resolution() / 72.0;
    const QSizeF host = hostView->size();
    const double fit = std::min(target.width() / host.width(), target.height() / host.height());
    painter.scale(toDevice * fit, toDevice * fit);
    hostView->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return painter.end();
}

bool QNPrintViewController::GenericChartToClipboard(QWidget* hostView)
{
    const QImage image = hostView->grab().toImage();
    if (image.isNull())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
    return !clipboard->image().isNull();
}
