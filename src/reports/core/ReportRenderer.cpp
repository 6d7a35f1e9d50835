#include "ReportRenderer.h"

#include "ReportPrintView.h"
#include "WriteGuardDevice.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ReportRenderer)
};

} // namespace

QString ReportRenderer::cancelledText()
{
    return Messages::tr("The report was cancelled.");
}

QString ReportRenderer::render(ReportPrintView& view, const QString& title, QIODevice& device,
                               const Progress& progress, const std::atomic_bool* stop)
{
    const auto stopped = [stop] { return stop && stop->load(); };
    WriteGuardDevice guard(device);
    guard.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QPdfWriter writer(&guard);
    writer.setResolution(72);
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
    if (!writer.setPageLayout(view.pageLayout()))
        return Messages::tr("The report's paper or margins cannot be used.");
    QPainter painter;
    if (!painter.begin(&writer))
        return guard.failure().isNull() ? Messages::tr("The PDF document could not be started.")
                                        : guard.failure();
    const int pages = view.totalPages();
    for (int index = 0; index < pages && guard.failure().isNull() && !stopped(); ++index) {
        if (index > 0)
            writer.newPage();
        painter.save();
        view.drawPage(painter, index);
        painter.restore();
        if (progress)
            progress(view.progressAfterPage(index));
    }
    painter.end();
    if (guard.failure().isNull() && stopped())
        return cancelledText();
    return guard.failure();
}

QString ReportRenderer::renderToFile(ReportPrintView& view, const QString& title, QSaveFile& file,
                                     const Progress& progress, const std::atomic_bool* stop)
{
    if (!file.isOpen() && !file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QString failure = render(view, title, file, progress, stop);
    if (!failure.isNull()) {
        file.cancelWriting(); // the temporary file goes with the QSaveFile
        return failure;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
