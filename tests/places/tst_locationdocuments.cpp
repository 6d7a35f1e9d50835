#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/DocumentTesting.h"
#include "support/ui/ScriptedDialogs.h"

#include "media/editors/CameraCaptureVC.h"
#include "media/editors/DocumentDetailArea.h"
#include "media/editors/ImageBrowserVC.h"
#include "media/editors/RBLAskDeleteDocumentViewController.h"
#include "places/LocationDocumentsTab.h"
#include "places/LocationsViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "ui/cells/QNDocCellView.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/AGClickableImageLocView.h"
#include "ui/common/AGClickableImageView.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/RBLAskDeleteFileViewController.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

using namespace DocumentTesting;

namespace {

using Document = QNP_InventoryDocument;
using File = DocumentDetailArea::FileButton;

// Locations A (ID "A", main document "L2") and b ("B"); A holds L1 "beta", L2 "Alpha" and L3
// "gamma" with files and thumbnails in the inventory folder, b holds L4. The screen is shown and
// its first location, A, selected.
struct Screen {
    // Members are destroyed in reverse order, so the screen goes first, while the store and the
    // folder it works on still exist.
    TempInventory home;
    StoreFixture store;
    std::unique_ptr<LocationsViewController> screen;

    Screen()
    {
        // Keeps dates and other locale-dependent text the same on every machine. The default
        // applies to the whole process.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Popovers then open and close without an animation to wait for.
        Popover::setAnimationDuration(0);
        store.add(&QNP_Model::locationsArray, "A", "Attic")->PrimaryDocumentID = "L2";
        store.add(&QNP_Model::locationsArray, "B", "b");
        // The days deliberately disagree with the names: by date the order is Alpha, gamma, beta,
        // by name Alpha, beta, gamma, so a wrong sort key shows. Before show() the indexes 0, 1
        // and 2 are beta, Alpha and gamma.
        document("L1", "A", "beta", 3);
        document("L2", "A", "Alpha", 1);
        document("L3", "A", "gamma", 2);
        document("L4", "B", "other", 4);
    }
    // Adds a record and writes both files it names, since previews, removal and deletion work on
    // real files.
    std::shared_ptr<Document> document(const QString& id, const QString& location,
                                       const QString& name, int day)
    {
        auto d = store.locationDocument(id, location, id + ".png", id + "_t.jpg");
        d->name = name;
        d->dateAdded = QDateTime(QDate(2024, 1, day), QTime(12, 0));
        picture(id + ".png", {60, 40});
        picture(id + "_t.jpg", {30, 20});
        return d;
    }
    static void picture(const QString& name, const QSize& size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The format is given explicitly, so PNG data is written whatever the suffix says, and
        // names ending in jpg or heic need no encoder of their own.
        image.save(StoreFixture::filePath(name), "PNG");
    }
    // Builds the screen and waits in the order in which it fills: location, document, preview. A
    // wait that runs out only warns, and the test's own checks then fail.
    LocationDocumentsTab& show()
    {
        // A second call replaces the screen, so references to the earlier screen or its tab must
        // not be used afterwards.
        screen = std::make_unique<LocationsViewController>();
        screen->resize(1300, 800);
        screen->show();
        if (!QTest::qWaitFor([this] { return screen->getSelectedLocationObject() != nullptr; }))
            qWarning("no location was selected");
        // An empty list also ends the wait, because a location without documents has nothing to
        // select.
        const bool listed = QTest::qWaitFor([this] {
            return tab().documentListTable()->selectionModel()->hasSelection() ||
                   tab().documentIncSearchResultArray().isEmpty();
        });
        if (!listed)
            qWarning("no document was selected");
        // The selected document's preview is made on a worker.
        if (!QTest::qWaitFor([this] { return !tab().details()->isLoadingPreview(); }))
            qWarning("the preview never came");
        return tab();
    }
    // Valid only after show(), since there is no screen before it.
    LocationDocumentsTab& tab() const { return *screen->documentsTab(); }
    // The names in the order shown, taken from the tab's filtered list and not from the store.
    QStringList names() const
    {
        QStringList out;
        for (const auto& d : tab().documentIncSearchResultArray())
            out << d->name.value_or(QString());
        return out;
    }
    // Selects through the selection model, as a click would, and replaces the earlier selection
    // with the whole row.
    void selectDocument(int row) const
    {
        auto* table = tab().documentListTable();
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect |
                                            QItemSelectionModel::Rows);
    }
    // An empty string stands for no selection, so a failed comparison prints a readable value.
    QString selectedName() const
    {
        const auto d = tab().selectedDocumentRecord();
        return d ? d->name.value_or(QString()) : QString();
    }
    // Returns a copy of the cell the delegate fills for the row. The cast is unchecked and holds
    // only while the table uses this delegate type.
    QNDocCellView cell(int row) const
    {
        auto* table = tab().documentListTable();
        auto* cells = static_cast<RecordCellDelegate<QNDocCellView>*>(table->itemDelegate());
        return *cells->cellFor(table->model()->index(row, 0));
    }
    QAbstractButton* button(File which) const { return tab().details()->button(which); }
    // Counts writes of the data file alone, so copied pictures and thumbnails do not count as
    // saves.
    int dataFileSaves(const WriteSeam& seam) const
    {
        return int(seam.writtenPaths().count(home.dataFile()));
    }
    // A save is taken as finished when no progress display is left below the screen. Without a
    // save it returns at once, which the cancelled cases rely on.
    void waitForSave() const { QTRY_VERIFY(!screen->findChild<ProgressHud*>()); }
    // Reads the store directly, independent of what the tab lists. A location document keeps its
    // location's ID in itemID.
    QList<std::shared_ptr<Document>> documentsOf(const QString& location) const
    {
        QList<std::shared_ptr<Document>> out;
        for (const auto& d : std::as_const(*store.model().locdocs))
            if (d->itemID == location)
                out << d;
        return out;
    }
};

// Catches what would go to the desktop's default application.
struct OpenedUrls : QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
    // The handler is called by the slot's name, so open has to remain a slot with this name and a
    // QUrl argument.
    OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // Gives file links back to the desktop once the test is over.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class TestLocationDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Set before any screen exists, so that a camera sheet opened later gets the still camera
        // and needs no hardware.
        CaptureSession::setFactory([] { return std::make_unique<StillCamera>(); });
    }

    // ---- Rows and selection ------------------------------------------------------------------

    void aLocationWithoutDocumentsShowsNothingToActOn()
    {
        Screen screen;
        // Cleared before show(), so the tab starts out with an empty list.
        screen.store.model().locdocs->clear();
        LocationDocumentsTab& tab = screen.show();
        QCOMPARE(tab.documentListTable()->model()->rowCount(), 0);
        // isHidden() tells whether the label itself was hidden, whatever the state of its parents.
        QVERIFY(!tab.details()->findChild<QLabel*>("quickLookLabel")->isHidden());
        QVERIFY(!tab.editButtonD()->isEnabled());
        QVERIFY(!tab.deleteButtonD()->isEnabled());
        // Adding needs just a location, not a document, so it stays possible.
        QVERIFY(tab.addButtonD()->isEnabled());
        for (File which : {File::ImageEdit, File::ReplaceFromFile, File::ReplaceFromCamera,
                           File::RevealInFinder, File::OpenExternal, File::ImageDelete})
            QVERIFY(!screen.button(which)->isEnabled());
    }

    // On the very first run: descending by name, and NO is stored under the direction key.
    void theFirstRunSortsDescendingAndTheChoicesLast()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        // Comparing with QVariant(false) tells a stored NO from a missing key, which would give an
        // invalid QVariant.
        QCOMPARE(UserDefaults::value("LocationsViewController_locDocumentsSortOrderKey"),
                 QVariant(false));
        QCOMPARE(screen.names(), QStringList({"gamma", "beta", "Alpha"}));
        QCOMPARE(tab.documentSortOrderButton()->toolTip(), QStringLiteral("Sort by name"));
        // The store's array is in the shown order.
        QCOMPARE(*screen.store.model().locdocs->first()->name, QStringLiteral("other"));
        // The second entry sorts by date and keeps the descending direction: days 3, 2, 1 are
        // beta, gamma, Alpha.
        tab.documentSortByDateMenuHandler(tab.documentSortMenu()->actions().at(1));
        QCOMPARE(screen.names(), QStringList({"beta", "gamma", "Alpha"}));
        // Reverses the direction and keeps the date as the key, giving days 1, 2, 3.
        tab.documentSortOrderChangeHandler();
        QCOMPARE(screen.names(), QStringList({"Alpha", "gamma", "beta"}));
        QCOMPARE(tab.documentSortOrderButton()->toolTip(),
                 QStringLiteral("Sort by 'document added' date"));
        // A second screen over the same defaults stands for a restart.
        LocationDocumentsTab& again = screen.show();
        // 1 stands for the date, matching the index of the checked menu entry.
        QCOMPARE(UserDefaults::value("sortLocDocumentBy").toInt(), 1);
        QVERIFY(again.documentSortOrderAscending());
        const QList<QAction*> entries = again.documentSortMenu()->actions();
        QVERIFY(!entries.at(0)->isChecked());
        QVERIFY(entries.at(1)->isChecked());
        // Going back to names keeps the ascending direction and moves the check mark, so exactly
        // one of the two entries is checked.
        again.documentSortByNameMenuHandler(entries.at(0));
        QVERIFY(entries.at(0)->isChecked());
        QVERIFY(!entries.at(1)->isChecked());
        QCOMPARE(screen.names(), QStringList({"Alpha", "beta", "gamma"}));
        // The choices stored here must not outlive the test, because others start from the
        // first-run order.
        UserDefaults::removeObjectForKey("sortLocDocumentBy");
        UserDefaults::removeObjectForKey("LocationsViewController_locDocumentsSortOrderKey");
    }

    void theSelectionSurvivesAReSortAndFollowsTheLocation()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        // None was selected: the first one.
        QCOMPARE(screen.selectedName(), QStringLiteral("gamma"));
        // beta is the middle of three rows and stays at index 1 when the order is reversed, so the
        // name is checked as well as the row.
        screen.selectDocument(1);
        QCOMPARE(screen.selectedName(), QStringLiteral("beta"));
        tab.documentSortOrderChangeHandler();
        QTRY_COMPARE(tab.documentListTable()->selectionModel()->selectedRows().value(0).row(), 1);
        QCOMPARE(screen.selectedName(), QStringLiteral("beta"));
        // After the reversal row 0 is Alpha, which confirms that the order really changed.
        screen.selectDocument(0);
        QCOMPARE(screen.selectedName(), QStringLiteral("Alpha"));
        // Another location: its own first document, A's is forgotten.
        auto* locations = screen.screen->tableViewLOCATION();
        // Row 1 is location b, which holds the single document "other".
        locations->selectionModel()->select(locations->model()->index(1, 0),
                                            QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
        QTRY_COMPARE(screen.selectedName(), QStringLiteral("other"));
        QCOMPARE(screen.names(), QStringList({"other"}));
    }

    void cellsShowTheTypeTheStarAndAnAddedDate()
    {
        Screen screen;
        // These indexes are beta, Alpha and gamma, as inserted. They have to be used before show()
        // sorts the array.
        screen.store.model().locdocs->at(0)->type = 5;
        screen.store.model().locdocs->at(1)->type = 1;
        screen.store.model().locdocs->at(2)->dateAdded.reset();
        LocationDocumentsTab& tab = screen.show();
        // Finds rows by name, so the checks do not depend on the sort order.
        const auto rowOf = [&](const char* name) {
            return int(screen.names().indexOf(QLatin1String(name)));
        };
        // Type 5 gives an empty text, whereas type 1 reads "document".
        QCOMPARE(screen.cell(rowOf("beta")).typeField.text, QString());
        QCOMPARE(screen.cell(rowOf("Alpha")).typeField.text, QStringLiteral("document"));
        // The star goes to the document whose ID is the location's PrimaryDocumentID, here L2,
        // Alpha.
        QVERIFY(!screen.cell(rowOf("Alpha")).primaryDocStar.hidden);
        QVERIFY(screen.cell(rowOf("beta")).primaryDocStar.hidden);
        const auto undated = tab.documentIncSearchResultArray().at(rowOf("gamma"));
        // Showing the list fills a missing date in the record itself, with today, and not just in
        // the cell.
        QVERIFY(undated->dateAdded);
        QCOMPARE(undated->dateAdded->date(), QDate::currentDate());
        QVERIFY(!screen.cell(rowOf("gamma")).dateField.text.isEmpty());
    }

    // The capital JPG is editable, so case does not matter there, while the longer jpeg is not
    // editable.
    void theEditButtonFollowsTheExtension_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("editable");
        QTest::newRow("jpeg") << "jpeg" << false;
        QTest::newRow("JPG") << "JPG" << true;
        QTest::newRow("png") << "png" << true;
        QTest::newRow("heic") << "heic" << true;
    }
    void theEditButtonFollowsTheExtension()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, editable);
        Screen screen;
        // Index 2 is gamma, which is selected first in the descending order, so the changed path
        // is the one previewed.
        const auto d = screen.store.model().locdocs->at(2);
        Screen::picture("L3." + suffix, {80, 60});
        d->path = StoreFixture::filePath("L3." + suffix);
        LocationDocumentsTab& tab = screen.show();
        QCOMPARE(screen.selectedName(), QStringLiteral("gamma"));
        // Makes sure the picture was loaded, so that a hidden edit button is due to the extension.
        QVERIFY(!tab.details()->documentPreview()->image().isNull());
        QCOMPARE(!screen.button(File::ImageEdit)->isHidden(), editable);
        // Opening in another application does not depend on the extension.
        QVERIFY(screen.button(File::OpenExternal)->isEnabled());
    }

    // A 1-point light grey line with corners of radius 5 frames the preview, with or without a
    // picture in it.
    void thePreviewHasALightGreyRoundedFrame()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        // The frame belongs to the derived view class, so the preview must really be one.
        auto* preview = qobject_cast<AGClickableImageLocView*>(tab.details()->documentPreview());
        QVERIFY(preview);
        QCOMPARE(preview->borderColor(), QColor::fromRgbF(0.9f, 0.9f, 0.9f));
        QCOMPARE(preview->borderWidth(), 1.0);
        QCOMPARE(preview->cornerRadius(), 5.0);
        QVERIFY(!preview->image().isNull());
        // The picture is present in the first round and removed in the second, so the order of the
        // two values matters.
        for (bool withPicture : {true, false}) {
            if (!withPicture)
                preview->setImage({});
            const QImage drawn = preview->grab().toImage();
            // The middle of the top edge lies on the line and well away from the rounded corners.
            const QColor edge = drawn.pixelColor(drawn.width() / 2, 0);
            // 0.9 of 255 is 229.5, which is stored as 230.
            QCOMPARE(edge.red(), 230);
            QCOMPARE(edge.green(), 230);
            QCOMPARE(edge.blue(), 230);
        }
    }

    // ---- Drops -------------------------------------------------------------------------------

    void threeDroppedFilesArePhotosNamedAfterTheLocation()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        const QStringList sources{sourcePicture(screen.home, "a.png", {600, 400}),
                                  sourcePicture(screen.home, "b.png", {200, 100}),
                                  sourcePicture(screen.home, "c.png")};
        // Installed after show(), so the count at the end belongs to the drop.
        WriteSeam seam;
        std::unique_ptr<QMimeData> mime(filesMime(sources));
        QVERIFY(tab.acceptDrop(tab.documentListTable(), mime.get()));
        screen.waitForSave();
        // The three documents A already had and the three dropped ones.
        QCOMPARE(screen.documentsOf("A").size(), 6);
        QList<QSize> thumbnails;
        for (const auto& d : screen.documentsOf("A")) {
            // The dropped documents are recognised by the location's name, which none of the
            // earlier ones bears.
            if (d->name != QStringLiteral("Attic"))
                continue;
            QCOMPARE(d->type, 0.0);
            QVERIFY(QFileInfo(*d->path).isFile());
            thumbnails << QImage(*d->thumbnail).size();
        }
        QCOMPARE(thumbnails.size(), 3);
        // Within 229 x 280; a small one keeps its proportions.
        for (const QSize& size : std::as_const(thumbnails))
            QVERIFY(size.width() <= 229 && size.height() <= 280 && !size.isEmpty());
        // Index 1 is b.png, as the files are added in the order dropped. Its 200 x 100 must still
        // be twice as wide as high.
        QCOMPARE(thumbnails[1].width(), 2 * thumbnails[1].height());
        // Three files lead to one save, not one each.
        QCOMPARE(screen.dataFileSaves(seam), 1);
        // The location already has a main document, and a drop does not replace it.
        QCOMPARE(*QNData::shared()->appData()->locationsArray->at(0)->PrimaryDocumentID,
                 QStringLiteral("L2"));
        QCOMPARE(tab.documentListTable()->model()->rowCount(), 6);
    }

    void aFolderAmongTheFilesIsSkippedAndNamed()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        const QString picture = sourcePicture(screen.home, "a.png");
        const QString folder = QFileInfo(picture).path() + "/albums";
        QDir().mkpath(folder);
        ScriptedDialogs dialogs;
        // The folder comes first, so the picture is added only if the import goes on after
        // skipping it.
        std::unique_ptr<QMimeData> mime(filesMime({folder, picture}));
        QVERIFY(tab.acceptDrop(tab.documentListTable(), mime.get()));
        screen.waitForSave();
        // Three earlier documents and the one picture; the folder leaves no record behind.
        QCOMPARE(screen.documentsOf("A").size(), 4);
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests().first().informativeText.contains("albums"));
    }

    void aDropWithoutALocationIsRefused()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        // Without a selected location a dropped file would have no owner, so the drop is refused
        // before any record is made.
        screen.screen->tableViewLOCATION()->clearSelection();
        std::unique_ptr<QMimeData> mime(filesMime({sourcePicture(screen.home, "a.png")}));
        QVERIFY(!tab.acceptDrop(tab.documentListTable(), mime.get()));
        QVERIFY(!tab.acceptDrop(screen.screen->tableViewITEMS(), mime.get()));
        // All four records of both locations, so nothing was added elsewhere either.
        QCOMPARE(screen.store.model().locdocs->size(), 4);
    }

    // ---- The file ----------------------------------------------------------------------------

    void removingTheFileKeepsTheRecord_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("confirmed") << true << false;
        QTest::newRow("cancelled") << false << true;
        // Closing the popover without pressing a button must have the same effect as Cancel.
        QTest::newRow("dismissed") << false << false;
    }
    void removingTheFileKeepsTheRecord()
    {
        QFETCH(bool, confirmed);
        QFETCH(bool, cancelled);
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        const auto d = tab.selectedDocumentRecord();
        // Copied beforehand, because a confirmed removal clears the record's path.
        const QString file = *d->path;
        WriteSeam seam;
        tab.retakeMenuDeleteCommand();
        // The command merely asks; the file is removed by the popover's OK button.
        QVERIFY(tab.RBLAskDeleteFilePopover()->isShown());
        if (confirmed)
            tab.askDeleteFile()->okButtonClick();
        else if (cancelled)
            tab.askDeleteFile()->cancelButtonClick();
        else
            tab.RBLAskDeleteFilePopover()->close();
        QTRY_VERIFY(!tab.RBLAskDeleteFilePopover()->isShown());
        screen.waitForSave();
        QCOMPARE(QFileInfo::exists(file), !confirmed);
        // Path and thumbnail are cleared together, while the record remains in the list.
        QCOMPARE(d->path.has_value(), !confirmed);
        QCOMPARE(d->thumbnail.has_value(), !confirmed);
        QCOMPARE(screen.documentsOf("A").size(), 3);
        // Backing out must not write the data file at all.
        QCOMPARE(screen.dataFileSaves(seam), confirmed ? 1 : 0);
    }

    // A record naming a file outside the folder: neither removing the file nor deleting the
    // document touches it, and nothing is opened.
    void aFileOutsideTheFolderIsLeftAlone()
    {
        Screen screen;
        const QString outside = sourcePicture(screen.home, "outside.png");
        // Still the insertion order, so index 2 is gamma; its path is changed before the tab reads
        // it.
        const auto gamma = screen.store.model().locdocs->at(2);
        gamma->path = outside;
        LocationDocumentsTab& tab = screen.show();
        QCOMPARE(screen.selectedName(), QStringLiteral("gamma"));
        OpenedUrls opened;
        ScriptedDialogs dialogs;
        // The menu and the double click are separate ways to open a file, and both must refuse
        // this one.
        tab.openDocumentMenuHandler();
        tab.imageDoubleClick();
        QVERIFY(opened.urls.isEmpty());
        tab.retakeMenuDeleteCommand();
        tab.askDeleteFile()->okButtonClick();
        // The record lets go of its path although the file itself stays where it is.
        QTRY_VERIFY(!gamma->path);
        screen.waitForSave();
        QVERIFY(QFileInfo::exists(outside));
        // The removal cleared the path, so it is set again to let the deletion meet an outside
        // file as well.
        gamma->path = outside;
        // The refresh after the file's removal may put the rows in another order; the user
        // picks the document again.
        screen.selectDocument(int(screen.names().indexOf(QStringLiteral("gamma"))));
        QCOMPARE(screen.selectedName(), QStringLiteral("gamma"));
        tab.deleteDOCHandler(tab.deleteButtonD());
        tab.askDeleteDocument()->okButtonClick();
        // gamma's record is gone from the three, and its file is still there.
        QTRY_COMPARE(screen.documentsOf("A").size(), 2);
        screen.waitForSave();
        QVERIFY(QFileInfo::exists(outside));
        QCOMPARE(screen.documentsOf("A").size(), 2);
    }

    void anInsideFileIsOpened()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        OpenedUrls opened;
        // gamma is selected first, so its file L3.png, inside the inventory folder, is the one
        // expected.
        tab.openDocumentMenuHandler();
        QCOMPARE(opened.urls.size(), 1);
        QCOMPARE(QFileInfo(opened.urls.first().toLocalFile()).fileName(), QStringLiteral("L3.png"));
    }

    // ---- Delete and the sheet ----------------------------------------------------------------

    void deletingTheMainDocumentLeavesItsReference()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        // In the descending order gamma, beta, Alpha the main document is in row 2.
        screen.selectDocument(2);
        QCOMPARE(screen.selectedName(), QStringLiteral("Alpha"));
        const QString file = StoreFixture::filePath("L2.png");
        const QString thumbnail = StoreFixture::filePath("L2_t.jpg");
        WriteSeam seam;
        tab.deleteDOCHandler(tab.deleteButtonD());
        QVERIFY(tab.RBLAskDeleteDocumentPopover()->isShown());
        tab.askDeleteDocument()->okButtonClick();
        screen.waitForSave();
        QCOMPARE(screen.names(), QStringList({"gamma", "beta"}));
        // Unlike removing the file, deleting the document takes the record, the file and the
        // thumbnail.
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!QFileInfo::exists(thumbnail));
        // The location goes on naming L2 although no such document exists, and no other document
        // is promoted in its place.
        QCOMPARE(*QNData::shared()->appData()->locationsArray->at(0)->PrimaryDocumentID,
                 QStringLiteral("L2"));
        // Neither remaining document has the ID L2, so no row shows a star.
        for (int row = 0; row < 2; ++row)
            QVERIFY(screen.cell(row).primaryDocStar.hidden);
        QCOMPARE(screen.dataFileSaves(seam), 1);
    }

    void aFailedDeleteSaveAlertsAndTakesTheDeletionBack()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        ScriptedDialogs dialogs;
        WriteSeam seam;
        // Set after show(), so the write that fails is the one made for the deletion.
        seam.failWith("disk full");
        // The handler also works without a sender.
        tab.deleteDOCHandler(nullptr);
        tab.askDeleteDocument()->okButtonClick();
        screen.waitForSave();
        QTRY_COMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests().first().text.startsWith("ERROR: "));
        // The record is back, so what is in memory again agrees with the data that could not be
        // rewritten.
        QCOMPARE(screen.documentsOf("A").size(), 3);
    }

    void anotherScreensConfirmationIsIgnored()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        tab.deleteDOCHandler(tab.deleteButtonD());
        // The notification reaches every observer. An open question in this tab is no consent;
        // only its own OK button is.
        NotificationCenter::defaultCenter()->post(NotificationNames::LocDocDelete);
        QCOMPARE(screen.documentsOf("A").size(), 3);
    }

    void addTogglesTheSheetAndASavedDocumentClosesIt()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        tab.addDOCFileMenuHandler();
        // QPointer turns null when the popover is deleted, so the waits below accept both a closed
        // and a destroyed sheet.
        QPointer<Popover> sheet = tab.RBLImportMediaPopover();
        QVERIFY(sheet && sheet->isShown());
        auto* browser = qobject_cast<ImageBrowserVC*>(sheet->contentWidget());
        QVERIFY(browser->isLocationDocument());
        // The same command closes the sheet when it is already open.
        tab.addDOCFileMenuHandler();
        QTRY_VERIFY(!sheet || !sheet->isShown());
        tab.editDOCHandler(tab.editButtonD());
        sheet = tab.RBLImportMediaPopover();
        // Editing opens the same kind of sheet, but bound to the selected record.
        QCOMPARE(qobject_cast<ImageBrowserVC*>(sheet->contentWidget())->documentRecord(),
                 tab.selectedDocumentRecord());
        // The sheet closes on the save notification, without being asked to by the handler that
        // opened it.
        NotificationCenter::defaultCenter()->post(NotificationNames::LocDocRecordSave);
        QTRY_VERIFY(!sheet || !sheet->isShown());
    }

    void theCameraIsForLocationsAndItsPictureOpensTheSheet()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        tab.addDOCFromCameraMenuHandler();
        auto* camera =
            qobject_cast<CameraCaptureVC*>(tab.RBLCameraCapturePopover()->contentWidget());
        QVERIFY(camera->IsForLocationImages);
        // The picture is meant for a new document, not as a replacement for an existing one.
        QVERIFY(!camera->IsUpdatingExistingImage);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::green);
        // Stands for the shutter: the captured picture travels as the notification's value.
        NotificationCenter::defaultCenter()->post(NotificationNames::imageLocCaptureDone,
                                                  QVariant::fromValue(picture));
        // The sheet is there as soon as post() returns, whereas the camera popover may still need
        // the event loop to close.
        QVERIFY(tab.RBLImportMediaPopover() && tab.RBLImportMediaPopover()->isShown());
        QTRY_VERIFY(!tab.RBLCameraCapturePopover() || !tab.RBLCameraCapturePopover()->isShown());
    }

    // ---- Refresh and look --------------------------------------------------------------------

    // The image editor posts only "DocRecordSave": the preview shows the edited picture.
    void anEditedPictureIsShownAgain()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        const QSize before = tab.details()->documentPreview()->image().size();
        // The proportions change from 60 x 40 to 40 x 80, so the size differs even if the preview
        // is scaled.
        Screen::picture("L3.png", {40, 80});
        NotificationCenter::defaultCenter()->post(NotificationNames::DocRecordSave);
        // The preview may be empty while it is being reloaded; requiring a picture keeps that
        // moment from passing as the change.
        QTRY_VERIFY(!tab.details()->documentPreview()->image().isNull() &&
                    tab.details()->documentPreview()->image().size() != before);
        // The refresh must not move the selection.
        QCOMPARE(screen.selectedName(), QStringLiteral("gamma"));
    }

    void theDocumentsBarFollowsTheAppearance()
    {
        Screen screen;
        LocationDocumentsTab& tab = screen.show();
        auto* locationsBar = screen.screen->findChild<CommandBarView*>("buttonViewA");
        const QColor light = tab.docButtonView()->background();
        QPalette dark = screen.screen->palette();
        // A dark window with white text is what makes the palette count as a dark appearance.
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, Qt::white);
        screen.screen->setPalette(dark);
        // Both bars have to agree right after the palette change, without a wait.
        QCOMPARE(tab.docButtonView()->background(), locationsBar->background());
        // Guards against the case where the bars agree simply because neither of them changed.
        QVERIFY(tab.docButtonView()->background() != light);
    }
};

// Widgets, palettes and popovers need a full QApplication, which this macro creates.
QTEST_MAIN(TestLocationDocuments)
#include "tst_locationdocuments.moc"
