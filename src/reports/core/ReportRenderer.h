#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QIODevice;
class QSaveFile;
class ReportPrintView;

// Writes a report view's pages as a PDF document: 72 dots per inch, so that a unit is a point,
// on the view's paper and margins, with the job title as the document's title. Prepares the
// view first. Runs on any thread; the view must not be touched elsewhere meanwhile.
class ReportRenderer {
public:
    // Called after each page with the view's progress, on the rendering thread.
    using Progress = std::function<void(double fraction)>;

    // Onto an open device. Null on success, otherwise the reason. Once stop is set (from any
    // thread) no further page is drawn and the run fails with cancelledText().
    static QString render(ReportPrintView& view, const QString& title, QIODevice& device,
                          const Progress& progress = {}, const std::atomic_bool* stop = nullptr);
    // Into a file that is replaced only when the whole document is written: file is opened
    // here and committed on success, otherwise discarded, which leaves the old file whole.
    static QString renderToFile(ReportPrintView& view, const QString& title, QSaveFile& file,
                                const Progress& progress = {},
                                const std::atomic_bool* stop = nullptr);
    static QString cancelledText();
};
