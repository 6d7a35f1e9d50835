/*
 * Tests the photo album from its menus and grid down to the records and files on disk. A test
 * builds its own Album, fills the album's slide for one grid position, then calls the slide's menu
 * commands or sends mouse, wheel and key events to the grid. Some commands act on the slide's own
 * photo, others on the grid's selection, and several tests make the two differ to tell them apart.
 * Deleting and exporting finish later in the event loop, so a RefetchCounter is created before OK
 * is pressed and waited for before results are read. Dialog answers are likewise queued before the
 * code that asks.
 */
#include "../app/UrlCatcher.h"
#include "support/RefetchCounter.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/DiscardQuestion.h"
#include "support/ui/EnglishPlurals.h"
#include "support/ui/ScriptedDialogs.h"

#include "media/AAPLSlide.h"
#include "media/AlbumViewController.h"
#include "media/editors/DocumentEditCtl.h"
#include "media/editors/RBLAskDeleteDocumentViewController.h"
#include "media/editors/RBLAskExportFileViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using Path = AlbumGridView::IndexPath;

namespace {

// An inventory of one item with three photos, their files and thumbnails in the folder, and
// the album over it.
struct Album {
    // Members are built in this order and destroyed in reverse: the folder comes before the store
    // that writes into it, and the album goes first, while its records and files still exist.
    TempInventory home;
    StoreFixture store;
    // The initialiser calls store.item(), so this member must stay below store.
    std::shared_ptr<SB_InventoryItem> item =
        store.item(QStringLiteral("item"), QStringLiteral("Lamp"));
    QList<std::shared_ptr<QNP_InventoryDocument>> documents;
    std::unique_ptr<AlbumViewController> album;

    // Photo names count from 1 but grid positions from 0: with three photos, {0, 0} is d1 and {0,
    // 2} is d3. The controller is created last, over records that are already complete.
    explicit Album(int photos = 3)
    {
        for (int i = 1; i <= photos; ++i) {
            const QString id = QStringLiteral("d%1").arg(i);
            StoreFixture::writeFile(id + QStringLiteral(".jpg"), id.toUtf8());
            StoreFixture::writeFile(id + QStringLiteral("_t.jpg"), "thumb");
            documents.append(store.document(id, QStringLiteral("item"), id + QStringLiteral(".jpg"),
                                            id + QStringLiteral("_t.jpg")));
        }
        // Gives the item a known main photo, so that the tests deleting d1 can see another one
        // take its place.
        item->PrimaryDocumentID = QStringLiteral("d1");
        album = std::make_unique<AlbumViewController>();
        album->resize(900, 600);
        album->show();
        QVERIFY(QTest::qWaitForWindowExposed(album.get()));
    }
    AlbumGridView* grid() const { return album->collectionView(); }
    // Fills the album's slide with the photo at the path and returns it, so commands called on it
    // afterwards, such as deleteDocument(), act on that photo. confirmation() goes through
    // album->slide() too, and so finds the popover of the same slide.
    AAPLSlide* slideFor(const Path& path) const
    {
        album->setimageSlideItemContent(album->slide(), path);
        return album->slide();
    }
    // Reads the live model rather than the documents list above, which keeps its records even
    // after they are deleted from the store.
    QStringList documentIDs() const
    {
        QStringList ids;
        for (const auto& document : std::as_const(*store.model().documents))
            ids.append(*document->ID);
        return ids;
    }
    // Exports the first two slides into the folder the dialogs answer; true once done.
    bool exportFirstTwo()
    {
        // The export takes its files from this selection; the slide filled below only supplies the
        // menu command.
        grid()->setSelectionIndexPaths({{0, 0}, {0, 1}});
        AAPLSlide* slide = slideFor({0, 0});
        slide->exportSeletedItemsAction();
        auto* chooser = static_cast<RBLAskExportFileViewController*>(
            slide->rblAskExportDocumentPopover()->contentWidget());
        // Asks for the folder, so the caller must have queued one with answerPaths() before
        // calling exportFirstTwo().
        chooser->selectImportFolderBtnClick();
        // Created just before OK, so that only what the export sets off is counted. The wait gives
        // up after qWaitFor's default five seconds and then returns false.
        RefetchCounter refetches;
        chooser->okButtonClick();
        return QTest::qWaitFor([&refetches] { return refetches.count > 0; });
    }
    // Call this after a delete command on the slide. The cast is unchecked and relies on that
    // popover holding this controller.
    RBLAskDeleteDocumentViewController* confirmation() const
    {
        return static_cast<RBLAskDeleteDocumentViewController*>(
            album->slide()->RBLAskDeleteDocumentPopover()->contentWidget());
    }
};

// The name field of the item's or the document's editor.
QLineEdit* nameField(Popover* popover)
{
    // The document's editor hands out its field directly; in the item's editor it is looked up by
    // object name, which gives null if no child has that name.
    if (auto* form = qobject_cast<DocumentEditCtl*>(popover->contentWidget()))
        return form->tagNameCtl();
    return popover->findChild<QLineEdit*>(QStringLiteral("categoryNameCtl"));
}

} // namespace

// Qt Test runs the private slots in order of declaration, after initTestCase(). A slot with a
// partner ending in _data runs once for each row, and builds a new Album each time.
class TestAlbum : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without animation the waits for a popover to close stay short.
        Popover::setAnimationDuration(0);
        // Later checks expect "1 selected item" but "2 selected items"; Qt chooses such plural
        // forms through an installed translation.
        QVERIFY(EnglishPlurals::install());
    }

    // The two rows sit on either side of the limit: 20 characters appear whole, while 21 are cut
    // to the first 20 with three dots added.
    void deleteTitle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("21 characters") << QStringLiteral("abcdefghijklmnopqrstu")
                                       << QStringLiteral("Delete (abcdefghijklmnopqrst...)");
        QTest::newRow("20 characters") << QStringLiteral("abcdefghijklmnopqrst")
                                       << QStringLiteral("Delete (abcdefghijklmnopqrst)");
    }
    void deleteTitle()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        Album album;
        album.documents.at(0)->name = name;
        // The album was built before the name changed, so its entries must be rebuilt before the
        // slide is filled from them.
        album.album->reloadCollectionViewData();
        AAPLSlide* slide = album.slideFor({0, 0});
        // The entries' titles and enabled states are brought up to date here, so the tests call it
        // in place of opening the menu, and again after every change of selection.
        slide->menuWillOpen(slide->itemContectMenu());
        QCOMPARE(slide->deleteItemMenu()->text(), title);
    }

    // With nothing selected, only the entry for the slide's own photo is enabled. The slide stays
    // on {0, 0} throughout, so the later titles can only come from the selection.
    void selectionEntries()
    {
        Album album;
        AAPLSlide* slide = album.slideFor({0, 0});
        slide->menuWillOpen(slide->itemContectMenu());
        QVERIFY(slide->deleteItemMenu()->isEnabled());
        QVERIFY(!slide->deleteSelectedItemsMenu()->isEnabled());
        QVERIFY(!slide->exportItemMenu()->isEnabled());
        album.grid()->setSelectionIndexPaths({{0, 0}, {0, 2}});
        slide->menuWillOpen(slide->itemContectMenu());
        QCOMPARE(slide->deleteSelectedItemsMenu()->text(),
                 QStringLiteral("Delete 2 selected items"));
        QCOMPARE(slide->exportItemMenu()->text(), QStringLiteral("Export 2 selected items"));
        QVERIFY(slide->exportItemMenu()->isEnabled());
        // This one photo is not the slide's own, and the count of 1 also checks the singular text.
        album.grid()->setSelectionIndexPaths({{0, 2}});
        slide->menuWillOpen(slide->itemContectMenu());
        QCOMPARE(slide->deleteSelectedItemsMenu()->text(),
                 QStringLiteral("Delete 1 selected item"));
        QCOMPARE(slide->exportItemMenu()->text(), QStringLiteral("Export 1 selected item"));
    }

    // "Item Information" and "Document Information" point at their slide; a press on another
    // slide selects that slide and leaves the editor open with its typing.
    void informationKeepsItsTypingThroughAPressInTheGrid_data()
    {
        QTest::addColumn<bool>("document");
        QTest::newRow("item") << false;
        QTest::newRow("document") << true;
    }
    void informationKeepsItsTypingThroughAPressInTheGrid()
    {
        QFETCH(bool, document);
        Album album;
        ScriptedDialogs dialogs;
        AAPLSlide* slide = album.slideFor({0, 0});
        Popover* popover = nullptr;
        if (document) {
            slide->viewDocumentInformation();
            popover = slide->RBLEditDocumentPopover();
        } else {
            slide->viewInventoryItemInformation();
            popover = slide->RBLEditCategoryPopover();
        }
        QVERIFY(popover);
        // The press aims at the middle of the second slide, because a click close to a slide's
        // corner selects nothing.
        DiscardQuestion::keptThroughAPressInItsList(album.grid()->viewport(),
                                                    album.grid()->slideRect({0, 1}).center(),
                                                    popover, nameField(popover), dialogs);
        const QList<Path> selected = album.grid()->selectionIndexPaths();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().item, 1);
    }

    // The document's editor asks before typing goes: on Escape, and on the way out of the
    // inventory (quitting, a restore, another inventory opened).
    void documentInformationAsksBeforeItsTypingGoes_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("untouched") << false;
        QTest::newRow("typed") << true;
    }
    void documentInformationAsksBeforeItsTypingGoes()
    {
        QFETCH(bool, typed);
        Album album;
        // The name is optional; the form is opened here on a document that has none.
        album.documents.at(1)->name.reset();
        ScriptedDialogs dialogs;
        AAPLSlide* slide = album.slideFor({0, 1});
        slide->viewDocumentInformation();
        Popover* popover = slide->RBLEditDocumentPopover();
        DiscardQuestion::escapeAfter(typed, popover, nameField(popover), dialogs);

        // Opens the form a second time and fetches the popover again, as the first round has
        // closed the earlier one.
        slide->viewDocumentInformation();
        popover = slide->RBLEditDocumentPopover();
        QVERIFY(popover->isShown());
        QTest::keyClicks(nameField(popover), QStringLiteral("Typed"));
        // The question is asked inside mayLeaveEditors(), so its answer has to be queued first.
        // Cancel makes the call return false and leaves the form open; Discard makes it return
        // true and the form closes.
        dialogs.answerButton(QMessageBox::Cancel);
        QVERIFY(!UnsavedChangeQuestion::mayLeaveEditors(album.album.get()));
        QVERIFY(popover->isShown());
        dialogs.answerButton(QMessageBox::Discard);
        QVERIFY(UnsavedChangeQuestion::mayLeaveEditors(album.album.get()));
        QTRY_VERIFY(!popover->isShown());
    }

    // The selection is d1 and d3 while the slide shows d2. That d2 alone survives shows that the
    // command follows the selection and leaves the slide's own photo.
    void deleteTwoSelected()
    {
        Album album;
        RefetchCounter refetches;
        album.grid()->setSelectionIndexPaths({{0, 0}, {0, 2}});
        AAPLSlide* slide = album.slideFor({0, 1});
        slide->deleteSelectedItemsAction();
        QVERIFY(slide->RBLAskDeleteDocumentPopover()->isShown());
        QCOMPARE(album.confirmation()->itemNameCtl()->text(), QStringLiteral("2 selected items"));
        album.confirmation()->okButtonClick();
        QTRY_VERIFY(refetches.count > 0);
        QCOMPARE(album.documentIDs(), QStringList{"d2"});
        // Both the picture and its thumbnail must go with each deleted record.
        for (const char* name : {"d1.jpg", "d1_t.jpg", "d3.jpg", "d3_t.jpg"})
            QVERIFY2(!QFile::exists(StoreFixture::filePath(QString::fromLatin1(name))), name);
        QVERIFY(QFile::exists(StoreFixture::filePath(QStringLiteral("d2.jpg"))));
        // The main photo went: the first other one takes its place.
        QCOMPARE(album.item->PrimaryDocumentID, QStringLiteral("d2"));
        QCOMPARE(album.grid()->slideCount(), 1);
    }

    // Nothing is selected here: deleteDocument() takes the slide's own photo, d1, which is also
    // the main one, so the first remaining photo, d2, becomes the main one.
    void deleteMainRepicks()
    {
        Album album;
        RefetchCounter refetches;
        AAPLSlide* slide = album.slideFor({0, 0});
        slide->deleteDocument();
        album.confirmation()->okButtonClick();
        QTRY_VERIFY(refetches.count > 0);
        QCOMPARE(album.documentIDs(), (QStringList{"d2", "d3"}));
        QCOMPARE(album.item->PrimaryDocumentID, QStringLiteral("d2"));
    }

    void cancelDeletesNothingAndReuses()
    {
        Album album;
        AAPLSlide* slide = album.slideFor({0, 0});
        slide->deleteDocument();
        Popover* popover = slide->RBLAskDeleteDocumentPopover();
        album.confirmation()->cancelButtonClick();
        QTRY_VERIFY(!popover->isShown());
        // Leaves time for a deletion that might still be queued in the event loop; without the
        // wait, the count of three could be checked too early.
        QTest::qWait(20);
        QCOMPARE(album.documentIDs().size(), 3);
        // The same popover serves the next command; OK there deletes the selected ones.
        album.grid()->setSelectionIndexPaths({{0, 2}});
        // The slide still shows d1 from the cancelled command. That d3 goes instead shows that the
        // reused popover acts on the latest command and not on the earlier one.
        slide->deleteSelectedItemsAction();
        QCOMPARE(slide->RBLAskDeleteDocumentPopover(), popover);
        RefetchCounter refetches;
        album.confirmation()->okButtonClick();
        QTRY_VERIFY(refetches.count > 0);
        QCOMPARE(album.documentIDs(), (QStringList{"d1", "d2"}));
    }

    void exportKeepsExistingAndReports()
    {
        Album album;
        ScriptedDialogs dialogs;
        QTemporaryDir target;
        QFile existing(target.filePath(QStringLiteral("d1.jpg")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        // The album's own d1.jpg holds the text "d1", so an overwritten file would be noticed when
        // this one is read back.
        existing.write("mine");
        existing.close();
        dialogs.answerPaths({target.path()});
        QVERIFY(album.exportFirstTwo());
        QFile kept(target.filePath(QStringLiteral("d1.jpg")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("mine"));
        QVERIFY(QFile::exists(target.filePath(QStringLiteral("d2.jpg"))));
        QVERIFY(!QFile::exists(target.filePath(QStringLiteral("d3.jpg"))));
        QCOMPARE(dialogs.requests().last().kind, Dialogs::Kind::Warning);
        // Two files were selected and d1.jpg was already there, which makes one of two; d2.jpg is
        // still exported after the refusal.
        QCOMPARE(dialogs.requests().last().text, QStringLiteral("1 of 2 files were not exported."));
    }

    void exportIntoUnwritableFolderCountsAll()
    {
        Album album;
        ScriptedDialogs dialogs;
        QTemporaryDir target;
        // A folder below a regular file cannot be made or written, even as root.
        const QString blocker = target.filePath(QStringLiteral("file"));
        // The temporary QFile creates an empty file and closes it at the end of the statement,
        // which leaves a regular file where the path below needs a folder.
        QFile(blocker).open(QIODevice::WriteOnly);
        dialogs.answerPaths({blocker + QStringLiteral("/inside")});
        // True means only that the export has ended: the refetch comes even when no file could be
        // written.
        QVERIFY(album.exportFirstTwo());
        QCOMPARE(dialogs.requests().last().text, QStringLiteral("2 of 2 files were not exported."));
    }

    void failedSaveAfterDeleteIsShown()
    {
        Album album;
        ScriptedDialogs dialogs;
        WriteSeam seam;
        // Must be set before OK is pressed, so that the save after the deletion is the one that
        // fails.
        seam.failWith(QStringLiteral("disk full"));
        RefetchCounter refetches;
        AAPLSlide* slide = album.slideFor({0, 1});
        slide->deleteDocument();
        album.confirmation()->okButtonClick();
        QTRY_VERIFY(refetches.count > 0);
        // Checked first, because constFirst() needs a list that is not empty.
        QVERIFY(!dialogs.requests().isEmpty());
        QVERIFY2(dialogs.requests().constFirst().text.startsWith(QStringLiteral("ERROR: ")),
                 qPrintable(dialogs.requests().constFirst().text));
        // The deletion is taken back: the document shows again.
        QCOMPARE(album.documentIDs(), (QStringList{"d1", "d2", "d3"}));
    }

    void documentFormSaveClosesAndRebuilds()
    {
        Album album;
        AAPLSlide* slide = album.slideFor({0, 1});
        slide->viewDocumentInformation();
        QVERIFY(slide->RBLEditDocumentPopover()->isShown());
        // Kept in a variable because the slide's accessor returns null as soon as the notification
        // is posted, while the popover itself may take until later to hide.
        Popover* form = slide->RBLEditDocumentPopover();
        // The record is changed directly and the notification posted by hand, in place of typing
        // into the form and saving it.
        album.documents.at(1)->name = QStringLiteral("renamed");
        RefetchCounter refetches;
        NotificationCenter::defaultCenter()->post(NotificationNames::DocRecordSave);
        QVERIFY(!slide->RBLEditDocumentPopover());
        QTRY_VERIFY(!form->isShown());
        // Exactly one, so a save that refetched twice would fail here.
        QCOMPARE(refetches.count, 1);
        QCOMPARE(album.grid()->entryAt({0, 1})->DocumentName, QStringLiteral("renamed"));
    }

    void doubleClickOpensCornerClickSelectsNothing()
    {
        Album album;
        UrlCatcher desktop({QStringLiteral("file")});
        const QRect rect = album.grid()->slideRect({0, 0});
        // Two pixels in from the corner is still inside slideRect(), yet it must not count as a
        // click on the slide.
        QTest::mouseClick(album.grid()->viewport(), Qt::LeftButton, {},
                          rect.topLeft() + QPoint(2, 2));
        QVERIFY(album.grid()->selectionIndexPaths().isEmpty());
        QTest::mouseClick(album.grid()->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(album.grid()->selectionIndexPaths(), (QList<Path>{{0, 0}}));
        QTest::mouseDClick(album.grid()->viewport(), Qt::LeftButton, {}, rect.center());
        // The catcher was there from the start, so a single URL also shows that the two single
        // clicks opened nothing.
        QCOMPARE(desktop.urls.size(), 1);
        QCOMPARE(QFileInfo(desktop.urls.constFirst().toLocalFile()).fileName(),
                 QStringLiteral("d1.jpg"));
    }

    void theWheelScrollsARowPerNotch_data()
    {
        QTest::addColumn<QList<QPoint>>("angles");
        QTest::addColumn<QPoint>("pixels");
        QTest::addColumn<int>("scrolled");
        // The distance from one row to the next is a slide's height plus the gap below it. Qt
        // reports 120 units for a usual wheel notch, negative when scrolling down.
        const int row = AlbumGridView::slideHeight + AlbumGridView::spacing;
        QTest::newRow("one notch") << QList<QPoint>{{0, -120}} << QPoint() << row;
        QTest::newRow("three notches") << QList<QPoint>(3, {0, -120}) << QPoint() << 3 * row;
        // Eight steps of 15 make 120, thus one row in all; the parts must add up without losing a
        // fraction at each event.
        QTest::newRow("a fine wheel's eighths") << QList<QPoint>(8, {0, -15}) << QPoint() << row;
        QTest::newRow("back up") << QList<QPoint>{{0, -120}, {0, -120}, {0, 120}} << QPoint()
                                 << row;
        // When pixels are given they decide: 37 pixels are scrolled, although the angle alone
        // would make a whole row.
        QTest::newRow("a touchpad's pixels") << QList<QPoint>{{0, -120}} << QPoint(0, -37) << 37;
    }

    void theWheelScrollsARowPerNotch()
    {
        QFETCH(QList<QPoint>, angles);
        QFETCH(QPoint, pixels);
        QFETCH(int, scrolled);
        // Sixty photos make the grid much taller than the window, so that three rows of scrolling
        // do not stop at the end of the scroll bar.
        Album album(60);
        QWidget* viewport = album.grid()->viewport();
        const QPointF at = viewport->rect().center();
        for (const QPoint& angle : angles) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), pixels, angle, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // sendEvent() delivers at once, so the scroll bar can be compared right after the loop
            // without waiting.
            QApplication::sendEvent(viewport, &wheel);
        }
        QCOMPARE(album.grid()->verticalScrollBar()->value(), scrolled);
    }

    void dragWritesOnePath()
    {
        Album album;
        QMimeData data;
        data.setText(QStringLiteral("left over"));
        // There is no eighth photo, so {0, 7} is skipped and {0, 1}, or d2, is the first usable
        // path; those after it are ignored. The text already in the data must go too.
        QVERIFY(album.album->writeItemsAtIndexPaths({{0, 7}, {0, 1}, {0, 0}, {0, 2}}, &data));
        QCOMPARE(data.urls().size(), 1);
        QCOMPARE(data.urls().constFirst().fileName(), QStringLiteral("d2.jpg"));
        QVERIFY(!data.formats().contains(QStringLiteral("text/plain")));
        // No path here is usable: the call returns false and also clears the URL left by the call
        // before.
        QVERIFY(!album.album->writeItemsAtIndexPaths({{3, 0}}, &data));
        QVERIFY(data.urls().isEmpty());
    }

    void optionsChangeRebuildsAfterTheEvent()
    {
        Album album;
        album.documents.at(0)->name = QStringLiteral("zebra");
        UserDefaults::setValue(AlbumEntries::sortCriterionKey(), 1);
        NotificationCenter::defaultCenter()->post(NotificationNames::albumSearchSettingsChanged);
        // No events have run since the post, so the old order must still be in place; a rebuild
        // inside the notification would fail here.
        QCOMPARE(album.album->entries().sortOn(), 0);
        QTRY_COMPARE(album.album->entries().sortOn(), 1);
        // The renamed d1 has moved from the first place to the last under the new order.
        QCOMPARE(album.grid()->entryAt({0, 2})->DocumentName, QStringLiteral("zebra"));
    }
};

QTEST_MAIN(TestAlbum)
#include "tst_album.moc"
