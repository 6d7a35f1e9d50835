#include "ReportRenderer.h"

#include "ReportPrintView.h"
#include "WriteGuardDevice.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ReportRenderer", text);
}

} // namespace

QString ReportRenderer::render(ReportPrintView& view, const QString& title, QIODevice& device,
                               const Progress& progress)
{
    WriteGuardDevice guard(device);
    guard.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QPdfWriter writer(&guard);
    writer.setResolution(72);
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
    if (!writer.setPageLayout(view.pageLayout()))
        return tr("The report's paper or margins cannot be used.");
    QPainter painter;
    if (!painter.begin(&writer))
        return guard.failure().isNull() ? tr("The PDF document could not be started.")
                                        : guard.failure();
    const int pages = view.totalPages();
    for (int index = 0; index < pages && guard.failure().isNull(); ++index) {
        if (index > 0)
            writer.newPage();
        painter.save();
        view.drawPage(painter, index);
        painter.restore();
        if (progress)
            progress(view.progressAfterPage(index));
    }
    painter.end();
    return guard.failure();
}

QString ReportRenderer::renderToFile(ReportPrintView& view, const QString& title, QSaveFile& file,
                                     const Progress& progress)
{
    if (!file.isOpen() && !file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QString failure = render(view, title, file, progress);
    if (!failure.isNull()) {
        file.cancelWriting(); // the temporary file goes with the QSaveFile
        return failure;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
