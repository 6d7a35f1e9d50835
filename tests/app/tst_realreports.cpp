/*
 * Generates each report through the running application and checks the PDF file and the viewer
 * against known records. The delegate is launched once on a temporary inventory, a small set of
 * linked records is added and saved, and the reports screen is opened from the sidebar. Each data
 * row then clicks a tile, presses that tile's button, waits for the work to end, reads the PDF
 * from disk and compares it with what the viewer shows. The rows share one window and one
 * inventory, so a row starts from the state the previous one left.
 */
#include "ShellTesting.h"
#include "media/core/SampleFiles.h"
#include "reports/core/ReportTestPdf.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "platform/Clock.h"
#include "reports/ReportViewer.h"
#include "reports/ReportsViewController.h"
#include "reports/core/ReportKinds.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Seconds in a day, for use with addSecs. It is 64 bits wide so that products with it are too.
constexpr qint64 kDay = 86400;

// Appends an empty record with the given ID and hands back the same shared object, so fields set
// afterwards still reach the list. The list is dereferenced and must exist.
template <class T> std::shared_ptr<T> record(RecordList<T>& list, const QString& id)
{
    auto made = std::make_shared<T>();
    made->ID = id;
    list->append(made);
    return made;
}

// A small household, saved: a house with a living room, a contact who is heir and borrower,
// a piano with a photo, a running warranty, a policy and a claim, a drill on loan, and a
// packing list of both. Gives the save's error, null when saved.
QString addInventory()
{
    QNP_Model& model = *QNData::shared()->appData();
    // Has to come first, because record() appends to these lists without checking them.
    model.allocateEmptyArrays();
    // Each date is counted from this moment, so the warranty, the policy and the loan are running
    // whenever the test is run.
    const QDateTime now = Clock::now();
    record(model.locationsArray, "L1")->name = "Main House";
    record(model.rooms, "R1")->name = "Living Room";
    record(model.contacts, "C1")->name = "Ann Heir";
    const auto item = [&](const QString& id, const QString& name, double price) {
        auto made = record(model.assetscat, id);
        made->Name = name;
        made->locationID = "L1";
        made->roomID = "R1";
        made->purchasePrice = price;
        made->purchaseTS = now.addSecs(-100 * kDay);
        made->quantity = 1;
        // Starts with empty lists, so the items have tags and documents that can be walked even
        // when there are none.
        made->tags = makeIdList();
        made->documentList = makeIdList();
        return made;
    };
    auto piano = item("I1", "Piano", 5000);
    piano->heirID = "C1";
    piano->warrantyIssuer = "Keys & Co";
    piano->warrantyTerm = 24;
    piano->weight = 250;
    auto photo = record(model.documents, "D1");
    // Photo and item refer to each other: the photo names the item, and the item lists the photo
    // and also makes it its primary document.
    photo->itemID = "I1";
    photo->name = "Piano front";
    photo->path = SampleFiles::picture(QNData::shared()->inventoryFolder(), "piano.png",
                                       QSize(60, 40), Qt::darkRed, "png");
    piano->documentList = makeIdList({"D1"});
    piano->PrimaryDocumentID = "D1";
    // The returned pointer is not needed, as the list keeps the drill.
    item("I2", "Drill", 120);

    auto policy = record(model.insurance, "P1");
    policy->itemID = "I1";
    policy->company = "Acme Insurance";
    policy->policyNo = "POL-7";
    // The policy runs from 30 days ago to 60 days ahead, so the claim dated 20 days ago falls
    // within it and carries the same policy number.
    policy->dateFrom = now.addSecs(-30 * kDay);
    policy->dateTo = now.addSecs(60 * kDay);
    policy->policyLimit = 6000;
    auto claim = record(model.claims, "K1");
    claim->itemID = "I1";
    claim->title = "Water damage";
    claim->policyNo = "POL-7";
    claim->date = now.addSecs(-20 * kDay);
    claim->claimAmount = 800;
    auto loan = record(model.loans, "N1");
    loan->itemID = "I2";
    loan->loanedToID = "C1";
    loan->loanDate = now.addSecs(-5 * kDay);
    // Lent 5 days ago and due in 10, so the loan is open but not overdue.
    loan->returnDate = now.addSecs(10 * kDay);
    loan->returnDateSet = true;
    auto packing = record(model.packing, "T1");
    packing->name = "Moving Day";
    packing->itemList = makeIdList({"I1", "I2"});
    return QNData::shared()->saveData(true);
}

} // namespace

// The nine reports as a user makes them in the application's own window on a real X server:
// a tile chosen, its Generate button pressed, and the report read in the viewer.
class TestRealReports : public QObject {
    Q_OBJECT

    std::unique_ptr<TempInventory> m_home;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<AppDelegate> m_delegate;
    // Points at the screen the delegate shows, and is not to be used once the delegate has been
    // reset.
    ReportsViewController* m_screen = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        Popover::setAnimationDuration(0);
        // The temporary inventory and the scripted dialogs are in place before the delegate is
        // made and launched.
        m_home = std::make_unique<TempInventory>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_delegate = std::make_unique<AppDelegate>(standardSections());
        launch(*m_delegate);
        QVERIFY(QTest::qWaitForWindowExposed(m_delegate->window()));
        // Added after the launch, because it fills the model that the application has open by
        // then.
        QVERIFY(addInventory().isNull());
        QTest::mouseClick(m_delegate->window()->sidebar()->button(Section::Reports),
                          Qt::LeftButton);
        m_screen = qobject_cast<ReportsViewController*>(m_delegate->currentContentViewController());
        QVERIFY(m_screen && m_screen->isVisible());
        // Its controls are made at its first showing and shown from the event loop.
        QTRY_VERIFY(m_screen->tile(1)->isVisible());
    }

    void cleanupTestCase()
    {
        // Taken down in the reverse order of creation, so the delegate goes while its inventory
        // folder and the dialogs still exist.
        m_delegate.reset();
        m_dialogs.reset();
        m_home.reset();
    }

    // One report per row, each run after the last in the same window. `shows` is a text of
    // the inventory that the report prints.
    void everyTileGeneratesItsReport_data()
    {
        // The number picks the tile and also the path of the finished PDF. A report may have only
        // one row, since each row expects that its report has not been made yet.
        QTest::addColumn<int>("reportID");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shows");
        QTest::newRow("item list") << 1 << "Stowbook Item List Report"
                                   << "Drill";
        QTest::newRow("comprehensive") << 2 << "Stowbook Comprehensive Report"
                                       << "1 - Drill";
        QTest::newRow("warranty") << 3 << "Stowbook Warranty Report"
                                  << "Keys & Co";
        QTest::newRow("summary") << 4 << "Stowbook Summary Report"
                                 << "Main House";
        QTest::newRow("photo list") << 5 << "Stowbook Photo/Document Report"
                                    << "Living Room";
        QTest::newRow("estate") << 6 << "Stowbook Estate Report"
                                << "Ann Heir";
        QTest::newRow("insurance") << 7 << "Stowbook Insurance Report"
                                   << "Acme Insurance";
        QTest::newRow("loans") << 8 << "Stowbook Loaned Items"
                               << "Ann Heir";
        QTest::newRow("packing list") << 9 << "Packing List Report"
                                      << "Moving Day";
    }
    void everyTileGeneratesItsReport()
    {
        QFETCH(int, reportID);
        QFETCH(QString, title);
        QFETCH(QString, shows);
        ReportViewer* viewer = m_screen->pdfViewer();
        QTest::mouseClick(m_screen->tile(reportID), Qt::LeftButton);
        QCOMPARE(m_screen->selectedReportID(), reportID);
        // Not made before: the viewer holds the blank page.
        QVERIFY(viewer->isPlaceholder());
        QCOMPARE(viewer->pageNumberLabel()->text(), QStringLiteral("-"));

        // The button is looked up in the current page of the stack only. Searching the whole
        // screen by that name could find the button of another report's page.
        auto* generate = m_screen->findChild<QStackedWidget*>(QStringLiteral("reportParamsTabView"))
                             ->currentWidget()
                             ->findChild<QPushButton*>(QStringLiteral("generateButton"));
        QVERIFY(generate && generate->isVisible() && generate->isEnabled());
        QTest::mouseClick(generate, Qt::LeftButton);
        // The click only starts the work: the screen still reports it as running afterwards, and
        // the event loop has to turn until it ends, for at most 20 seconds.
        QVERIFY(m_screen->isGenerating());
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->isGenerating(), 20000);
        // A failure shown to the user would have been recorded as a request here.
        QVERIFY(m_dialogs->requests().isEmpty());
        QVERIFY(!m_screen->findChild<ProgressHud*>());

        QPdfDocument pdf;
        // Loads the file independently of the viewer, so a fault in one is not hidden by the
        // other.
        QCOMPARE(pdf.load(ReportKinds::filePath(reportID)), QPdfDocument::Error::None);
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), title);
        // Gathers the text of all pages, since the expected words may stand on any of them.
        QString text;
        for (int page = 0; page < pdf.pageCount(); ++page)
            text += ReportTestPdf::squeezed(pdf.getAllText(page).text());
        QVERIFY2(ReportTestPdf::holds(text, shows), qPrintable(text));

        QVERIFY(!viewer->isPlaceholder());
        QCOMPARE(viewer->pageCount(), pdf.pageCount());
        // Pages are counted from 0 in the viewer but from 1 in its label, so the first page is 0
        // here and "1" below.
        QCOMPARE(viewer->currentPage(), 0);
        QCOMPARE(viewer->pageNumberLabel()->text(), QStringLiteral("1"));
        QVERIFY(viewer->printButton()->isEnabled());
    }
};

QTEST_MAIN(TestRealReports)
#include "tst_realreports.moc"
