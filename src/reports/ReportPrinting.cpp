#include "ReportPrinting.h"

#include "ui/common/Dialogs.h"
#include "ui/common/PrintSettings.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>

namespace {

// Pages are rendered at the printer's resolution up to this, which bounds a page's image to
// some 35 MB whatever the printer claims.
constexpr int kMaxRenderDpi = 300;

QString tr(const char* text)
{
    return QCoreApplication::translate("ReportPrinting", text);
}

void printPage(QPainter& painter, QPdfDocument& document, int page, const QRectF& target, int dpi)
{
    const QSizeF points = document.pagePointSize(page);
    // Automatic rotation: a landscape page on portrait paper, and the other way round.
    const bool rotate = (points.width() > points.height()) != (target.width() > target.height());
    const QSizeF upright = rotate ? points.transposed() : points;
    const double fit =
        std::min(target.width() / upright.width(), target.height() / upright.height());
    const QSizeF placed = upright * fit;
    const QSize pixels = (points * (dpi / 72.0)).toSize();
    const QImage image = document.render(page, pixels);
    painter.save();
    painter.translate(target.center());
    if (rotate)
        painter.rotate(90);
    const QSizeF drawn = rotate ? placed.transposed() : placed;
    painter.drawImage(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn), image);
    painter.restore();
}

} // namespace

bool ReportPrinting::print(QWidget* parent, QPdfDocument& document)
{
    QPrinter& printer = PrintSettings::shared();
    // The print queue, and a print to a file, carry the report's own job title.
    printer.setDocName(document.metaData(QPdfDocument::MetaDataField::Title).toString());
    if (!Dialogs::print(parent, &printer, tr("Print Report")))
        return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        Dialogs::warning(parent, tr("The report could not be printed."));
        return false;
    }
    const QRectF target(QPointF(0, 0),
                        printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const int dpi = std::min(printer.resolution(), kMaxRenderDpi);
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            printer.newPage();
        printPage(painter, document, page, target, dpi);
    }
    return painter.end();
}
