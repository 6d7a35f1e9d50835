// The report viewer of the report screen and the stand-alone viewer: generation into the
// report's file, the shown and empty states, paging, zoom and display modes, print, save and
// mail.
#include "support/FailingSaveFile.h"
#include "support/FakePrintQueue.h"
#include "support/HeldReportRun.h"
#include "support/PdfText.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/TextPagesView.h"
#include "support/ui/GermanTranslation.h"
#include "support/ui/ScriptedDialogs.h"

#include "platform/AppPaths.h"
#include "platform/AtomicFileWriter.h"
#include "platform/MailComposer.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/PrintQueue.h"
#include "platform/UserDefaults.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportViewer.h"
#include "reports/ReportViewerVC.h"
#include "reports/ReportsViewController.h"
#include "reports/core/ReportKinds.h"
#include "reports/core/ReportRenderer.h"
#include "store/data/InventoryHold.h"
#include "store/data/QNData.h"
#include "ui/common/PrintSettings.h"
#include "ui/common/ProgressHud.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPageRanges>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

// Installs itself as the shared composer for as long as it lives, so a mail button reaches this
// object instead of a mail program. A test declares it before the click. The destructor sets the
// shared composer to null rather than to an earlier one, so two of these must not overlap.
class RecordingComposer : public MailComposer {
public:
    RecordingComposer() { MailComposer::setShared(this); }
    ~RecordingComposer() override { MailComposer::setShared(nullptr); }
    // Records the mail before it answers, so the list is filled even when started is false. The
    // answer comes before compose returns, which lets a test check alerts right after the click.
    // An empty callback is skipped.
    void compose(const QString& subject, const QString& attachmentPath, Done done) override
    {
        mails.append({subject, attachmentPath});
        if (done)
            done(started);
    }
    // Subject first, attachment path second, in the order of the calls.
    QList<QPair<QString, QString>> mails;
    bool started = true; // whether a mail program took the message
};

// A file that cannot be opened reads as an empty array, just like an empty file. Two missing files
// therefore compare equal, so a test that compares files also needs proof that one of them has
// content or exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing empties an existing file, and the destructor closes it, so the bytes are on
// disk when the helper returns. A failed QVERIFY marks the test as failed but returns from this
// helper alone; the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A report file of pages pages, as a run would leave it.
QByteArray reportPdf(int pages)
{
    // The folder and the file in it are deleted when the function returns. The return expression
    // is evaluated before that, so the caller gets the bytes and no path to a file that is gone.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("r.pdf"));
    TextPagesView view(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, {}), pages);
    // A QSaveFile puts its content under its path on commit and not before, so the read below
    // depends on renderToFile having committed the file.
    QSaveFile file(path);
    ReportRenderer::renderToFile(view, QStringLiteral("T"), file);
    return readAll(path);
}

QByteArray reportFile(int reportID)
{
    return readAll(ReportKinds::filePath(reportID));
}

// The text of each of the pages (from 0) as pdftotext reads it.
QStringList pageTexts(const QByteArray& pdf, const QList<int>& pages)
{
    QStringList texts;
    // One run of pdftotext for each page keeps the texts apart. It counts pages from 1, so page 0
    // is read with "-f 1 -l 1". Trimming also drops the form feed that pdftotext puts after a
    // page.
    for (const int page : pages) {
        const QString number = QString::number(page + 1);
        texts.append(PdfText::read(pdf, {"-f", number, "-l", number}).trimmed());
    }
    return texts;
}

} // namespace

// Each test gets a new inventory, dialog script and screen from init() and gives them up in
// cleanup(). The tests mostly press the real buttons, then compare files on disk, button states
// and the dialogs that were asked for. Hooks set through static functions outlive a screen, so
// whatever sets one has to see that it is cleared.
class TestReportViewer : public QObject {
    Q_OBJECT

    std::unique_ptr<TempInventory> m_home;
    // Holds the answers given ahead of a click and the requests that came in. A test that needs
    // the range or page fields of an answer installs its own answerer and keeps its own list.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<ReportsViewController> m_screen;

    // Belongs to the screen, so the pointer is good from init() until cleanup() resets the screen.
    ReportViewer* viewer() const { return m_screen->pdfViewer(); }

    // Starts a run and waits for its end, whether it succeeds or fails; the tests of failing runs
    // use it too. A test that must look at a run under way calls generateReport itself. The page
    // count is copied into the lambda, so the factory needs nothing from this stack frame.
    void generate(int reportID, int pages)
    {
        m_screen->generateReport(reportID, [pages](const QPageLayout& setup) {
            return std::make_unique<TextPagesView>(setup, pages);
        });
        // Hundreds of pages take seconds in an instrumented build.
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->isGenerating(), 60000);
    }

    // Expects the "-" label, automatic scaling and eight disabled buttons; the single page button
    // and the button for scale 1 are not among them. A failed check names the button through its
    // object name, but returns from this helper and not from the test that called it.
    void verifyEmptyState()
    {
        QCOMPARE(viewer()->pageNumberLabel()->text(), QStringLiteral("-"));
        QVERIFY(viewer()->autoScales());
        for (QPushButton* control :
             {viewer()->printButton(), viewer()->saveButton(), viewer()->mailButton(),
              viewer()->zoomInButton(), viewer()->zoomOutButton(), viewer()->pageUpButton(),
              viewer()->pageDnButton(), viewer()->doublePageButton()})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    }

private slots:
    // Runs once, before the first init(). From here on QStandardPaths gives test locations, so the
    // folders emptied and written by the tests are not the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_home = std::make_unique<TempInventory>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        // Files left by an earlier test would break the checks that expect an empty viewer or
        // exactly one file in the folder.
        QDir(AppPaths::reportsFolder()).removeRecursively();
        // A fixed paper name gives pages of 612 x 792 points whatever printer the machine has set
        // up. It is set before the screen is made, so the screen never works with another name.
        ReportsViewController::setPaperNameSource([] { return QStringLiteral("Letter"); });
        m_screen = std::make_unique<ReportsViewController>();
        m_screen->resize(1200, 900);
        // The checks of isVisible() on the PDF view and on the cancel button need a shown window:
        // a child of a hidden window is never visible.
        m_screen->show();
    }

    void cleanup()
    {
        // A run left going by a failed check would hold the end of the test for all its pages.
        if (auto* hud = m_screen->findChild<ProgressHud*>(); hud && hud->cancelButton())
            hud->cancelButton()->click();
        // Clicking Cancel asks for the end of the run and does not wait for it. The event loop has
        // to go on until the run is over before the screen can be taken down.
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->isGenerating(), 60000);
        // The screen goes first, while the dialogs and the inventory it works with still exist;
        // those two are reset at the end.
        m_screen.reset();
        // These two are static and would carry over into the next test's screen, for example with
        // a file factory that still fails.
        ReportsViewController::setPaperNameSource({});
        ReportsViewController::setReportFileFactory({});
        // A print's destination stays for the next print: each test chooses its own.
        PrintSettings::shared().setOutputFileName({});
        PrintSettings::shared().setOutputFormat(QPrinter::NativeFormat);
        PrintSettings::shared().setPageOrder(QPrinter::FirstPageFirst);
        m_dialogs.reset();
        m_home.reset();
    }

    void pageSetup_data()
    {
        QTest::addColumn<QString>("paperName");
        QTest::addColumn<QSizeF>("paper");
        QTest::newRow("A4") << "A4" << QSizeF(595, 842);
        QTest::newRow("US Letter") << "US Letter" << QSizeF(612, 792);
        // The name is matched with its case: "a4" is not "A4" and gives Letter. The stand-alone
        // viewer differs here; letterPaper() expects "a4" to count as A4.
        QTest::newRow("a4") << "a4" << QSizeF(612, 792);
    }
    void pageSetup()
    {
        QFETCH(QString, paperName);
        QFETCH(QSizeF, paper);
        ReportsViewController::setPaperNameSource([paperName] { return paperName; });
        const QPageLayout layout = ReportsViewController::getPrinterInfo();
        QCOMPARE(layout.fullRect(QPageLayout::Point).size(), paper);
        // The order is left, top, right, bottom. On Letter this leaves 612 - 36 = 576 by 792 - 70
        // = 722 points for the content, on A4 559 by 772.
        QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF(18, 30, 18, 40));
        // Installed for every later print.
        const QPageLayout shared = PrintSettings::shared().pageLayout();
        QCOMPARE(shared.fullRect(QPageLayout::Point).size(), paper);
        QCOMPARE(shared.margins(QPageLayout::Point), QMarginsF(18, 30, 18, 40));
    }

    void showsTheFileOfTheChosenReport_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("fileName");
        // These are type indexes and not the report IDs that ReportKinds::filePath takes. Index 0
        // and index 9 both lead to the item list, while reportChanged(9) in the tests below leads
        // to the packing list.
        QTest::newRow("0") << 0 << "ItemListReport.pdf";
        QTest::newRow("9") << 9 << "ItemListReport.pdf";
        for (int index = 1; index <= 8; ++index)
            QTest::addRow("%d", index) << index << AppPaths::reportFileNames().at(index);
    }
    void showsTheFileOfTheChosenReport()
    {
        QFETCH(int, index);
        QFETCH(QString, fileName);
        // Called twice with the same index: first with no file in the folder, then with one. The
        // second call must look at the disk again and not skip an index that is already chosen.
        m_screen->setDefaultPDFViewForReportType(index);
        verifyEmptyState();
        writeFile(QDir(AppPaths::reportsFolder()).filePath(fileName), reportPdf(2));
        m_screen->setDefaultPDFViewForReportType(index);
        QVERIFY(viewer()->printButton()->isEnabled());
        QVERIFY(viewer()->saveButton()->isEnabled());
        QVERIFY(viewer()->mailButton()->isEnabled());
        QVERIFY(viewer()->doublePageButton()->isEnabled());
        QVERIFY(viewer()->pageDnButton()->isEnabled());
        // A loaded report starts at a fixed scale of 1, whereas the empty state scales
        // automatically.
        QCOMPARE(viewer()->scaleFactor(), 1.0);
        QVERIFY(!viewer()->autoScales());
        QCOMPARE(viewer()->pageNumberLabel()->text(), QStringLiteral("1"));
    }

    void unreadableFilesGiveTheEmptyState_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no PDF") << QByteArray("Item name,Value\nChair,12\n");
        // The first 300 bytes keep the PDF header but lose the cross-reference table and trailer
        // at the end, so a check of the header alone would take this for a report.
        QTest::newRow("cut short") << reportPdf(3).left(300);
    }
    void unreadableFilesGiveTheEmptyState()
    {
        QFETCH(QByteArray, bytes);
        writeFile(ReportKinds::filePath(1), bytes);
        // Type index 0 shows the file of report ID 1, the one just written.
        m_screen->setDefaultPDFViewForReportType(0);
        verifyEmptyState();
    }

    void generatesTheReportAndShowsItFromPageOne()
    {
        generate(1, 3);
        // The file is read back through a document of its own, so these checks do not depend on
        // what the viewer loaded.
        QPdfDocument pdf;
        QCOMPARE(pdf.load(ReportKinds::filePath(1)), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 3);
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(),
                 QStringLiteral("Stowbook Item List Report"));
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(pdf.pagePointSize(page), QSizeF(612, 792));
            // pageText takes the page from 0 and the total, so the comparison covers the order of
            // the pages as well as the total the run worked with.
            QCOMPARE(pdf.getAllText(page).text().trimmed(), TextPagesView::pageText(page, 3));
        }
        QCOMPARE(viewer()->pageCount(), 3);
        QCOMPARE(viewer()->currentPage(), 0);
        QVERIFY(viewer()->pageDnButton()->isEnabled());
        QVERIFY(!viewer()->pageUpButton()->isEnabled());
        QVERIFY(viewer()->printButton()->isEnabled());
        // A finished run leaves the progress at exactly 1, and its overlay is gone from the
        // screen's children.
        QCOMPARE(m_screen->lastProgress(), 1.0);
        QVERIFY(!m_screen->findChild<ProgressHud*>());

        // Moves scale and page off their starting values, since otherwise the reset by the next
        // run could not be seen. The page is polled because the view may take some turns of the
        // event loop to get there.
        viewer()->zoomInButton()->click();
        viewer()->pageDnButton()->click();
        QTRY_COMPARE(viewer()->currentPage(), 1);
        QVERIFY(viewer()->pageUpButton()->isEnabled());
        QVERIFY(viewer()->scaleFactor() > 1.0);

        // Four pages instead of three, so that a viewer still holding the old document would be
        // noticed by its count.
        generate(1, 4);
        QCOMPARE(viewer()->pageCount(), 4);
        QCOMPARE(viewer()->currentPage(), 0);
        QCOMPARE(viewer()->scaleFactor(), 1.0);
    }

    void hudShowsTheProgressWhileMaking()
    {
        // Not through generate(), which returns when the run is over and the overlay is gone.
        // generateReport returns with the run still going, and the overlay must exist by then.
        m_screen->generateReport(
            1, [](const QPageLayout& setup) { return std::make_unique<TextPagesView>(setup, 2); });
        auto* hud = m_screen->findChild<ProgressHud*>();
        QVERIFY(hud);
        QCOMPARE(hud->labelText(), QStringLiteral("Making report ..."));
        QVERIFY(hud->progress() >= 0); // determinate from the start
        QTRY_VERIFY(!m_screen->isGenerating());
    }

    void aFailedRunKeepsTheOldFileAndSaysWhy()
    {
        generate(1, 2);
        const QByteArray old = readAll(ReportKinds::filePath(1));
        // Leaves page one, so that the check after the failure can tell a viewer that kept its
        // place from one that loaded the old file afresh.
        viewer()->pageDnButton()->click();
        QTRY_COMPARE(viewer()->currentPage(), 1);
        // Installed after the good run, which had to leave a file worth keeping. cleanup() takes
        // the factory away again.
        ReportsViewController::setReportFileFactory(
            [](const QString& path) { return std::make_unique<FailingSaveFile>(path, 1500); });

        generate(1, 30);
        // A failed run must leave the earlier report byte for byte, no partial file beside it, and
        // the viewer on the page it showed, index 1 of 2.
        QCOMPARE(readAll(ReportKinds::filePath(1)), old);
        QCOMPARE(QDir(AppPaths::reportsFolder()).entryList(QDir::Files),
                 {QStringLiteral("ItemListReport.pdf")});
        QCOMPARE(viewer()->pageCount(), 2);
        QCOMPARE(viewer()->currentPage(), 1);
        QVERIFY(viewer()->printButton()->isEnabled());
        QVERIFY(!m_screen->findChild<ProgressHud*>());
        // The fixed text says what went wrong, and the informative text carries the reason given
        // by the file.
        const Dialogs::Request alert = m_dialogs->requests().last();
        QCOMPARE(alert.kind, Dialogs::Kind::Warning);
        QCOMPARE(alert.text, QStringLiteral("The report could not be created."));
        QCOMPARE(alert.informativeText, QStringLiteral("No space left on device"));
    }

    void aRunHoldsTheInventoryUntilItsReportIsShown()
    {
        // Made before the run starts, so that the run meets it. Between waitUntilWriting() and
        // release() the run stands still, and its state can be checked without a race.
        HeldReportRun held;
        m_screen->generateReport(
            1, [](const QPageLayout& setup) { return std::make_unique<TextPagesView>(setup, 2); });
        QVERIFY(held.waitUntilWriting());
        // The hold on the inventory lasts through the writing and is gone once isGenerating()
        // turns false. The viewer is still a placeholder here because this test showed no report
        // before.
        QVERIFY(InventoryHold::isHeld());
        QVERIFY(viewer()->isPlaceholder());
        held.release();
        QTRY_VERIFY(!m_screen->isGenerating());
        QVERIFY(!InventoryHold::isHeld());
        QVERIFY(!viewer()->isPlaceholder());
        QCOMPARE(viewer()->pageCount(), 2);
    }

    // Made: the viewer shows and offers nothing of the last report. Shown: the new one.
    void aNewRunClearsTheViewerUntilItsReportIsShown()
    {
        generate(1, 2);
        HeldReportRun held;
        // Five pages against the two already shown, so the count at the end proves that the new
        // file was loaded and the old one not merely uncovered.
        m_screen->generateReport(
            1, [](const QPageLayout& setup) { return std::make_unique<TextPagesView>(setup, 5); });
        QVERIFY(held.waitUntilWriting());
        // Unlike the first run of a screen, this one has an earlier report to hide. It is hidden
        // rather than replaced by the placeholder, which is what lets a cancelled run bring it
        // back.
        QVERIFY(viewer()->isReportHidden());
        QVERIFY(!viewer()->pdfView()->isVisible());
        QCOMPARE(viewer()->pageNumberLabel()->text(), QStringLiteral("-"));
        for (QPushButton* control :
             {viewer()->printButton(), viewer()->saveButton(), viewer()->mailButton(),
              viewer()->zoomInButton(), viewer()->pageDnButton(), viewer()->doublePageButton()})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        held.release();
        QTRY_VERIFY(!m_screen->isGenerating());
        QVERIFY(!viewer()->isReportHidden());
        QVERIFY(viewer()->pdfView()->isVisible());
        QCOMPARE(viewer()->pageCount(), 5);
        QVERIFY(viewer()->printButton()->isEnabled());
    }

    // A report far too long to finish in a test, cancelled once it is under way.
    void cancelStopsTheRunAndLeavesEverythingAsBefore()
    {
        generate(1, 2);
        const QByteArray old = readAll(ReportKinds::filePath(1));
        viewer()->zoomInButton()->click();
        viewer()->pageDnButton()->click();
        QTRY_COMPARE(viewer()->currentPage(), 1);
        // Taken as it stands, so the test does not depend on how far one zoom step goes.
        const double scale = viewer()->scaleFactor();

        m_screen->generateReport(1, [](const QPageLayout& setup) {
            return std::make_unique<TextPagesView>(setup, 1000000);
        });
        // Generous: under the sanitizers the first page can take seconds.
        QTRY_VERIFY_WITH_TIMEOUT(m_screen->lastProgress() > 0, 60000);
        QVERIFY(InventoryHold::isHeld());
        QVERIFY(viewer()->isReportHidden());
        auto* hud = m_screen->findChild<ProgressHud*>();
        QVERIFY(hud && hud->cancelButton() && hud->cancelButton()->isVisible());
        // Sends mouse press and release events instead of calling click(), so the button has to be
        // visible and take input while the run is working. Its visibility is checked just before.
        QTest::mouseClick(hud->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!m_screen->isGenerating());

        // A run that reaches its end leaves 1 here, so a value below 0.1 shows that the million
        // pages were broken off and not finished.
        QVERIFY(m_screen->lastProgress() < 0.1);
        QVERIFY(!m_screen->findChild<ProgressHud*>());
        QVERIFY(!InventoryHold::isHeld());
        QCOMPARE(readAll(ReportKinds::filePath(1)), old);
        // Hidden files are listed too, so a temporary file whose name begins with a dot would also
        // be found.
        QCOMPARE(QDir(AppPaths::reportsFolder()).entryList(QDir::Files | QDir::Hidden),
                 {QStringLiteral("ItemListReport.pdf")});
        QVERIFY(m_dialogs->requests().isEmpty()); // cancelling is no failure
        // The earlier report comes back with its scale and page. It stands on the second of two
        // pages, so page up is offered and page down is not.
        QVERIFY(!viewer()->isReportHidden());
        QCOMPARE(viewer()->pageCount(), 2);
        QCOMPARE(viewer()->currentPage(), 1);
        QCOMPARE(viewer()->scaleFactor(), scale);
        QCOMPARE(viewer()->pageNumberLabel()->text(), QStringLiteral("2"));
        for (QPushButton* control : {viewer()->printButton(), viewer()->saveButton(),
                                     viewer()->mailButton(), viewer()->pageUpButton()})
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(!viewer()->pageDnButton()->isEnabled());

        generate(1, 3); // the screen makes reports again
        QCOMPARE(viewer()->pageCount(), 3);
    }

    void aFailedRunGivesUpItsHold()
    {
        ReportsViewController::setReportFileFactory(
            [](const QString& path) { return std::make_unique<FailingSaveFile>(path, 10); });
        // No report was made before, so this is the failure with nothing to fall back on. A hold
        // left behind would outlast the run; it has to be gone when isGenerating() turns false.
        generate(1, 2);
        QVERIFY(!InventoryHold::isHeld());
    }

    void aShownReportGoesWhenAnotherInventoryIsInstalled()
    {
        generate(1, 2);
        QVERIFY(!viewer()->isPlaceholder());
        // A null string is the good result of loading and saving here; anything else ends the
        // test.
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        // Polled, because the viewer may learn of the new inventory through the event loop and not
        // within the call.
        QTRY_VERIFY(viewer()->isPlaceholder());
        verifyEmptyState();
        // A save of the same inventory keeps the report.
        generate(1, 2);
        QVERIFY(QNData::shared()->saveData(true).isNull());
        // Delivers what the save may have queued. Without this the next check could pass just
        // because a message that clears the viewer had not arrived yet.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!viewer()->isPlaceholder());
    }

    void anotherInventoryLeavesEveryTileEmpty()
    {
        // The files are written straight to disk, with no run and nothing shown. After another
        // inventory is loaded, none of them may appear for any ID from 1 to Count. The test looks
        // at the viewer alone, not at whether the files still exist.
        for (int reportID = 1; reportID <= ReportKinds::Count; ++reportID)
            writeFile(ReportKinds::filePath(reportID), reportPdf(1));
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        for (int reportID = 1; reportID <= ReportKinds::Count; ++reportID) {
            m_screen->reportChanged(reportID);
            verifyEmptyState();
        }
    }

    void twoUpOffersSingleAndGoesToPageOne()
    {
        generate(1, 5);
        viewer()->pageDnButton()->click();
        viewer()->pageDnButton()->click();
        QTRY_COMPARE(viewer()->currentPage(), 2);
        // Switching the mode takes effect at once, so mode, buttons and page are compared without
        // polling. From index 2 the viewer goes back to 0, and the two mode buttons swap which one
        // is enabled.
        viewer()->doublePageButton()->click();
        QCOMPARE(viewer()->displayMode(), ReportViewer::DisplayMode::TwoUpContinuous);
        QVERIFY(viewer()->singlePageButton()->isEnabled());
        QVERIFY(!viewer()->doublePageButton()->isEnabled());
        QCOMPARE(viewer()->currentPage(), 0);
        viewer()->pageDnButton()->click();
        QTRY_COMPARE(viewer()->currentPage(), 2); // a row of two further
        // The way back to single pages also ends on page one, from index 2 again.
        viewer()->singlePageButton()->click();
        QVERIFY(!viewer()->singlePageButton()->isEnabled());
        QVERIFY(viewer()->doublePageButton()->isEnabled());
        QCOMPARE(viewer()->currentPage(), 0);
    }

    void zoomStopsAtItsLimits()
    {
        generate(1, 1);
        // More clicks than the range needs. The largest scale is read and not written down here:
        // the rule is that canZoomIn() turns false and a further click changes nothing.
        for (int step = 0; step < 30; ++step)
            viewer()->zoomInButton()->click();
        const double largest = viewer()->scaleFactor();
        QVERIFY(!viewer()->canZoomIn());
        viewer()->zoomInButton()->click();
        QCOMPARE(viewer()->scaleFactor(), largest);
        viewer()->zoomOneButton()->click();
        QCOMPARE(viewer()->scaleFactor(), 1.0);
    }

    void savesACopy_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        // The ending is compared without regard to case and added when it is not PDF, never
        // swapped for another: "x.Pdf" stays as it is, and "x.txt" becomes "x.txt.pdf".
        QTest::newRow("no extension") << "Report"
                                      << "Report.pdf";
        QTest::newRow("mixed-case PDF") << "x.Pdf"
                                        << "x.Pdf";
        QTest::newRow("other extension") << "x.txt"
                                         << "x.txt.pdf";
    }
    void savesACopy()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        generate(1, 2);
        QTemporaryDir target;
        // The answer has to be in place before the click, since the panel is asked for while the
        // click is handled.
        m_dialogs->answerPaths({target.filePath(chosen)});
        viewer()->saveButton()->click();
        // That the last request is the save panel also shows that no question or alert followed
        // it.
        const Dialogs::Request panel = m_dialogs->requests().last();
        QCOMPARE(panel.kind, Dialogs::Kind::SaveFile);
        QCOMPARE(panel.text, QStringLiteral("Save the report as a PDF file"));
        // Proposed in the documents folder before any PDF was saved, PDF files offered first.
        QCOMPARE(panel.directory,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                     QStringLiteral("/StowbookReport_Inventory.pdf"));
        QCOMPARE(panel.filter, QStringLiteral("PDF files (*.pdf);;All files (*)"));
        QCOMPARE(readAll(target.filePath(saved)), readAll(ReportKinds::filePath(1)));
        // Saving copies; the report's own file has to stay for printing, mailing and the next
        // save.
        QVERIFY(QFile::exists(ReportKinds::filePath(1)));
    }

    // "Report" confirmed in the panel becomes "Report.pdf", which the panel never asked about.
    void asksBeforeReplacingUnderTheAddedExtension()
    {
        generate(9, 1);
        // Makes report 9 the chosen one, so that the proposed name further down is the packing
        // list's.
        m_screen->reportChanged(9);
        QTemporaryDir target;
        writeFile(target.filePath(QStringLiteral("Report.pdf")), "older");
        m_dialogs->answerPaths({target.filePath(QStringLiteral("Report"))});
        // Two answers for one click: the path goes to the panel, the button to the question that
        // follows.
        m_dialogs->answerButton(QMessageBox::No);
        viewer()->saveButton()->click();
        QCOMPARE(m_dialogs->requests().last().kind, Dialogs::Kind::Question);
        QCOMPARE(readAll(target.filePath(QStringLiteral("Report.pdf"))), QByteArray("older"));
        // The question came last, so the save panel is the request before it.
        QCOMPARE(QFileInfo(m_dialogs->requests().at(m_dialogs->requests().size() - 2).directory)
                     .fileName(),
                 QStringLiteral("StowbookReport_PackingList.pdf"));

        // The same choice again, now confirmed, replaces the older file with the report.
        m_dialogs->answerPaths({target.filePath(QStringLiteral("Report"))});
        m_dialogs->answerButton(QMessageBox::Yes);
        viewer()->saveButton()->click();
        QCOMPARE(readAll(target.filePath(QStringLiteral("Report.pdf"))),
                 readAll(ReportKinds::filePath(9)));
    }

    void aFailedSaveSaysWhy()
    {
        generate(1, 1);
        QTemporaryDir target;
        // A plain file stands where the path needs a folder, so nothing can be created below it.
        // Unlike missing write permission, this also stops a run as root.
        writeFile(target.filePath(QStringLiteral("folder")), "a file");
        m_dialogs->answerPaths({target.filePath(QStringLiteral("folder/Report.pdf"))});
        viewer()->saveButton()->click();
        const Dialogs::Request alert = m_dialogs->requests().last();
        QCOMPARE(alert.kind, Dialogs::Kind::Warning);
        QCOMPARE(alert.text, QStringLiteral("An error happened while saving the report file."));
        QVERIFY(!alert.informativeText.isEmpty());
        QCOMPARE(readAll(target.filePath(QStringLiteral("folder"))), QByteArray("a file"));
    }

    // The message attaches a copy named as Save proposes, in the user's language, from a
    // folder of the user's own; the next mail's copy of that name replaces it.
    void mailsTheChosenReportUnderItsOwnName()
    {
        RecordingComposer composer;
        generate(9, 1);
        m_screen->reportChanged(9);
        viewer()->mailButton()->click();
        QCOMPARE(composer.mails.size(), 1);
        QCOMPARE(composer.mails.first().first,
                 QStringLiteral("Stowbook Report - Packing List Report"));
        const QFileInfo attached(composer.mails.first().second);
        QCOMPARE(attached.fileName(), QStringLiteral("StowbookReport_PackingList.pdf"));
        QCOMPARE(attached.absolutePath(),
                 QFileInfo(AppPaths::reportMailFolder()).absoluteFilePath());
        // Masks out three permission bits and expects none of them set: reading by the group, and
        // reading or entering by others. A folder with mode 0700 passes, one with 0755 does not.
        QCOMPARE(QFile::permissions(attached.absolutePath()) &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        QCOMPARE(readAll(attached.filePath()), reportFile(9));
        QVERIFY(m_dialogs->requests().isEmpty());

        // From here on the texts are German. The subject and the file name must be looked up when
        // the mail is made, as the same screen was built before the translation was installed.
        GermanTranslation german;
        // Two pages instead of one, so the attachment can only match the report if it was copied
        // anew.
        generate(9, 2);
        viewer()->mailButton()->click();
        QCOMPARE(composer.mails.size(), 2);
        QCOMPARE(composer.mails.last().first,
                 QStringLiteral("Stowbook-Bericht – Packlistenbericht"));
        QCOMPARE(QFileInfo(composer.mails.last().second).fileName(),
                 QStringLiteral("Stowbook_Packliste.pdf"));
        QCOMPARE(readAll(composer.mails.last().second), reportFile(9));
        QVERIFY(m_dialogs->requests().isEmpty());
    }

    // A copy that cannot be written says why and starts no message.
    void aMailWhoseCopyFailsSaysWhy()
    {
        RecordingComposer composer;
        generate(9, 1);
        m_screen->reportChanged(9);
        // Set after the report is made and cleared before the first check, since a failed check
        // returns from the test and would leave the hook to the tests after it. The text it
        // returns is the reason the alert must show.
        AtomicFileWriter::setHook([](const QString&) { return QStringLiteral("disk full"); });
        viewer()->mailButton()->click();
        AtomicFileWriter::setHook({});
        QVERIFY(composer.mails.isEmpty());
        QCOMPARE(m_dialogs->requests().size(), 1);
        const Dialogs::Request alert = m_dialogs->requests().last();
        QCOMPARE(alert.kind, Dialogs::Kind::Warning);
        QCOMPARE(alert.text, QStringLiteral("The report could not be attached to a message."));
        QVERIFY2(alert.informativeText.contains(QStringLiteral("disk full")),
                 qPrintable(alert.informativeText));
    }

    // With no mail program the button says so and names the file to attach by hand, on both
    // viewers.
    void aMailNoProgramTakesNamesTheFile()
    {
        RecordingComposer composer;
        // The composer still records the message but answers that nothing took it, and that answer
        // is what leads to the alert.
        composer.started = false;
        generate(9, 1);
        m_screen->reportChanged(9);
        viewer()->mailButton()->click();
        QCOMPARE(m_dialogs->requests().size(), 1);
        Dialogs::Request alert = m_dialogs->requests().last();
        QCOMPARE(alert.kind, Dialogs::Kind::Warning);
        QCOMPARE(alert.text, QStringLiteral("No mail program could start the message."));
        QVERIFY2(alert.informativeText.contains(
                     QDir(AppPaths::reportMailFolder()).filePath("StowbookReport_PackingList.pdf")),
                 qPrintable(alert.informativeText));

        // The stand-alone viewer mails the file it was given and makes no copy, so its alert names
        // the report's own path and not one in the mail folder.
        ReportViewerVC viewerVC;
        viewerVC.loadReportFromURL(QUrl::fromLocalFile(ReportKinds::filePath(9)));
        viewerVC.emailHandler();
        QCOMPARE(m_dialogs->requests().size(), 2);
        alert = m_dialogs->requests().last();
        QCOMPARE(alert.text, QStringLiteral("No mail program could start the message."));
        QVERIFY(alert.informativeText.contains(ReportKinds::filePath(9)));
    }

    // Every page of a report printed into a file: the report's pages as they are, their text
    // still text, under the report's title.
    void printsEveryPageIntoAFile()
    {
        generate(1, 3);
        QTemporaryDir target;
        const QString printed = target.filePath(QStringLiteral("printed.pdf"));
        // An answer of Ok with a path prints into that file. The range is left at its default,
        // which here must give every page.
        Dialogs::setAnswerer([printed](const Dialogs::Request&) {
            return Dialogs::Answer{QMessageBox::Ok, {printed}};
        });
        viewer()->printButton()->click();
        // The print goes on after the click returns, and the overlay disappears when it ends, so
        // the file is not read before that.
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->findChild<ProgressHud*>(), 60000);
        // Compared with the report and then with the known text as well, as two unreadable files
        // would yield equal, empty texts.
        QCOMPARE(pageTexts(readAll(printed), {0, 1, 2}), pageTexts(reportFile(1), {0, 1, 2}));
        QCOMPARE(pageTexts(readAll(printed), {0, 1, 2}),
                 (QStringList{TextPagesView::pageText(0, 3), TextPagesView::pageText(1, 3),
                              TextPagesView::pageText(2, 3)}));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(printed), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 3);
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(),
                 ReportKinds::jobTitle(1));
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{"printed.pdf"});
    }

    // The panel offers the report's own pages and the one shown. Into a file, the pages asked
    // for are the pages of the file, in the order they print; to a queue, the report's file
    // goes as it is, and the job names the pages for the queue to pick out.
    void printsThePagesAskedFor_data()
    {
        // The columns from and to count pages from 1, as in the print panel; printed counts from
        // 0. A range past the end is cut to the report: 4 to 9 of five pages gives indexes 3 and 4
        // and "4-5". Last first turns the order of printed around but leaves the range text
        // ascending.
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QList<int>>("printed");
        QTest::addColumn<QString>("pageRanges"); // null: the queue prints every page
        for (const bool toFile : {true, false}) {
            const char* where = toFile ? "into a file" : "to a queue";
            QTest::addRow("2 to 3, %s", where) << toFile << int(QPrinter::PageRange) << 2 << 3
                                               << false << QList<int>{1, 2} << "2-3";
            QTest::addRow("past the end, %s", where) << toFile << int(QPrinter::PageRange) << 4 << 9
                                                     << false << QList<int>{3, 4} << "4-5";
            QTest::addRow("current page, %s", where)
                << toFile << int(QPrinter::CurrentPage) << 0 << 0 << false << QList<int>{2} << "3";
            QTest::addRow("all, %s", where) << toFile << int(QPrinter::AllPages) << 0 << 0 << false
                                            << QList<int>{0, 1, 2, 3, 4} << QString();
            QTest::addRow("2 to 4 last first, %s", where)
                << toFile << int(QPrinter::PageRange) << 2 << 4 << true << QList<int>{3, 2, 1}
                << "2-4";
        }
    }
    void printsThePagesAskedFor()
    {
        QFETCH(bool, toFile);
        QFETCH(int, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, lastFirst);
        QFETCH(QList<int>, printed);
        QFETCH(QString, pageRanges);
        generate(1, 5);
        // Two steps bring the viewer to index 2, which the panel must offer as current page 3 and
        // the current page rows must print.
        viewer()->goToNextPage();
        viewer()->goToNextPage();
        QTRY_COMPARE(viewer()->currentPage(), 2);
        // Also there when printing into a file, to show that such a print gives the queue no job.
        FakePrintQueue queue;
        // The order reaches the print through the shared settings and not through the dialog's
        // answer; cleanup() puts it back.
        PrintSettings::shared().setPageOrder(lastFirst ? QPrinter::LastPageFirst
                                                       : QPrinter::FirstPageFirst);
        QTemporaryDir target;
        const QString file = target.filePath(QStringLiteral("printed.pdf"));
        QList<Dialogs::Request> asked;
        Dialogs::setAnswerer([&](const Dialogs::Request& request) {
            asked.append(request);
            // An Ok without a path sends the print to the queue, one with a path into that file.
            Dialogs::Answer answer{QMessageBox::Ok, toFile ? QStringList{file} : QStringList{}};
            answer.printRange = QPrinter::PrintRange(range);
            answer.fromPage = from;
            answer.toPage = to;
            return answer;
        });
        viewer()->printButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->findChild<ProgressHud*>(), 60000);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().kind, Dialogs::Kind::Print);
        QCOMPARE(asked.first().firstPage, 1);
        QCOMPARE(asked.first().lastPage, 5);
        QCOMPARE(asked.first().currentPage, 3);
        QStringList expected;
        for (const int page : printed)
            expected.append(TextPagesView::pageText(page, 5));
        if (toFile) {
            QVERIFY(queue.jobs().isEmpty());
            QPdfDocument pdf;
            QCOMPARE(pdf.load(file), QPdfDocument::Error::None);
            QCOMPARE(pdf.pageCount(), printed.size());
            QList<int> all(printed.size());
            // The file holds just the printed pages, so they are read from 0 on. For 2 to 4 last
            // first, the file's pages 0, 1 and 2 must carry the texts of the report's pages 3, 2
            // and 1.
            std::iota(all.begin(), all.end(), 0);
            QCOMPARE(pageTexts(readAll(file), all), expected);
            return;
        }
        QCOMPARE(queue.jobs().size(), 1);
        const FakePrintQueue::Job job = queue.jobs().first();
        QVERIFY(job.finished);
        QCOMPARE(job.document, reportFile(1));
        // A missing option becomes a null string, which equals the null in the rows for every
        // page. With a range the option has to hold exactly the text of the row.
        QCOMPARE(job.option(QStringLiteral("page-ranges")).value_or(QString()), pageRanges);
        QCOMPARE(job.option(QStringLiteral("outputorder")).has_value(), lastFirst);
        // The pages the queue picks out of the report, with their text.
        QList<int> picked = printed;
        // The job holds the whole report in its own order, so the picks are sorted: {3, 2, 1}
        // becomes {1, 2, 3}, and the expected texts are reversed to match. Printing last page
        // first is left to the queue through its outputorder option.
        std::sort(picked.begin(), picked.end());
        if (lastFirst)
            std::reverse(expected.begin(), expected.end());
        QCOMPARE(pageTexts(job.document, picked), expected);
    }

    // A print to a queue hands it the report's file as one job, the file as it is, under the
    // report's title, on the report's paper, with the copies asked for; nothing is written
    // anywhere for it.
    void aPrintGoesToItsQueueAsTheReportsFile()
    {
        generate(1, 40);
        FakePrintQueue queue;
        QTemporaryDir temporary;
        // On Unix the temporary folder is taken from TMPDIR, so a temporary file made for the
        // print would land in this watched folder. It is set after the report is made, which keeps
        // that run out of the check.
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        PrintSettings::shared().setCopyCount(2);
        QList<Dialogs::Kind> asked;
        Dialogs::setAnswerer([&asked](const Dialogs::Request& request) {
            asked.append(request.kind);
            Dialogs::Answer answer{QMessageBox::Ok, {}};
            answer.printRange = QPrinter::PageRange;
            answer.fromPage = 2;
            answer.toPage = 3;
            return answer;
        });
        viewer()->printButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->findChild<ProgressHud*>(), 60000);
        // Undone before the first check that could return early. The copy count needs the same
        // care, as cleanup() does not reset it.
        qunsetenv("TMPDIR");
        PrintSettings::shared().setCopyCount(1);
        QCOMPARE(queue.jobs().size(), 1);
        const FakePrintQueue::Job job = queue.jobs().first();
        QVERIFY(job.finished);
        QVERIFY(!job.withdrawn);
        QCOMPARE(job.document, reportFile(1));
        QCOMPARE(job.job.title, ReportKinds::jobTitle(1));
        QCOMPARE(job.option(QStringLiteral("page-ranges")), QStringLiteral("2-3"));
        QCOMPARE(job.option(QStringLiteral("copies")), QStringLiteral("2"));
        // Any paper name will do; the job must name one so that the queue does not choose its own
        // default.
        QVERIFY(!job.option(QStringLiteral("media")).value_or(QString()).isEmpty());
        // Pages 2 and 3 as pdftotext counts them are indexes 1 and 2 of the forty.
        const QString text = PdfText::read(job.document, {"-f", "2", "-l", "3"});
        QVERIFY2(text.contains(TextPagesView::pageText(1, 40)) &&
                     text.contains(TextPagesView::pageText(2, 40)),
                 qPrintable(text));
        QCOMPARE(QDir(temporary.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QCOMPARE(asked, QList<Dialogs::Kind>{Dialogs::Kind::Print}); // and no alert
    }

    // A queue that refuses the job is said, with its reason, and left nothing to print.
    void aQueueThatRefusesTheJobIsSaid()
    {
        generate(1, 2);
        FakePrintQueue queue;
        queue.refuse(QStringLiteral("The printer is stopped."));
        m_dialogs->answerButton(QMessageBox::Ok);
        viewer()->printButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->findChild<ProgressHud*>(), 60000);
        // The print panel first, then the warning.
        QCOMPARE(m_dialogs->requests().size(), 2);
        QCOMPARE(m_dialogs->requests().first().kind, Dialogs::Kind::Print);
        const Dialogs::Request alert = m_dialogs->requests().last();
        QCOMPARE(alert.kind, Dialogs::Kind::Warning);
        QCOMPARE(alert.text, QStringLiteral("The report could not be printed."));
        QVERIFY2(alert.informativeText.contains(QStringLiteral("The printer is stopped.")),
                 qPrintable(alert.informativeText));
        // The refused job was opened at the queue, so it is listed there, but it must be taken
        // back and never finished.
        QCOMPARE(queue.jobs().size(), 1);
        QVERIFY(queue.jobs().first().withdrawn);
        QVERIFY(!queue.jobs().first().finished);
    }

    // A print runs under the overlay with the window's events going on; Cancel stops it and
    // says nothing. A cancelled print sends nothing at all: a file chosen to print into keeps
    // what it held, a queue gets no job, and nothing of the print is left behind.
    void aPrintCanBeCancelled_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::newRow("into a file") << true;
        QTest::newRow("to the queue") << false;
    }
    void aPrintCanBeCancelled()
    {
        QFETCH(bool, toFile);
        // Long enough for the print to be still under way when Cancel is clicked.
        generate(1, 300);
        FakePrintQueue queue;
        QTemporaryDir target;
        const QString file = target.filePath(QStringLiteral("printed.pdf"));
        // Content of an earlier print, which has to survive: the chosen file may be replaced by a
        // complete print only.
        writeFile(file, "the print before");
        QList<Dialogs::Kind> asked;
        Dialogs::setAnswerer([file, toFile, &asked](const Dialogs::Request& request) {
            asked.append(request.kind);
            return Dialogs::Answer{QMessageBox::Ok, toFile ? QStringList{file} : QStringList{}};
        });
        viewer()->printButton()->click();
        // No events are handled between the click and this line, so the overlay must be up by the
        // time the click returns.
        auto* hud = m_screen->findChild<ProgressHud*>();
        QVERIFY(hud && hud->cancelButton());
        QCOMPARE(hud->labelText(), QStringLiteral("Printing ..."));
        hud->cancelButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->findChild<ProgressHud*>(), 60000);
        QCOMPARE(asked, QList<Dialogs::Kind>{Dialogs::Kind::Print});
        QVERIFY(queue.jobs().isEmpty());
        QCOMPARE(readAll(file), QByteArray("the print before"));
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{"printed.pdf"});
        QVERIFY(viewer()->printButton()->isEnabled());
    }

    // Cancel while the report's file is on its way to the queue: the queue has the job taken
    // back before the file is whole, and prints nothing of it.
    void aHandOverCancelledOnTheWayLeavesTheQueueNothing()
    {
        generate(1, 40);
        FakePrintQueue queue;
        queue.holdAfterFirstPiece();
        m_dialogs->answerButton(QMessageBox::Ok);
        viewer()->printButton()->click();
        // The job is open at the queue and part of the file is there, which is the difference from
        // the test above, where Cancel comes before any job exists.
        QVERIFY(queue.waitUntilHeld());
        auto* hud = m_screen->findChild<ProgressHud*>();
        QVERIFY(hud && hud->cancelButton() && hud->cancelButton()->isVisible());
        QTest::mouseClick(hud->cancelButton(), Qt::LeftButton);
        // Let go after the click on Cancel, so that the hand-over goes on with the cancellation
        // already asked for.
        queue.release();
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->findChild<ProgressHud*>(), 60000);
        // One job remains listed because it had begun; what counts is that it was withdrawn and
        // not finished.
        QCOMPARE(queue.jobs().size(), 1);
        QVERIFY(queue.jobs().first().withdrawn);
        QVERIFY(!queue.jobs().first().finished);
        QCOMPARE(m_dialogs->requests().size(), 1); // the panel; cancelling is no failure
        QVERIFY(viewer()->printButton()->isEnabled());
    }

    // The page list typed for a queue is chosen here and taken out of the queue's options,
    // its odd or even pages among them, whatever range the panel leaves on the printer; the
    // job then names those pages once.
    void aQueuesPageListIsChosenHere_data()
    {
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("2 to 3") << "2-3"
                                << "" << QList<int>{1, 2};
        QTest::newRow("several") << "1,3-4"
                                 << "" << QList<int>{0, 2, 3};
        QTest::newRow("past the end") << "4-9"
                                      << "" << QList<int>{3, 4};
        // In a page list, odd and even go by the page's own number: of 2 to 5 the odd ones are
        // pages 3 and 5, indexes 2 and 4.
        QTest::newRow("odd ones") << "2-5"
                                  << "odd" << QList<int>{2, 4};
        QTest::newRow("even ones") << "2-5"
                                   << "even" << QList<int>{1, 3};
        // A list wholly past the end chooses no page; it must not fall back to the whole report.
        QTest::newRow("none there") << "7-9"
                                    << "" << QList<int>{};
    }
    void aQueuesPageListIsChosenHere()
    {
        QFETCH(QString, ranges);
        QFETCH(QString, set);
        QFETCH(QList<int>, pages);
        QPrinter printer;
        // The page list decides whatever the printer's range says, so both ranges must give the
        // same pages.
        for (const QPrinter::PrintRange range : {QPrinter::AllPages, QPrinter::PageRange}) {
            printer.setPrintRange(range);
            printer.setPageRanges(QPageRanges::fromString(ranges));
            // Built anew for each range, because chosenPages takes entries out of the list it is
            // handed.
            PrintQueue::Options options{
                {"media", "A4"}, {"page-ranges", ranges}, {"number-up", "2"}};
            // Goes between the page list and number-up, so the check below also shows that the
            // options left over keep their order.
            if (!set.isEmpty())
                options.insert(2, {QStringLiteral("page-set"), set});
            QCOMPARE(ReportPrinting::chosenPages(printer, 5, 0, &options), pages);
            QCOMPARE(options, (PrintQueue::Options{{"media", "A4"}, {"number-up", "2"}}));
        }
        printer.setPrintRange(QPrinter::AllPages);
        // Without a page list, every page goes, and a page set is the queue's to apply.
        PrintQueue::Options all{{"page-set", "odd"}};
        QCOMPARE(ReportPrinting::chosenPages(printer, 3, 0, &all), (QList<int>{0, 1, 2}));
        QCOMPARE(all, (PrintQueue::Options{{"page-set", "odd"}}));
    }

    // The panel counts a page set among the pages of the printer's range, as if only those
    // were sent (from an even page it swaps odd and even): chosen here and taken out, it picks
    // the same pages out of the whole report.
    void aPageSetCountsAmongTheRangesPages_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QList<int>>("pages");
        // Here the set goes by position within the range. Of 1 to 4 the odd positions are pages 1
        // and 3; of 2 to 5 the even positions, second and fourth, are pages 3 and 5, indexes 2 and
        // 4.
        QTest::newRow("odd of 1 to 4") << 1 << "odd" << QList<int>{0, 2};
        QTest::newRow("swapped odd of 2 to 5") << 2 << "even" << QList<int>{2, 4};
    }
    void aPageSetCountsAmongTheRangesPages()
    {
        QFETCH(int, from);
        QFETCH(QString, set);
        QFETCH(QList<int>, pages);
        QPrinter printer;
        printer.setPrintRange(QPrinter::PageRange);
        // The range always spans four pages: 1 to 4 or 2 to 5 of a report of five.
        printer.setFromTo(from, from + 3);
        PrintQueue::Options options{{"page-set", set}};
        QCOMPARE(ReportPrinting::chosenPages(printer, 5, 0, &options), pages);
        QVERIFY(options.isEmpty());
    }

    // ---- the stand-alone viewer --------------------------------------------------------

    void standAloneSavesUnderTheChosenNameAndReportsFailures()
    {
        QTemporaryDir folder;
        const QString report = folder.filePath(QStringLiteral("ItemListReport.pdf"));
        writeFile(report, reportPdf(2));
        ReportViewerVC viewerVC;
        viewerVC.loadReportFromURL(QUrl::fromLocalFile(report));
        QCOMPARE(viewerVC.reportPDFView()->pageCount(), 2);
        QVERIFY(viewerVC.reportPDFView()->printButton()->isEnabled());

        m_dialogs->answerPaths({folder.filePath(QStringLiteral("Report"))});
        viewerVC.saveHandler();
        QCOMPARE(m_dialogs->requests().last().directory,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                     QStringLiteral("/ItemListReport.pdf"));
        // The name is used as chosen, with no ending added, unlike the save button of the report
        // screen. The proposed name is that of the loaded file.
        QCOMPARE(readAll(folder.filePath(QStringLiteral("Report"))), readAll(report));
        QVERIFY(QFile::exists(report));

        writeFile(folder.filePath(QStringLiteral("folder")), "a file");
        m_dialogs->answerPaths({folder.filePath(QStringLiteral("folder/Report"))});
        viewerVC.saveHandler();
        QCOMPARE(m_dialogs->requests().last().text,
                 QStringLiteral("An error happened while saving the report file."));
    }

    void standAloneDoesNothingBeforeAReport()
    {
        RecordingComposer composer;
        ReportViewerVC viewerVC;
        // With no file loaded, both handlers return without a panel, an alert or a mail.
        viewerVC.saveHandler();
        viewerVC.emailHandler();
        QVERIFY(m_dialogs->requests().isEmpty());
        QVERIFY(composer.mails.isEmpty());
    }

    void standAloneMailsTheFile()
    {
        RecordingComposer composer;
        QTemporaryDir folder;
        const QString report = folder.filePath(QStringLiteral("ItemListReport.pdf"));
        writeFile(report, reportPdf(1));
        ReportViewerVC viewerVC;
        viewerVC.loadReportFromURL(QUrl::fromLocalFile(report));
        viewerVC.emailHandler();
        // The subject takes the file's name without its ending, and the attachment is the loaded
        // file itself.
        QCOMPARE(composer.mails,
                 (QList<QPair<QString, QString>>{{"Report - ItemListReport", report}}));
    }

    void standAloneGivenNoPdfStillCopiesIt()
    {
        RecordingComposer composer;
        QTemporaryDir folder;
        const QString report = folder.filePath(QStringLiteral("broken.pdf"));
        writeFile(report, "not a PDF");
        ReportViewerVC viewerVC;
        viewerVC.loadReportFromURL(QUrl::fromLocalFile(report));
        // Saving and mailing work on the file's path and not on the loaded document, so they go on
        // for a file that cannot be shown, while printing is off. The label is empty here, not "-"
        // as on the report screen.
        QVERIFY(!viewerVC.reportPDFView()->hasDocument());
        QVERIFY(!viewerVC.reportPDFView()->printButton()->isEnabled());
        QCOMPARE(viewerVC.reportPDFView()->pageNumberLabel()->text(), QString());
        m_dialogs->answerPaths({folder.filePath(QStringLiteral("copy.pdf"))});
        viewerVC.saveHandler();
        QCOMPARE(readAll(folder.filePath(QStringLiteral("copy.pdf"))), QByteArray("not a PDF"));
        viewerVC.emailHandler();
        QCOMPARE(composer.mails.size(), 1);
    }

    void standAloneSinglePageDisablesSingle()
    {
        QTemporaryDir folder;
        const QString report = folder.filePath(QStringLiteral("r.pdf"));
        writeFile(report, reportPdf(3));
        ReportViewerVC viewerVC;
        viewerVC.loadReportFromURL(QUrl::fromLocalFile(report));
        ReportViewer* view = viewerVC.reportPDFView();
        // Goes to two-up first, so that the way back is a real change of mode and the button is
        // seen in both states.
        view->setDisplayMode(ReportViewer::DisplayMode::TwoUpContinuous);
        QVERIFY(view->singlePageButton()->isEnabled());
        view->setDisplayMode(ReportViewer::DisplayMode::SinglePage);
        QVERIFY(!view->singlePageButton()->isEnabled());
        QVERIFY(view->doublePageButton()->isEnabled());
    }

    void letterPaper_data()
    {
        QTest::addColumn<QVariant>("defaultPaper");
        QTest::addColumn<QString>("paperName");
        QTest::addColumn<bool>("letter");
        // A stored setting wins over the paper's name: 1 means A4 even on Letter, 0 means Letter
        // even on A4. Without a setting the name decides, and there "a4" counts as A4.
        QTest::newRow("1 is A4") << QVariant(1) << "Letter" << false;
        QTest::newRow("0 is Letter") << QVariant(0) << "A4" << true;
        QTest::newRow("absent, A4") << QVariant() << "A4" << false;
        QTest::newRow("absent, a4") << QVariant() << "a4" << false;
        QTest::newRow("absent, Letter") << QVariant() << "Letter" << true;
    }
    void letterPaper()
    {
        QFETCH(QVariant, defaultPaper);
        QFETCH(QString, paperName);
        QFETCH(bool, letter);
        // An invalid value stands for no setting. The key has to be removed, since the value
        // stored by an earlier row would otherwise still decide.
        if (defaultPaper.isValid())
            UserDefaults::setValue(QStringLiteral("DefaultPaperSz"), defaultPaper);
        else
            UserDefaults::removeObjectForKey(QStringLiteral("DefaultPaperSz"));
        // A size of 100 by 150 points belongs to neither paper, so the name is all the viewer can
        // go by.
        PrintSettings::shared().setPageSize(
            QPageSize(QSizeF(100, 150), QPageSize::Point, paperName, QPageSize::ExactMatch));
        ReportViewerVC viewerVC;
        QCOMPARE(viewerVC.isLetterPaper(), letter);
    }

    void standAloneFollowsTheAppearance()
    {
        ReportViewerVC viewerVC;
        // Starts from the viewer's own palette and changes just the window and text colours, dark
        // behind white.
        QPalette dark = viewerVC.palette();
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, Qt::white);
        viewerVC.setPalette(dark);
        // Checked straight after setPalette, with no events handled in between: the viewer must
        // react to the change itself. Going back to the application's palette has to undo it.
        QVERIFY(viewerVC.appliedDark());
        viewerVC.setPalette(QApplication::palette());
        QVERIFY(!viewerVC.appliedDark());
    }
};

// The test class with its Q_OBJECT stands in a source file, so moc's output has to be included
// here, after the class.
QTEST_MAIN(TestReportViewer)
#include "tst_reportviewer.moc"
