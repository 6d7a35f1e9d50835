// The report screen's viewer: generating a report into its file, showing a report's file or the
// blank page, and printing, saving and mailing the file shown.
#include "ReportPrinting.h"
#include "ReportViewer.h"
#include "ReportsViewController.h"

#include "reports/core/ReportFileCopy.h"
#include "reports/core/ReportKinds.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportPrintView.h"
#include "reports/core/ReportRenderer.h"
#include "store/data/InventoryHold.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/Dialogs.h"
#include "ui/common/PrintSettings.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/SaveRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>

#include <langinfo.h>

namespace {

// Empty unless a source is set, and then the printer and the locale are asked. Both functions
// belong to the process, not to one screen, so they hold for each screen until they are replaced.
std::function<QString()> g_paperName;
// Called from within the work handed to SaveRunner, not from generateReport itself, so it must be
// able to run wherever that work runs.
std::function<std::unique_ptr<QSaveFile>(const QString&)> g_reportFile;

const QString kEmptyReport = QStringLiteral(":/reports/Empty.pdf");

// A QSaveFile leaves the file at the path as it is until it is committed, so a run that ends
// without a commit keeps the earlier report.
std::unique_ptr<QSaveFile> reportFile(const QString& path)
{
    return g_reportFile ? g_reportFile(path) : std::make_unique<QSaveFile>(path);
}

// The locale's paper (LC_PAPER), by its size in millimetres.
QString localePaperName()
{
    // For these two items the C library returns the number itself in place of a pointer to text,
    // so the result is cast and must not be read as a string.
    const auto width = qintptr(nl_langinfo(_NL_PAPER_WIDTH));
    const auto height = qintptr(nl_langinfo(_NL_PAPER_HEIGHT));
    // A locale without a paper size gives a null name.
    if (width <= 0 || height <= 0)
        return {};
    // The size is matched to the standard papers with some tolerance: 210 by 297 gives A4.
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter).name();
}

// Each page of a long report would otherwise queue an update: only a change the bar shows goes.
ReportRenderer::Progress throttled(std::function<void(double)> post)
{
    // Shared, because a std::function may be copied: the copies must agree on the last step
    // posted. It starts at 0, so step 0 isn't posted until another step has been; generateReport
    // sets the bar to 0 itself.
    auto shown = std::make_shared<int>(0);
    return [post = std::move(post), shown](double done) {
        // Values outside 0 to 1 are clamped before rounding. With 100 steps, say, 0.501 and 0.504
        // both give step 50, and the second is dropped.
        const int step = qRound(qBound(0.0, done, 1.0) * ProgressHud::kSteps);
        if (step == *shown)
            return;
        *shown = step;
        post(done);
    };
}

} // namespace

// Takes effect from the next time the paper is asked for. An empty function brings back the
// printer and the locale.
void ReportsViewController::setPaperNameSource(std::function<QString()> source)
{
    g_paperName = std::move(source);
}

// An empty function brings back a plain QSaveFile. The factory's result is used without a test, so
// it must not return null.
void ReportsViewController::setReportFileFactory(
    std::function<std::unique_ptr<QSaveFile>(const QString&)> factory)
{
    g_reportFile = std::move(factory);
}

// Must run before the methods that show, print or make a report, since they use m_viewer
// unchecked. The viewer is made without a parent, so whoever takes the returned widget must give
// it one.
QWidget* ReportsViewController::makeViewer()
{
    m_viewer = new ReportViewer;
    m_viewer->setObjectName(QStringLiteral("lowerView"));
    connect(m_viewer->printButton(), &QPushButton::clicked, this,
            &ReportsViewController::printReport);
    connect(m_viewer->saveButton(), &QPushButton::clicked, this,
            &ReportsViewController::savePdfToFileClick);
    connect(m_viewer->mailButton(), &QPushButton::clicked, this,
            &ReportsViewController::emailreportClick);
    return m_viewer;
}

// The first source that can answer wins: the function set from outside, then the default printer's
// paper, then the locale's. The name may be empty when the last of them knows none.
QString ReportsViewController::currentPaperName()
{
    if (g_paperName)
        return g_paperName();
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize().name();
    return localePaperName();
}

// More than a query: it also writes the layout into the shared printer settings, so that printing
// starts from the paper the report was laid out for.
QPageLayout ReportsViewController::getPrinterInfo()
{
    const QPageLayout layout = ReportPageSetup::layoutForPaperName(currentPaperName());
    QPrinter& settings = PrintSettings::shared();
    settings.setFullPage(false);
    settings.setPageLayout(layout);
    return layout;
}

// Makes the view in the calling thread, then hands the rendering to SaveRunner, whose callback
// ends in reportGenerated. The work holds copies and shared pointers and doesn't touch the screen
// directly, so the screen may go away during the run.
void ReportsViewController::generateReport(int reportID, ViewFactory makeView, bool claims)
{
    // The ID test also guards the index below: IDs count from 1, so report 1 has entry 0.
    if (m_generating || !ReportKinds::isValid(reportID))
        return;
    // The range this report is made with is its own from now on.
    m_dateChoices[reportID - 1] = {m_filterByDateCtl->isChecked(), m_dates[FilterFrom],
                                   m_dates[FilterTo]};
    const QPageLayout pageSetup = getPrinterInfo();
    // Shared instead of unique because the work is kept in a std::function, which needs captures
    // that can be copied. The view lives as long as the work does.
    std::shared_ptr<ReportPrintView> view = makeView(pageSetup);
    // Without a view the call ends before the running flag is set and the shown report hidden, so
    // nothing has to be undone in the viewer.
    if (!view)
        return;
    m_generating = true;
    // What is shown is not the report being made; it comes back should the run not replace it.
    m_viewer->hideReport();
    // Until the file is written and shown, no other inventory takes this one's place.
    auto hold = std::make_shared<InventoryHold>(InventoryHold::take());
    // Shared by the work, the Cancel button and the final callback, so that none of them depends
    // on how long the others live.
    auto stop = std::make_shared<std::atomic_bool>(false);
    const QString path = ReportKinds::filePath(reportID);
    const QString title = ReportKinds::jobTitle(reportID, claims);
    // Becomes null when the screen is destroyed, which the final callback tests before it reports
    // back.
    QPointer<ReportsViewController> screen(this);
    // Queued, so that the bar is changed in the screen's own thread and not in the one that
    // renders.
    const ReportRenderer::Progress progress = throttled([screen](double done) {
        QMetaObject::invokeMethod(
            screen, [screen, done] { screen->showProgress(done); }, Qt::QueuedConnection);
    });
    std::function<QString()> work = [view, path, title, progress, stop] {
        // The file object is a temporary that lives to the end of this statement, so it stays open
        // for the whole rendering and is gone when the result is returned. A null string means
        // success.
        return ReportRenderer::renderToFile(*view, title, *reportFile(path), progress, stop.get());
    };
    SaveRunner::run<QString>(this, tr("Making report ..."), std::move(work),
                             [screen, reportID, hold, stop, claims](QString error) {
                                 if (screen)
                                     screen->reportGenerated(reportID, error, stop->load(), claims);
                                 // Released even when the screen is gone, as the inventory would
                                 // otherwise stay held, and after reportGenerated, so that the
                                 // file is shown first.
                                 hold->release();
                             });
    // The HUD is used unchecked, so it must already be a direct child of the screen when run
    // returns; this can't move above that call.
    hud()->offerCancel([stop] { stop->store(true); });
    showProgress(0);
}

// Found by type under any name. Just the direct children count, so a HUD inside one of the
// screen's parts isn't taken for this one.
ProgressHud* ReportsViewController::hud() const
{
    return findChild<ProgressHud*>(QString(), Qt::FindDirectChildrenOnly);
}

// The value is kept even when no HUD is there, as for a queued step that arrives after the HUD has
// gone.
void ReportsViewController::showProgress(double fraction)
{
    m_lastProgress = fraction;
    if (ProgressHud* shown = hud())
        shown->setProgress(fraction);
}

// A cancelled or failed run leaves the viewer as it was before; only a failure is told.
void ReportsViewController::reportGenerated(int reportID, const QString& error, bool cancelled,
                                            bool claims)
{
    // Cleared first, so that a new run is possible whichever way this one ended.
    m_generating = false;
    // Null is success; an empty but non-null text still counts as an error. A cancel that came too
    // late for the renderer brings no error, and the finished report is shown.
    if (!error.isNull()) {
        m_viewer->restoreReport();
        if (!cancelled)
            Dialogs::warning(this, tr("The report could not be created."), error);
        return;
    }
    // Set on success alone: after a failed run the flag still has to describe the report made
    // before.
    if (reportID == ReportKinds::Insurance)
        m_claimsReport = claims;
    showReportFile(ReportKinds::filePath(reportID));
}

// The claims flag stays set while other reports are selected, so it counts just for the insurance
// report. Save and mail take their names from this.
bool ReportsViewController::showsClaims() const
{
    return m_selectedReportID == ReportKinds::Insurance && m_claimsReport;
}

void ReportsViewController::setDefaultPDFViewForReportType(int index)
{
    // The index counts from 0 and IDs from 1: index 4 is report 5. An index outside the range
    // falls back to report 1.
    const int reportID = index >= 1 && index < ReportKinds::Count ? index + 1 : 1;
    const QString path = ReportKinds::filePath(reportID);
    if (QFileInfo::exists(path))
        showReportFile(path);
    else
        showEmptyReport();
}

// A file that is no readable PDF is shown as no report at all.
void ReportsViewController::showReportFile(const QString& path)
{
    if (!m_viewer->load(path)) {
        showEmptyReport();
        return;
    }
    // Set once the file has loaded, so it names a document that is really in the viewer.
    m_shownReport = path;
    m_viewer->setPlaceholder(false);
    m_viewer->setDisplayMode(ReportViewer::DisplayMode::SinglePageContinuous);
    m_viewer->setScaleFactor(1.0);
    m_viewer->goToFirstPage();
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_viewer->printButton(), m_viewer->saveButton(), m_viewer->mailButton(),
             m_viewer->zoomInButton(), m_viewer->zoomOutButton(), m_viewer->zoomOneButton(),
             m_viewer->doublePageButton()})
        control->setEnabled(true);
    // The viewer was just put in single page mode, so the button for that mode is off and the one
    // for double pages on.
    m_viewer->singlePageButton()->setEnabled(false);
    m_viewer->pageLabel()->show();
    m_viewer->pageNumberLabel()->show();
    m_viewer->updatePageControls();
}

void ReportsViewController::showEmptyReport()
{
    // With no path left, dropReportWhenGone has nothing to test until a report is shown again.
    m_shownReport.clear();
    m_viewer->load(kEmptyReport);
    // The blank page is a loaded document too; this mark is what keeps printReport from printing
    // it.
    m_viewer->setPlaceholder(true);
    m_viewer->setDisplayMode(ReportViewer::DisplayMode::SinglePageContinuous);
    m_viewer->goToFirstPage();
    m_viewer->setScaleFactor(1.0);
    m_viewer->setAutoScales(true);
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_viewer->printButton(), m_viewer->saveButton(), m_viewer->mailButton(),
             m_viewer->zoomInButton(), m_viewer->zoomOutButton(), m_viewer->zoomOneButton(),
             m_viewer->pageUpButton(), m_viewer->pageDnButton(), m_viewer->singlePageButton(),
             m_viewer->doublePageButton()})
        control->setEnabled(false);
    m_viewer->pageLabel()->show();
    m_viewer->pageNumberLabel()->show();
    m_viewer->updatePageControls();
}

// For a file that was removed while it was on show. With no report shown, nothing happens.
void ReportsViewController::dropReportWhenGone()
{
    if (!m_shownReport.isEmpty() && !QFileInfo::exists(m_shownReport))
        showEmptyReport();
}

// Prints the document in the viewer, whereas Save and Mail start from the selected report's file.
void ReportsViewController::printReport()
{
    if (m_viewer->hasDocument() && !m_viewer->isPlaceholder())
        ReportPrinting::print(this, *m_viewer, m_shownReport);
}

// The confirmed name may still get ".pdf": a file there is replaced only when the user agrees.
void ReportsViewController::savePdfToFileClick()
{
    const QString source = ReportKinds::filePath(m_selectedReportID);
    if (!QFileInfo::exists(source))
        return;
    const QString chosen =
        Dialogs::saveFile(this, tr("Save the report as a PDF file"), FileFolders::Kind::Pdf,
                          ReportKinds::proposedSaveName(m_selectedReportID, showsClaims()));
    if (chosen.isEmpty())
        return;
    // A chosen "Loans" becomes "Loans.pdf", a name that wasn't the one confirmed in the dialog.
    // When the name didn't change, no second question is needed.
    const QString target = ReportFileCopy::withPdfExtension(chosen);
    if (target != chosen && QFileInfo::exists(target) &&
        Dialogs::question(this, tr("\"%1\" already exists. Do you want to replace it?")
                                    .arg(QFileInfo(target).fileName())) != QMessageBox::Yes)
        return;
    const QString error = ReportFileCopy::copy(source, target);
    if (!error.isNull())
        Dialogs::warning(this, tr("An error happened while saving the report file."), error);
}

// The message attaches a copy under the name Save proposes, in the user's language.
void ReportsViewController::emailreportClick()
{
    const QString path = ReportKinds::filePath(m_selectedReportID);
    if (!QFileInfo::exists(path))
        return;
    QString error;
    const QString attachment = ReportFileCopy::forMail(
        path, ReportKinds::proposedSaveName(m_selectedReportID, showsClaims()), &error);
    // Failure shows as an empty path, and the reason comes back through the error argument.
    if (attachment.isEmpty()) {
        Dialogs::warning(this, tr("The report could not be attached to a message."), error);
        return;
    }
    DesktopLinks::mailAttachment(
        this,
        tr("Stowbook Report - %1").arg(ReportKinds::mailName(m_selectedReportID, showsClaims())),
        attachment);
}
