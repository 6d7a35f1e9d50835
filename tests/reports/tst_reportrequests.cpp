/*
 * Drives the real reports screen through its named controls and checks what ReportRequests reads
 * from it. Most tests build a Fixture, which fills a store and shows the screen, then set controls
 * and compare the request made from them. Requests are snapshots, so a test asks for a new one
 * after it changes a control. The later tests press a generate button, wait in the event loop
 * until the screen is no longer generating, and read the PDF in the viewer. A table test checks
 * the German report names without a screen.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/ui/GermanTranslation.h"

#include "platform/AppPaths.h"
#include "reports/ReportRequests.h"
#include "reports/ReportViewer.h"
#include "reports/ReportsViewController.h"
#include "reports/core/ReportDates.h"
#include "reports/core/ReportKinds.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"
#include "ui/common/SegmentedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTest>

using Screen = ReportsViewController;

// Tests that need the screen make a Fixture of their own, so controls start from their first
// choices and no test depends on what another one chose.
class TestReportRequests : public QObject {
    Q_OBJECT

    struct Fixture {
        // The order of these three matters: they are built from top to bottom and destroyed in
        // reverse, so the screen goes before the store it shows, and the store before the
        // temporary inventory.
        TempInventory home;
        StoreFixture store;
        Screen screen;

        Fixture()
        {
            // One record of each filter kind, so that row 1 of a filter popup is that record and
            // row 0 means no filter. They are added before show(); a record added later needs
            // setFilters() or a change of report before a test picks it.
            store.add(&QNP_Model::locationsArray, "L1", "Attic");
            store.add(&QNP_Model::rooms, "R1", "Shelf");
            store.add(&QNP_Model::collections, "K1", "Stamps");
            store.add(&QNP_Model::tags, "T1", "Art");
            // A PDF left by an earlier test would make the check that a report file exists pass
            // without a new report.
            QDir(AppPaths::reportsFolder()).removeRecursively();
            // A fixed paper name keeps page sizes, and with them page counts, independent of the
            // machine the test runs on.
            ReportsViewController::setPaperNameSource([] { return QStringLiteral("Letter"); });
            screen.resize(1300, 800);
            screen.show();
        }
        // Searches the whole screen by object name and gives null if there is no such child of
        // type T. The helpers below use the result unchecked, so names and types must match the
        // screen's. For a name used on several tabs, such as generateButton, the tests search from
        // the tab instead.
        template <class T> T* find(const QString& name) const { return screen.findChild<T*>(name); }
        void choose(const QString& popup, int row) const
        {
            // Setting the row from code still emits currentIndexChanged when the row differs, so
            // handlers on that signal run; choosing the current row again emits nothing.
            find<QComboBox>(popup)->setCurrentIndex(row);
        }
        void segment(const QString& name, int segment) const
        {
            auto* control = find<SegmentedControl>(name);
            // The selection is set first and the click signal sent by hand after it, so a handler
            // that reads the control sees the new segment, as after a real click.
            control->setSelectedSegment(segment);
            emit control->segmentClicked(segment);
        }
        // isHidden() looks at the widget's own state and not at its parents', so a control counts
        // as visible even when its tab is not in front. isVisible() would be false there.
        bool visible(const QString& name) const { return !find<QWidget>(name)->isHidden(); }
        // The paper name source is static and would outlive this fixture, so it is emptied again
        // for whatever runs next.
        ~Fixture() { ReportsViewController::setPaperNameSource({}); }
    };

private Q_SLOTS:
    // Without animation popovers reach their final state at once, and no test has to wait for
    // them.
    void initTestCase() { Popover::setAnimationDuration(0); }

    void noFilterGivesEightNoneAndAChosenTagIsForgottenAgain()
    {
        Fixture f;
        // The last argument is the object name of the line edit that holds the report's own title.
        ReportHead head = ReportRequests::head(f.screen, "Sub", "r1_CustomTitle");
        // No filter must mean unset optionals, not empty strings, for the IDs and the names alike.
        for (const auto* field :
             {&head.filterByLocationID, &head.filterByRoomID, &head.filterByCollectionID,
              &head.filterByTagID, &head.filterByLocationName, &head.filterByRoomName,
              &head.filterByCollectionName, &head.filterByTagName})
            QVERIFY(!field->has_value());
        f.choose("tagNamesPopup", 1);
        head = ReportRequests::head(f.screen, "Sub", "r1_CustomTitle");
        QCOMPARE(head.filterByTagID, std::optional<QString>("T1"));
        QCOMPARE(head.filterByTagName, std::optional<QString>("Art"));
        QCOMPARE(f.screen.filterIDs().tag, std::optional<QString>("T1"));
        // Going back to row 0 must clear the ID, the name and the screen's own filterIDs(); a
        // leftover in one of them would still filter or still name the tag.
        f.choose("tagNamesPopup", 0);
        head = ReportRequests::head(f.screen, "Sub", "r1_CustomTitle");
        QVERIFY(!head.filterByTagID && !head.filterByTagName && !f.screen.filterIDs().tag);
    }

    void theHeadCarriesTheChosenRecordsAndTheTypedTitle()
    {
        Fixture f;
        f.choose("locNamesPopup", 1);
        f.choose("roomNamesPopup", 1);
        f.choose("collectionNamesPopup", 1);
        // Markup in a typed title has to reach the request as typed, neither stripped nor escaped.
        f.find<QLineEdit>("r1_CustomTitle")->setText("<b>Mine</b>");
        const ReportRequests::ItemList request = ReportRequests::itemList(f.screen);
        const ReportHead& head = request.head;
        QCOMPARE(head.mainTitle, QStringLiteral("Stowbook Report"));
        QCOMPARE(head.subTitle, QStringLiteral("Item List Report"));
        QCOMPARE(head.customTitle, QStringLiteral("<b>Mine</b>"));
        QCOMPARE(head.titleColor, QColor(255, 149, 0));
        QCOMPARE(head.subTitleColor, QColor::fromRgbF(0.4f, 0.4f, 0.4f));
        QCOMPARE(head.filterByLocationID, std::optional<QString>("L1"));
        QCOMPARE(head.filterByRoomName, std::optional<QString>("Shelf"));
        QCOMPARE(head.filterByCollectionID, std::optional<QString>("K1"));
        QCOMPARE(f.screen.filterIDs().location, std::optional<QString>("L1"));
        QCOMPARE(f.screen.filterIDs().collection, std::optional<QString>("K1"));
    }

    void theItemListOptionsAreReadFromTheControls()
    {
        Fixture f;
        // The segments of this control exclude each other: 0 is the serial number, 1 the value and
        // 2 the custom field, so exactly one of the three include flags is set.
        f.segment("r1_SerialOrValue", 2);
        f.segment("r1_customFieldSegment", 1);
        f.segment("r1_AscendingCtl", 1);
        f.segment("r1_imageSzSeg", 2);
        f.segment("reportValueTypeSeg", 1);
        for (const char* name : {"r1_Quantities", "r1_ValueCheck", "r1_includeImage"})
            f.find<QCheckBox>(name)->setChecked(true);
        ListReportOptions o = ReportRequests::itemList(f.screen).options;
        QVERIFY(!o.includeSN && !o.includeValue && o.includeCustom);
        // Counted from zero, so segment 1 is the second custom field.
        QCOMPARE(o.customValueID, 1);
        QVERIFY(!o.isAscending);
        QCOMPARE(o.imageSz, 2);
        QCOMPARE(o.valueType, 1);
        // The r1_ValueCheck box sets includeTotalValue. It is separate from includeValue, which
        // follows the segment and is still false here although the box is ticked.
        QVERIFY(o.includeQuantities && o.includeTotalValue && o.includeImage);
        QVERIFY(!o.showColumnNames && !o.filterByDate);
        // The date is read even while filtering by date is off, so filterByDate has to be tested
        // before the date is used.
        QCOMPARE(o.filterByDateFrom, f.screen.date(Screen::FilterFrom));
        f.segment("r1_SerialOrValue", 0);
        o = ReportRequests::itemList(f.screen).options;
        QVERIFY(o.includeSN && !o.includeValue && !o.includeCustom);
    }

    // Before any click: every page shows the controls of its current choices, and none that no
    // report reads (the estate list form takes no heir, the custom column no total of its own).
    void theFirstViewShowsOnlyTheControlsOfTheChosenForms()
    {
        Fixture f;
        for (const char* name :
             {"r1_customLabel", "r1_customFieldSegment", "r1_customAggregate", "heirNamesPopup",
              "r6_heirLabel", "r6_includeItemPhoto", "loanRep_ShowOverdueCheck"})
            QVERIFY2(!f.visible(name), name);
        QVERIFY(f.visible("heirReportItemCheck"));
    }

    // Long custom field names on the segments, and "Custom Field" chosen: the page grows no
    // wider, and "Generate Report" stays inside a screen just wide enough for it before.
    void choosingTheCustomFieldKeepsGenerateInView()
    {
        Fixture f;
        QNP_Model& model = f.store.model();
        model.customA = QStringLiteral("Purchased at the antiques fair in the old town");
        model.customB = QStringLiteral("Inherited from the grandparents' house by the sea");
        model.customC = QStringLiteral("Restored by the workshop around the corner");
        model.customD = QStringLiteral("Appraised by the auction house for the insurer");
        // The names were changed after the screen was shown, so the segments have to be labelled
        // again before widths are measured.
        f.screen.viewWillAppear(); // labels the segments with the names
        auto* itemList = f.find<QWidget>("itemListTab");
        auto* generate = itemList->findChild<QPushButton*>(QStringLiteral("generateButton"));
        // Pending layout work is done first, since a resize or a newly shown control moves the
        // button only when its events are handled. The result is in the screen's coordinates and
        // so compares with its width.
        const auto rightEdge = [&] {
            QCoreApplication::processEvents();
            return generate->mapTo(&f.screen, QPoint(generate->width(), 0)).x();
        };
        // Taken while the custom field segments are still hidden, as the width the page must keep
        // once they are shown.
        const int least = itemList->minimumSizeHint().width();
        // Leaves 8 pixels beside the button: with its right edge at 900 the screen becomes 908
        // wide. The edge is measured again afterwards, because the resize may move the button.
        f.screen.resize(rightEdge() + 8, 800);
        QVERIFY(rightEdge() <= f.screen.width());
        f.segment("r1_SerialOrValue", 2);
        QVERIFY(f.visible("r1_customFieldSegment"));
        // The long names must not raise the page's minimum width; if they did, the page would
        // outgrow the screen and push the button out of view.
        QCOMPARE(itemList->minimumSizeHint().width(), least);
        QVERIFY2(rightEdge() <= f.screen.width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(rightEdge()).arg(f.screen.width())));
    }

    void theOptionHandlersKeepTheControlsConsistent()
    {
        Fixture f;
        // One step: what is done, then the names of controls that must be visible and hidden after
        // it. The text goes into the failure message, as the loop alone would not tell which step
        // failed.
        struct Case {
            const char* what;
            std::function<void()> act;
            QStringList shown, hidden;
        };
        auto* twoPerPage = f.find<QCheckBox>("r2_TwoItemsPerPageCheck");
        // The steps run in this order on one screen and build on each other: "field B" relies on
        // the custom field chosen just before, and "value chosen" checks that those controls go
        // away again.
        const QList<Case> cases = {
            {"custom field chosen",
             [&] { f.segment("r1_SerialOrValue", 2); },
             {"r1_customLabel", "r1_customFieldSegment"},
             {"r1_customAggregate"}},
            {"field B", [&] { f.segment("r1_customFieldSegment", 1); }, {}, {"r1_customAggregate"}},
            {"value chosen",
             [&] { f.segment("r1_SerialOrValue", 1); },
             {},
             {"r1_customLabel", "r1_customAggregate", "r1_customFieldSegment"}},
            {"item list form",
             [&] { f.segment("r6_documentTypeCtl", 0); },
             {"heirReportItemCheck"},
             {"heirNamesPopup", "r6_heirLabel", "r6_includeItemPhoto"}},
            {"heirs and items",
             [&] { f.segment("r6_documentTypeCtl", 1); },
             {"heirNamesPopup", "r6_heirLabel", "r6_includeItemPhoto"},
             {"heirReportItemCheck"}},
            {"heirs",
             [&] { f.segment("r6_documentTypeCtl", 2); },
             {"heirNamesPopup", "r6_heirLabel"},
             {"heirReportItemCheck", "r6_includeItemPhoto"}},
        };
        for (const Case& c : cases) {
            c.act();
            for (const QString& name : c.shown)
                QVERIFY2(f.visible(name), qPrintable(QString(c.what) + ": " + name));
            for (const QString& name : c.hidden)
                QVERIFY2(!f.visible(name), qPrintable(QString(c.what) + ": " + name));
        }
        twoPerPage->setChecked(true);
        // Row 2 stands for three photos. That leaves no room for two items on a page, so the box
        // must be both unticked and disabled.
        f.find<QComboBox>("r2_NumPhotosCtl")->setCurrentIndex(2);
        QVERIFY(!twoPerPage->isEnabled() && !twoPerPage->isChecked());
        // Back at one photo the box can be used again, but the earlier tick does not return; the
        // user has to set it anew.
        f.find<QComboBox>("r2_NumPhotosCtl")->setCurrentIndex(0);
        QVERIFY(twoPerPage->isEnabled() && !twoPerPage->isChecked());
        twoPerPage->setChecked(true);
        // Appending invoices blocks the box in the same way, and taking them off frees it without
        // the old tick.
        f.find<QCheckBox>("r2_appendInvoice")->setChecked(true);
        QVERIFY(!twoPerPage->isEnabled() && !twoPerPage->isChecked());
        f.find<QCheckBox>("r2_appendInvoice")->setChecked(false);
        QVERIFY(twoPerPage->isEnabled() && !twoPerPage->isChecked());
    }

    // Back to one photo with invoices on: the box stays off, and the request never carries
    // both.
    void twoItemsAPageStaysOffWhileInvoicesAreOn()
    {
        Fixture f;
        auto* twoPerPage = f.find<QCheckBox>("r2_TwoItemsPerPageCheck");
        auto* invoices = f.find<QCheckBox>("r2_appendInvoice");
        auto* photos = f.find<QComboBox>("r2_NumPhotosCtl");
        // Invoices already block the box when the photo count goes up and back down. A photo
        // handler that looked only at its own count would free the box at the second change.
        invoices->setChecked(true);
        photos->setCurrentIndex(2);
        photos->setCurrentIndex(0);
        QVERIFY(!twoPerPage->isEnabled() && !twoPerPage->isChecked());
        ReportRequests::Comprehensive request = ReportRequests::comprehensive(f.screen);
        QVERIFY(request.appendInvoice && !request.includeTwoPerPage);
        // Invoices off frees the box again, whatever the number of photos.
        invoices->setChecked(false);
        QVERIFY(twoPerPage->isEnabled() && !twoPerPage->isChecked());
        // Even a box ticked by other means is not asked for beside invoices.
        invoices->setChecked(true);
        // setChecked() works on a disabled box too, so this reaches the state that a click cannot.
        // The request has to drop the option itself instead of relying on the handlers.
        twoPerPage->setChecked(true);
        request = ReportRequests::comprehensive(f.screen);
        QVERIFY(request.appendInvoice && !request.includeTwoPerPage);
    }

    void theOtherReportsReadTheirControls()
    {
        Fixture f;
        const auto check = [&f](const char* name, bool on) {
            f.find<QCheckBox>(name)->setChecked(on);
        };
        auto* photos = f.find<QComboBox>("r2_NumPhotosCtl");
        photos->setCurrentIndex(2);
        QCOMPARE(ReportRequests::comprehensive(f.screen).numOfPhotos, 3);
        // The number of photos is the row plus one: row 2 gives 3, and -1, which is no row at all,
        // gives 0.
        photos->setCurrentIndex(-1);
        QCOMPARE(ReportRequests::comprehensive(f.screen).numOfPhotos, 0);

        // Segment 1 makes the item list descending, yet the warranty request comes out ascending,
        // so the two do not share one reading of this control.
        f.segment("r1_AscendingCtl", 1);
        QVERIFY(ReportRequests::warranty(f.screen).options.isAscending);
        QVERIFY(!ReportRequests::loans(f.screen).options.isAscending);

        check("r6_includeItemPhoto", true);
        // The heirs form has no item list, and so no photos: the photo box ticked above must be
        // ignored there and count again once the form with heirs and items is chosen.
        f.segment("r6_documentTypeCtl", 2);
        ReportRequests::Estate estate = ReportRequests::estate(f.screen);
        QVERIFY(!estate.addInventoryItemList && !estate.showItemPhoto);
        QCOMPARE(estate.head.subTitle, "Estate Report - Heirs");
        f.segment("r6_documentTypeCtl", 1);
        estate = ReportRequests::estate(f.screen);
        QVERIFY(estate.addInventoryItemList && estate.showItemPhoto);
        f.segment("r6_documentTypeCtl", 0);
        check("r1_ValueCheck", true);
        check("heirReportItemCheck", true);
        estate = ReportRequests::estate(f.screen);
        const EstateListReport::Options& list = estate.itemList;
        // The estate's list does not take over the item list's settings: it stays ascending
        // although r1_AscendingCtl is at 1, and has no total although r1_ValueCheck is ticked.
        QCOMPARE(list.firstSortBy, 0);
        QVERIFY(list.isAscending && list.includeLocation && list.includeRoom && list.includeSN);
        QVERIFY(!list.includeTotalValue && list.includeAll);
        QCOMPARE(estate.head.subTitle, "Estate Report - Item List");

        // Segment 1 turns the insurance report into the claims report, which also puts its period
        // into the subtitle.
        f.segment("R8_typeCtl", 1);
        const ReportRequests::Insurance claims = ReportRequests::insurance(f.screen);
        QVERIFY(!claims.isInsurance);
        QCOMPARE(claims.head.subTitle,
                 "Claims Report:   " + ReportDates::mediumDate(claims.dateFrom.date()) + " - " +
                     ReportDates::mediumDate(claims.dateTo.date()));
        QCOMPARE(claims.dateFrom, f.screen.date(Screen::From));

        check("onlyOverdueItemsBtn", true);
        const ReportRequests::Loans loans = ReportRequests::loans(f.screen);
        QVERIFY(loans.options.onlyOverdue);
        QCOMPARE(loans.head.subTitle, "Loaned Items - overdue");
    }

    // Each photo-page segment's label must name what its number means to the photo report.
    void thePhotoPageSegmentsGiveWhatTheirLabelsSay_data()
    {
        // A row sets one control and leaves the other two at their first choice, whose number is 0
        // in these columns. Low quality, for example, expects 0, 2 and 0.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("documentType");
        QTest::addColumn<int>("photoQuality");
        QTest::addColumn<int>("groupBy");
        QTest::newRow("all kinds") << "r5_documentTypeCtl"
                                   << "All" << 0 << 0 << 0;
        QTest::newRow("photos") << "r5_documentTypeCtl"
                                << "Photos" << 1 << 0 << 0;
        QTest::newRow("documents") << "r5_documentTypeCtl"
                                   << "Documents" << 2 << 0 << 0;
        QTest::newRow("receipts") << "r5_documentTypeCtl"
                                  << "Receipts" << 3 << 0 << 0;
        QTest::newRow("main photos") << "r5_documentTypeCtl"
                                     << "Main Photos" << 4 << 0 << 0;
        QTest::newRow("high quality") << "r5_photoQuality"
                                      << "High" << 0 << 0 << 0;
        QTest::newRow("low quality") << "r5_photoQuality"
                                     << "Low" << 0 << 2 << 0;
        QTest::newRow("by room") << "r5_groupBy"
                                 << "Room" << 0 << 0 << 0;
        QTest::newRow("by collection") << "r5_groupBy"
                                       << "Collection" << 0 << 0 << 1;
    }

    void thePhotoPageSegmentsGiveWhatTheirLabelsSay()
    {
        QFETCH(QString, control);
        QFETCH(QString, label);
        Fixture f;
        auto* segments = f.find<SegmentedControl>(control);
        // Looks the segment up by its label, so the test ties the words the user reads to the
        // number sent. Segments in another order still pass as long as each label keeps its
        // meaning. The -1 marks a label that was not found.
        int chosen = -1;
        for (int i = 0; i < segments->segmentCount(); ++i)
            if (segments->labelForSegment(i) == label)
                chosen = i;
        QVERIFY2(chosen >= 0, qPrintable(label));
        f.segment(control, chosen);
        const ReportRequests::Photo photo = ReportRequests::photo(f.screen);
        // The request holds typed values, so they are cast to int to compare with the numbers in
        // the row.
        QTEST(int(photo.documentType), "documentType");
        QTEST(int(photo.photoQuality), "photoQuality");
        QTEST(int(photo.groupBy), "groupBy");
    }

    void thePackingRequestNamesItsList()
    {
        Fixture f;
        f.store.add(&QNP_Model::packing, "P1", "Trip");
        // The packing list was added after the screen was shown, so the popups are filled again
        // before a row is chosen.
        f.screen.setFilters();
        // Row 0 is already the first packing list here, unlike in the filter popups, where it
        // means no filter.
        f.choose("packingListsPopup", 0);
        // Segment 2 asks for neither weight nor value; segment 0, used further down, asks for the
        // weight.
        f.segment("packingSegment", 2);
        ReportRequests::Packing packing = ReportRequests::packing(f.screen);
        QVERIFY(!packing.options.includeWeight && !packing.options.includeValue);
        QCOMPARE(packing.head.mainTitle, "Packing List Report");
        QCOMPARE(packing.head.subTitle, "Trip");
        QCOMPARE(packing.options.filterByPackingID, std::optional<QString>("P1"));
        f.segment("packingSegment", 0);
        QVERIFY(ReportRequests::packing(f.screen).options.includeWeight);
        // With the list gone from the store, the chosen ID stays in the request, but the name is
        // looked up when the request is made and comes out empty.
        f.store.model().packing->clear();
        packing = ReportRequests::packing(f.screen);
        QCOMPARE(packing.head.subTitle, QString());
        QCOMPARE(packing.options.filterByPackingID, std::optional<QString>("P1"));
    }

    void theItemListIsGeneratedFromTheScreenAndShown()
    {
        Fixture f;
        f.store.item("A", "Armchair")->locationID = "L1";
        f.store.item("B", "Bench");
        // Only the armchair is at this location, so the bench is filtered out of the report.
        f.choose("locNamesPopup", 1);
        auto* generate = f.find<QWidget>("itemListTab")->findChild<QPushButton*>("generateButton");
        QVERIFY(generate->isEnabled());
        generate->click();
        // The report is made while the event loop runs. QTRY_VERIFY keeps handling events until
        // the condition holds or its time is up; a plain check would come too early.
        QTRY_VERIFY(!f.screen.isGenerating());
        QCOMPARE(f.screen.filterIDs().location, std::optional<QString>("L1"));
        QVERIFY(QFileInfo::exists(ReportKinds::filePath(1)));
        // The count belongs to this set-up: the Letter paper set by the fixture and the one item
        // the filter leaves.
        QCOMPARE(f.screen.pdfViewer()->document()->pageCount(), 2);
        QVERIFY(f.screen.pdfViewer()->document()->getAllText(0).text().contains("Location: Attic"));
    }

    // A report's saved copy and its PDF title are its own name in the user's language; the
    // insurance report made of claims is named as the claims report.
    void reportsAreNamedAsThemselvesInGerman_data()
    {
        QTest::addColumn<int>("reportID");
        QTest::addColumn<bool>("claims");
        QTest::addColumn<QString>("saveName");
        QTest::addColumn<QString>("title");
        QTest::newRow("item list") << 1 << false << "Stowbook_Gegenstandsliste.pdf"
                                   << "Stowbook-Gegenstandsliste";
        QTest::newRow("packing list") << 9 << false << "Stowbook_Packliste.pdf"
                                      << "Packlistenbericht";
        QTest::newRow("insurance") << 7 << false << "Stowbook_Versicherungsbericht.pdf"
                                   << "Stowbook-Versicherungsbericht";
        QTest::newRow("claims") << 7 << true << "Stowbook_Schadensbericht.pdf"
                                << "Stowbook-Schadensbericht";
        // The claims flag matters only for report 7; for the packing list, report 9, it must
        // change neither the file name nor the title.
        QTest::newRow("claims only of the insurance report")
            << 9 << true << "Stowbook_Packliste.pdf"
            << "Packlistenbericht";
    }
    void reportsAreNamedAsThemselvesInGerman()
    {
        QFETCH(int, reportID);
        QFETCH(bool, claims);
        QFETCH(QString, saveName);
        QFETCH(QString, title);
        GermanTranslation german;
        // Fails here if the translation is missing, instead of as a puzzling difference in the
        // names below.
        QVERIFY(german.installed());
        QCOMPARE(ReportKinds::proposedSaveName(reportID, claims), saveName);
        QCOMPARE(ReportKinds::jobTitle(reportID, claims), title);
    }

    // The screen makes the claims report under the claims report's title, and the policies'
    // report under the insurance report's.
    void theClaimsReportIsTitledAsItself()
    {
        Fixture f;
        f.store.item("A", "Television");
        auto claim = f.store.add(&QNP_Model::claims, "C1");
        claim->itemID = "A";
        claim->title = "Burglary";
        claim->date = QDateTime::currentDateTime();
        f.screen.reportChanged(7);
        // Returns once the button is clicked, not when the report is done, so the caller waits.
        // That wait works only if the screen counts as generating by the time click() returns.
        const auto titleMade = [&f](int type) {
            f.segment("R8_typeCtl", type);
            f.find<QWidget>("customTab")->findChild<QPushButton*>("generateButton")->click();
        };
        titleMade(1);
        QTRY_VERIFY(!f.screen.isGenerating());
        QPdfDocument* shown = f.screen.pdfViewer()->document();
        QCOMPARE(shown->metaData(QPdfDocument::MetaDataField::Title).toString(),
                 QStringLiteral("Stowbook Claims Report"));
        titleMade(0);
        QTRY_VERIFY(!f.screen.isGenerating());
        // The document is asked for again, since the viewer may hold another one after the second
        // report.
        shown = f.screen.pdfViewer()->document();
        QCOMPARE(shown->metaData(QPdfDocument::MetaDataField::Title).toString(),
                 QStringLiteral("Stowbook Insurance Report"));
    }

    // A tag chosen for the item list stays that report's: the packing list made next neither
    // applies nor names it, and the item list shows it again when chosen again.
    void aFilterStaysWithTheReportItWasChosenFor()
    {
        Fixture f;
        // The armchair alone has the tag, while the packing list holds both items. The bench
        // therefore shows whether the tag filter was applied: missing from the item list, present
        // in the packing list.
        f.store.item("A", "Armchair")->tags = makeIdList({"T1"});
        f.store.item("B", "Bench");
        f.store.add(&QNP_Model::packing, "P1", "Move")->itemList = makeIdList({"A", "B"});
        // Joins the text of the pages and turns line breaks and runs of spaces into single spaces,
        // so a search for "Tag: Art" does not depend on how the PDF breaks lines. The added space
        // keeps words of two pages apart.
        const auto shownText = [&f] {
            QString text;
            QPdfDocument* document = f.screen.pdfViewer()->document();
            for (int page = 0; page < document->pageCount(); ++page)
                text += document->getAllText(page).text().simplified() + ' ';
            return text;
        };
        const auto generate = [&f](const QString& tab) {
            f.find<QWidget>(tab)->findChild<QPushButton*>("generateButton")->click();
        };
        f.screen.reportChanged(1);
        f.choose("tagNamesPopup", 1);
        generate("itemListTab");
        QTRY_VERIFY(!f.screen.isGenerating());
        const QString items = shownText();
        QVERIFY2(items.contains("Tag: Art") && !items.contains("Bench"), qPrintable(items));

        f.screen.reportChanged(9);
        // Changing to the packing list must put the popup back to no filter, or the user would see
        // a tag that this report does not use.
        QCOMPARE(f.find<QComboBox>("tagNamesPopup")->currentIndex(), 0);
        generate("packingListTab");
        QTRY_VERIFY(!f.screen.isGenerating());
        const QString packing = shownText();
        // Both halves are needed: the bench proves that the tag did not filter the items, the
        // missing "Tag:" that the heading does not name it.
        QVERIFY2(packing.contains("Bench") && !packing.contains("Tag:"), qPrintable(packing));

        f.screen.reportChanged(1);
        // The tag has to return both in the popup and in filterIDs(); if only one did, the screen
        // would show one filter and the report use another.
        QCOMPARE(f.find<QComboBox>("tagNamesPopup")->currentText(), QStringLiteral("Art"));
        QCOMPARE(f.screen.filterIDs().tag, std::optional<QString>("T1"));
    }
};

QTEST_MAIN(TestReportRequests)
#include "tst_reportrequests.moc"
