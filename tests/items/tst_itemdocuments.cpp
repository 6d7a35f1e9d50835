/*
 * Tests how an item's documents are added, deleted, moved, edited and previewed from the item
 * screen, checking the in-memory records, the files on disk and what the user is asked. A test
 * first builds an Inventory, then the shown screen over it, selects Apple in most cases, triggers
 * a handler, drop or notification, and waits for the progress display to go before reading
 * results. Records are read back through the store's model and the shared QNData, so the screen
 * and the checks look at the same objects. Scripted dialogs and write seams are put in place
 * before the action they observe or make fail.
 */
#include "ItemScreenTesting.h"

#include "support/FolderSnapshot.h"
#include "support/WriteSeam.h"
#include "support/ui/DocumentTesting.h"
#include "support/ui/ScriptedDialogs.h"

#include "items/editor/SBAssignVC.h"
#include "media/core/LatestImageJob.h"
#include "media/core/SBPreviewItem.h"
#include "media/editors/AGImageEditor.h"
#include "media/editors/CameraCaptureVC.h"
#include "media/editors/DocumentDetailArea.h"
#include "media/editors/ImageBrowserVC.h"
#include "media/editors/PreviewPanel.h"
#include "media/editors/RBLAskDeleteDocumentViewController.h"
#include "platform/CaptureSession.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/RBLAskDeleteFileViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTabWidget>
#include <QThreadPool>

#include <array>

using namespace ItemScreenTesting;
using namespace DocumentTesting;

namespace {

// "Saving ..." and any attaching are over.
void waitForSave(const Screen& screen)
{
    // The macro keeps the event loop running while it polls, which lets queued work finish. On a
    // timeout it marks the test as failed but returns from this helper alone, so the caller's next
    // lines still run.
    QTRY_VERIFY(!screen.findChild<ProgressHud*>());
}

QTableView* documentTable(const Screen& screen)
{
    return table(screen, "documentListTable");
}

// Keeps the order of the store's list. The tests rely on that order matching the table's rows:
// they use a position in this list as the row to select.
QList<std::shared_ptr<QNP_InventoryDocument>> documentsOf(const Inventory& inventory,
                                                          const QString& itemID)
{
    QList<std::shared_ptr<QNP_InventoryDocument>> found;
    for (const auto& document : *inventory.store.model().documents)
        if (document->itemID == itemID)
            found << document;
    return found;
}

// Gives nullptr for an unknown ID; looking that up with indexOf in a list of real records yields
// -1, which is no row.
std::shared_ptr<QNP_InventoryDocument> documentWithID(const Inventory& inventory, const QString& id)
{
    for (const auto& document : *inventory.store.model().documents)
        if (document->ID == id)
            return document;
    return nullptr;
}

// The documents D1, D2, D3 of Apple with files in the inventory folder; D2 its main photo and
// D3 its invoice.
void giveAppleDocuments(Inventory& inventory)
{
    // Works on the record held by the shared QNData, so an Inventory must exist before this is
    // called. The tests call it before showing the screen, so that the table has the documents
    // from the start.
    auto apple = QNData::shared()->getInventoryFromID("A");
    for (const QString id : {"D1", "D2", "D3"}) {
        auto document = inventory.store.document(id, "A", id + ".png", id + "_t.jpg");
        document->name = "Doc " + id;
        // Both files are written because the delete tests check the picture and the thumbnail
        // separately, for D1 that is D1.png and D1_t.jpg.
        StoreFixture::writeFile(id + ".png");
        StoreFixture::writeFile(id + "_t.jpg");
    }
    // The main photo is deliberately not the first document: when D2 goes, a main photo of D1
    // shows that it was really passed on. Invoice and main photo differ so that a change to one
    // can be told from a change to the other.
    apple->PrimaryDocumentID = "D2";
    apple->InvoiceDocumentID = "D3";
}

// Apple's tabs shown, with its documents listed.
void selectApple(Screen& screen)
{
    // Row 0 is expected to be Apple; the comparison below catches a list sorted otherwise before a
    // test goes on with the wrong item.
    selectRows(itemTable(screen), {0});
    QCOMPARE(idOf(screen.selectedInventoryItem()), QStringLiteral("A"));
}

RBLAskDeleteDocumentViewController* askDelete(const Screen& screen)
{
    // The cast gives null if the popover holds some other widget. Call this after a delete was
    // asked for, when the content is the one to be inspected.
    return qobject_cast<RBLAskDeleteDocumentViewController*>(
        screen.RBLAskDeleteDocumentPopover()->contentWidget());
}

// Calls the popover's OK handler directly, without a mouse click, so deleteDOCHandler must have
// opened the popover first. The records are settled when this returns.
void confirmDelete(Screen& screen)
{
    askDelete(screen)->okButtonClick();
    waitForSave(screen);
}

// The saves of the inventory's data file.
int dataFileSaves(const WriteSeam& seam, const Inventory& inventory)
{
    // Counts how often the data file's path occurs among the writes the seam recorded, so two
    // saves count as 2 and writes of other files do not count.
    return int(seam.writtenPaths().count(inventory.home.dataFile()));
}

// Counts the notifications of one name.
struct Heard : QObject {
    int count = 0;
    // Listening starts with construction, so create this before the action whose notifications are
    // to be counted. Passing this as the observer ties the subscription to the object.
    explicit Heard(QLatin1String name)
    {
        NotificationCenter::defaultCenter()->observe(
            name, this, [this](const NotificationCenter::Notification&) { ++count; });
    }
};

} // namespace

// In each test that uses both, the Inventory is declared before the ShownScreen. Locals are
// destroyed in reverse order, so the screen goes while the inventory it shows is still there. Keep
// that order in new tests.
class TestItemDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The fixed locale makes the expected texts, such as "800.0
    // MB" and the quotation marks round file names, independent of the machine's settings; the
    // capture factory must be set before a test opens the camera popover.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        CaptureSession::setFactory([] { return std::make_unique<StillCamera>(); });
    }
    // Runs after each test function, also one that stopped at a failed check, so that a preview
    // left open does not stay visible into the next test. The existence check spares tests without
    // a preview from touching the panel.
    void cleanup()
    {
        if (PreviewPanel::sharedPreviewPanelExists())
            PreviewPanel::sharedPreviewPanel()->orderOut();
    }

    // ---- The image editor ----------------------------------------------------------------

    // A picture's "Edit..." is offered from its selection on and opens the editor at the first
    // press, however long its preview takes (a whole photo's: held back here until after).
    void theFirstEditOpensTheEditorBeforeThePreviewIsThere()
    {
        Inventory inventory;
        giveAppleDocuments(inventory);
        // Starts with no permits, so an acquire blocks until the guard below releases some. It is
        // declared before the jobs and the guard because both refer to it and must be gone first.
        QSemaphore held;
        // Both turns of the picture workers taken, the preview waits.
        std::array<LatestImageJob, 2> busy;
        // Each job parks its worker in acquire. Its result, 0, goes to a handler that does
        // nothing; what matters is the place it takes up in the pool.
        for (LatestImageJob& job : busy)
            job.start<int>(
                [&held] {
                    held.acquire();
                    return 0;
                },
                [](const int&) {});
        // Runs on any way out of the test, including a failed check. It gives one permit to each
        // of the two jobs, then waits for the pool, since a worker still running would use the
        // semaphore after it is destroyed.
        const auto release = qScopeGuard([&held] {
            held.release(2);
            LatestImageJob::pool()->waitForDone();
        });
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        // Climbs from the table through its parents and, in each tab widget that has one of them
        // as a page, brings that page to the front. This also covers tabs within tabs. Without it
        // the edit button could sit on a hidden page, and the visibility check and the click would
        // fail.
        for (auto* tabs : screen.findChildren<QTabWidget*>())
            for (QWidget* page = documentTable(screen); page; page = page->parentWidget())
                if (tabs->indexOf(page) >= 0)
                    tabs->setCurrentWidget(page);
        selectRows(documentTable(screen), {0});
        auto* details = screen.findChild<DocumentDetailArea*>();
        // Proves that the preview is really still waiting. Had it already arrived, the rest of the
        // test would show nothing about an early press.
        QVERIFY(details->isLoadingPreview());
        QAbstractButton* edit = details->button(DocumentDetailArea::FileButton::ImageEdit);
        QVERIFY(edit->isVisible() && edit->isEnabled());
        // One real click instead of a call of the handler, so the button's own state and wiring
        // are tested too. The editor is looked for straight away, without waiting.
        QTest::mouseClick(edit, Qt::LeftButton);
        auto* editor = screen.findChild<AGImageEditor*>();
        QVERIFY(editor && editor->isVisible());
    }

    // ---- Drops ---------------------------------------------------------------------------

    void threeFilesDroppedOnAnItemWithoutDocuments()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        const QStringList sources{sourcePicture(inventory.home, "a.png"),
                                  sourcePicture(inventory.home, "b.png"),
                                  sourcePicture(inventory.home, "c.png")};
        // Set up after the sources were written, so it records what the drop causes and not the
        // preparation.
        WriteSeam seam;
        // The test keeps ownership of the mime data and lends it to acceptDrop; it stays alive
        // until after the save has ended.
        std::unique_ptr<QMimeData> mime(filesMime(sources));
        QVERIFY(screen.acceptDrop(documentTable(screen), mime.get()));
        waitForSave(screen);
        const auto documents = documentsOf(inventory, "A");
        QCOMPARE(documents.size(), 3);
        // Dropped documents take the item's name, not the file's. The stored file is named after
        // the document's ID with the source's extension: a.png under an ID X becomes X.png, with
        // X_t.jpg as its thumbnail.
        for (const auto& document : documents) {
            QCOMPARE(*document->name, QStringLiteral("Apple"));
            QCOMPARE(document->type, 0.0);
            QCOMPARE(*document->path, inventory.home.path(*document->ID + ".png"));
            QCOMPARE(*document->thumbnail, inventory.home.path(*document->ID + "_t.jpg"));
            QVERIFY(QFileInfo(*document->path).isFile());
            QVERIFY(QFileInfo(*document->thumbnail).isFile());
        }
        // Apple had no documents and no main photo, so the first of the dropped files becomes the
        // main one.
        QCOMPARE(QNData::shared()->getInventoryFromID("A")->PrimaryDocumentID, documents[0]->ID);
        // Three files make one save of the data file, not one per file.
        QCOMPARE(dataFileSaves(seam, inventory), 1);
        QCOMPARE(documentTable(screen)->model()->rowCount(), 3);
        // The data file names them.
        QFile data(inventory.home.dataFile());
        QVERIFY(data.open(QIODevice::ReadOnly));
        // Looks for the last document's ID, which shows that the single save came after all three
        // had been added.
        QVERIFY(data.readAll().contains(documents[2]->ID->toUtf8()));
    }

    // Files of hundreds of MB, dropped with a small one: asked about first, naming them and
    // their sizes; Cancel attaches none of them.
    void largeFilesDroppedAreAskedAboutFirst()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        QStringList sources{sourcePicture(inventory.home, "a.png")};
        for (const QString name : {"holiday.mkv", "scan.tiff"}) {
            QFile sparse(QFileInfo(sources.first()).dir().filePath(name));
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            // Growing the file by resize sets its length without writing 400 MB of content. Where
            // the file system refuses, the test is skipped and not failed.
            if (!sparse.resize(400'000'000))
                QSKIP("the file system holds no sparse file of 400 MB");
            sources.append(sparse.fileName());
        }
        // Taken before the drop and compared at the end, so that a stray copy or thumbnail left
        // behind by the cancelled drop would show up.
        const QStringList before = FolderSnapshot::of(inventory.home.documentsFolder());
        ScriptedDialogs dialogs;
        // The answer has to be set before the drop, because the question is asked while the drop
        // is being handled.
        dialogs.answerButton(QMessageBox::Cancel);
        std::unique_ptr<QMimeData> mime(filesMime(sources));
        // The drop counts as accepted even though the user then cancels: the answer decides about
        // attaching, not about taking the drop.
        QVERIFY(screen.acceptDrop(documentTable(screen), mime.get()));
        waitForSave(screen);
        QCOMPARE(dialogs.requests().size(), 1);
        const Dialogs::Request asked = dialogs.requests().first();
        // Sizes are decimal: 400,000,000 bytes read as 400.0 MB, and two such files as 800.0 MB.
        // The small a.png is neither counted nor added to the sum.
        QCOMPARE(asked.text, QStringLiteral("Attach 2 large files of 800.0 MB in all?"));
        const QLocale locale;
        // The large files are listed in the order they were dropped, one to a line. Only the start
        // is compared, which leaves the text after the list free.
        QVERIFY2(asked.informativeText.startsWith(locale.quoteString("holiday.mkv") +
                                                  " (400.0 MB)\n" +
                                                  locale.quoteString("scan.tiff") + " (400.0 MB)"),
                 qPrintable(asked.informativeText));
        QCOMPARE(asked.buttonTexts.value(QMessageBox::Yes), QStringLiteral("Attach"));
        // Cancel holds for the whole drop, so a.png is not attached either.
        QVERIFY(documentsOf(inventory, "A").isEmpty());
        QCOMPARE(FolderSnapshot::of(inventory.home.documentsFolder()), before);
    }

    void aDropChoosesNoMainPhotoForAnItemWithDocuments()
    {
        Inventory inventory;
        // Apple has a document but no main photo. The drop must leave that as it is, unlike a drop
        // on an item without documents, where the first file becomes the main one.
        inventory.store.document("D1", "A");
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        std::unique_ptr<QMimeData> mime(filesMime({sourcePicture(inventory.home, "a.png")}));
        QVERIFY(screen.acceptDrop(documentTable(screen), mime.get()));
        waitForSave(screen);
        QCOMPARE(documentsOf(inventory, "A").size(), 2);
        QVERIFY(!QNData::shared()->getInventoryFromID("A")->PrimaryDocumentID);
    }

    void aFileWithoutExtensionIsStoredAsItsIDAndADot()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        // The source lies outside the inventory folder, in a neighbouring one that may not exist
        // yet, hence the mkpath below.
        const QString source = inventory.home.path("../sources/notes");
        QDir().mkpath(QFileInfo(source).path());
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("some notes");
        // Closing flushes the text to disk, so that the drop finds the complete file.
        file.close();
        std::unique_ptr<QMimeData> mime(filesMime({source}));
        QVERIFY(screen.acceptDrop(documentTable(screen), mime.get()));
        waitForSave(screen);
        const auto documents = documentsOf(inventory, "A");
        QCOMPARE(documents.size(), 1);
        // The dot is added even with nothing to follow it: notes under an ID X is stored as "X.".
        QCOMPARE(*documents[0]->path, inventory.home.path(*documents[0]->ID + "."));
    }

    // Each row lacks exactly one of the two conditions for a drop, an item selected and the
    // documents table as the target, so a refusal can be traced to that condition.
    void refusedDrops_data()
    {
        QTest::addColumn<bool>("withItem");
        QTest::addColumn<bool>("onDocuments");
        QTest::newRow("another table") << true << false;
        QTest::newRow("no item") << false << true;
    }
    void refusedDrops()
    {
        QFETCH(bool, withItem);
        QFETCH(bool, onDocuments);
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        if (withItem)
            selectApple(screen);
        else
            itemTable(screen)->clearSelection();
        std::unique_ptr<QMimeData> mime(filesMime({sourcePicture(inventory.home, "a.png")}));
        QAbstractItemView* target =
            onDocuments ? documentTable(screen) : table(screen, "journalTable");
        // Refused at once, so there is nothing to wait for: no progress display may appear and no
        // record may be added to any item.
        QVERIFY(!screen.acceptDrop(target, mime.get()));
        QVERIFY(!screen.findChild<ProgressHud*>());
        QVERIFY(inventory.store.model().documents->isEmpty());
    }

    void aFolderAmongTheFilesIsSkippedAndNamed()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        const QString picture = sourcePicture(inventory.home, "a.png");
        const QString folder = QFileInfo(picture).path() + "/albums";
        QDir().mkpath(folder);
        ScriptedDialogs dialogs;
        // The folder comes first on purpose: skipping it must not keep the picture behind it from
        // being attached.
        std::unique_ptr<QMimeData> mime(filesMime({folder, picture}));
        QVERIFY(screen.acceptDrop(documentTable(screen), mime.get()));
        waitForSave(screen);
        QCOMPARE(documentsOf(inventory, "A").size(), 1);
        // One message, which names the skipped folder; no answer is scripted for it.
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests().first().informativeText.contains("albums"));
    }

    void aListOfFilesKeepsTheirNames()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        // Created before the call so that no notification is missed.
        Heard saved(NotificationNames::DocRecordSave);
        screen.addOrEditDocuments({QUrl::fromLocalFile(sourcePicture(inventory.home, "front.png")),
                                   QUrl::fromLocalFile(sourcePicture(inventory.home, "back.png"))});
        waitForSave(screen);
        const auto documents = documentsOf(inventory, "A");
        QCOMPARE(documents.size(), 2);
        // Files given as a list of URLs keep their own names and get no type, and no main photo is
        // chosen although the item had none. A drop on the same empty item differs in all three.
        QCOMPARE(*documents[0]->name, QStringLiteral("front.png"));
        QCOMPARE(*documents[1]->name, QStringLiteral("back.png"));
        QVERIFY(!documents[0]->type);
        QVERIFY(!QNData::shared()->getInventoryFromID("A")->PrimaryDocumentID);
        // The notification is sent once for the whole list and not once per file.
        QCOMPARE(saved.count, 1);
    }

    // ---- Delete --------------------------------------------------------------------------

    void deletingTheMainPhotoPassesItOn()
    {
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        // The row is derived from the store's list, so the test does not depend on D2 being the
        // second row.
        const int row = int(documentsOf(inventory, "A").indexOf(documentWithID(inventory, "D2")));
        selectRows(documentTable(screen), {row});
        auto* box = control<QCheckBox>(screen, "mainDocumentCeckbox");
        // Confirms that the row selected is the main photo before it is deleted.
        QVERIFY(box->isChecked());
        screen.deleteDOCHandler(nullptr);
        QVERIFY(screen.RBLAskDeleteDocumentPopover()->isShown());
        QCOMPARE(askDelete(screen)->itemNameCtl()->text(), QStringLiteral("Doc D2"));
        confirmDelete(screen);
        const auto apple = QNData::shared()->getInventoryFromID("A");
        // D1 and D3 remain, and D1, the first of them, takes over as the main photo. The invoice
        // D3 is not affected.
        QCOMPARE(apple->PrimaryDocumentID, QStringLiteral("D1"));
        QCOMPARE(apple->InvoiceDocumentID, QStringLiteral("D3"));
        QVERIFY(!inventory.home.exists("D2.png"));
        QVERIFY(!inventory.home.exists("D2_t.jpg"));
        QCOMPARE(documentTable(screen)->model()->rowCount(), 2);
        QVERIFY(!screen.RBLAskDeleteDocumentPopover()->isShown());
    }

    void deletingTheInvoiceClearsOnlyTheInvoice()
    {
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        const int row = int(documentsOf(inventory, "A").indexOf(documentWithID(inventory, "D3")));
        selectRows(documentTable(screen), {row});
        screen.deleteDOCHandler(nullptr);
        confirmDelete(screen);
        const auto apple = QNData::shared()->getInventoryFromID("A");
        // Unlike the main photo, the invoice is not passed on to another document; it is simply
        // cleared.
        QVERIFY(!apple->InvoiceDocumentID);
        QCOMPARE(apple->PrimaryDocumentID, QStringLiteral("D2"));
    }

    void threeSelectedAreNamedAsMultipleAndASecondPressCloses()
    {
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(documentTable(screen), {0, 1, 2});
        screen.deleteDOCHandler(nullptr);
        QCOMPARE(askDelete(screen)->itemNameCtl()->text(),
                 QStringLiteral("Multiple (3) documents"));
        // With the popover open, the same command closes it and deletes nothing, as the count of 3
        // below shows. A third press opens it again for the confirmed delete.
        screen.deleteDOCHandler(nullptr);
        QTRY_VERIFY(!screen.RBLAskDeleteDocumentPopover()->isShown());
        QCOMPARE(documentsOf(inventory, "A").size(), 3);
        screen.deleteDOCHandler(nullptr);
        confirmDelete(screen);
        QVERIFY(documentsOf(inventory, "A").isEmpty());
        const auto apple = QNData::shared()->getInventoryFromID("A");
        // With no document left there is nothing to pass the main photo on to, so both references
        // end up empty.
        QVERIFY(!apple->PrimaryDocumentID);
        QVERIFY(!apple->InvoiceDocumentID);
    }

    void aRightClickedRowIsEditedButNotDeleted()
    {
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        QTableView* documents = documentTable(screen);
        // The selection is cleared before and after the right click, so that the clicked row is
        // the one thing the commands could go by. Editing uses it, deleting requires a real
        // selection.
        documents->clearSelection();
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the table itself.
        const QRect cell = documents->visualRect(documents->model()->index(1, 0));
        QTest::mouseClick(documents->viewport(), Qt::RightButton, {}, cell.center());
        documents->clearSelection();
        screen.deleteDOCHandler(nullptr);
        QVERIFY(!screen.RBLAskDeleteDocumentPopover()->isShown());
        screen.editDOCHandler(nullptr);
        QVERIFY(screen.RBLImportMediaPopover());
        auto* sheet =
            qobject_cast<ImageBrowserVC*>(screen.RBLImportMediaPopover()->contentWidget());
        // Row 1 was clicked, so the sheet must hold the second document, the very same record and
        // not an equal one.
        QCOMPARE(sheet->documentRecord(), documentsOf(inventory, "A").at(1));
    }

    void theDeleteKeyAndTheRowActionAsk()
    {
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(documentTable(screen), {0});
        screen.deleteSelectionFromTableView(documentTable(screen));
        QVERIFY(screen.RBLAskDeleteDocumentPopover()->isShown());
        // It has to be closed before the second way is tried; left open, the last check would pass
        // whether or not the row action asked.
        screen.RBLAskDeleteDocumentPopover()->close();
        QTRY_VERIFY(!screen.RBLAskDeleteDocumentPopover()->isShown());
        emit screen.rowDeleteRequested(documentTable(screen));
        QVERIFY(screen.RBLAskDeleteDocumentPopover()->isShown());
    }

    // A delete that the data file does not record is taken back: the documents, their files
    // and the item's main photo and invoice are all as before.
    void aFailedDeleteSaveAlertsAndTakesTheDeleteBack()
    {
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        // Holds the records themselves, so the comparison after the failed save asks for the same
        // objects in the same order, not just for the same number.
        const auto documents = documentsOf(inventory, "A");
        selectRows(documentTable(screen),
                   {int(documents.indexOf(documentWithID(inventory, "D2"))),
                    int(documents.indexOf(documentWithID(inventory, "D3")))});
        screen.deleteDOCHandler(nullptr);
        ScriptedDialogs dialogs;
        WriteSeam seam;
        // Failing starts after the popover is open and before OK, so the save made by the delete
        // is the one that fails.
        seam.failWith("disk full");
        confirmDelete(screen);
        // The user is told once, although two documents were to be deleted, and the message
        // carries the seam's reason.
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests().first().text.contains("disk full"));
        QCOMPARE(documentsOf(inventory, "A"), documents);
        // D2 and D3 were the ones being deleted, so their four files are the ones that must be
        // there again.
        for (const char* file : {"D2.png", "D2_t.jpg", "D3.png", "D3_t.jpg"})
            QVERIFY2(inventory.home.exists(QLatin1String(file)), file);
        const auto apple = QNData::shared()->getInventoryFromID("A");
        QCOMPARE(apple->PrimaryDocumentID, QStringLiteral("D2"));
        QCOMPARE(apple->InvoiceDocumentID, QStringLiteral("D3"));
    }

    void anotherScreensDocDeleteIsIgnored()
    {
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(documentTable(screen), {0});
        screen.deleteDOCHandler(nullptr);
        // The notification is posted directly while this screen's popover is still waiting for an
        // answer. Deleting on it would remove the selected document without a confirmation here.
        NotificationCenter::defaultCenter()->post(NotificationNames::DocDelete);
        QCOMPARE(documentsOf(inventory, "A").size(), 3);
    }

    // ---- Remove the file -----------------------------------------------------------------

    void removingTheFileKeepsTheRecord_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("cancel") << false;
    }
    void removingTheFileKeepsTheRecord()
    {
        QFETCH(bool, ok);
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        // The shared pointer keeps the record at hand, so its fields can be read after the file is
        // gone.
        const auto d2 = documentWithID(inventory, "D2");
        selectRows(documentTable(screen), {int(documentsOf(inventory, "A").indexOf(d2))});
        // Placed before the command so that the cancel row can prove that nothing was saved.
        WriteSeam seam;
        screen.retakeMenuDeleteCommand();
        QVERIFY(screen.RBLAskDeleteFilePopover()->isShown());
        auto* ask = qobject_cast<RBLAskDeleteFileViewController*>(
            screen.RBLAskDeleteFilePopover()->contentWidget());
        QCOMPARE(ask->itemNameCtl()->text(), QStringLiteral("Doc D2"));
        if (ok)
            ask->okButtonClick();
        else
            ask->cancelButtonClick();
        QTRY_VERIFY(!screen.RBLAskDeleteFilePopover()->isShown());
        waitForSave(screen);
        // OK removes both files and clears both paths in the record; cancel leaves all four as
        // they were. The checks compare with !ok so that one body serves both rows.
        QCOMPARE(inventory.home.exists("D2.png"), !ok);
        QCOMPARE(inventory.home.exists("D2_t.jpg"), !ok);
        QCOMPARE(bool(d2->path), !ok);
        QCOMPARE(bool(d2->thumbnail), !ok);
        // The document itself stays, and it stays the main photo even when it no longer has a
        // file.
        QCOMPARE(documentsOf(inventory, "A").size(), 3);
        QCOMPARE(QNData::shared()->getInventoryFromID("A")->PrimaryDocumentID,
                 QStringLiteral("D2"));
        QCOMPARE(dataFileSaves(seam, inventory), ok ? 1 : 0);
    }

    void removingTheFileWithAFailedSavePutsItBack()
    {
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        const auto d2 = documentWithID(inventory, "D2");
        // Copied by value, because the record's own path changes during the attempt and could not
        // serve as the expected value.
        const std::optional<QString> path = d2->path;
        selectRows(documentTable(screen), {int(documentsOf(inventory, "A").indexOf(d2))});
        ScriptedDialogs dialogs;
        WriteSeam seam;
        // The save after OK fails, which must bring back both files and the record's path and
        // thumbnail, with a single alert.
        seam.failWith("disk full");
        screen.retakeMenuDeleteCommand();
        qobject_cast<RBLAskDeleteFileViewController*>(
            screen.RBLAskDeleteFilePopover()->contentWidget())
            ->okButtonClick();
        QTRY_VERIFY(!screen.RBLAskDeleteFilePopover()->isShown());
        waitForSave(screen);
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(inventory.home.exists("D2.png") && inventory.home.exists("D2_t.jpg"));
        QCOMPARE(d2->path, path);
        QVERIFY(d2->thumbnail);
    }

    // ---- Camera and sheet ----------------------------------------------------------------

    void addingNeedsOneSelectedItem_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("on");
        QTest::newRow("no item") << QList<int>{} << false;
        QTest::newRow("one item") << QList<int>{0} << true;
        QTest::newRow("two items") << QList<int>{0, 1} << false;
    }

    // A new document is for the one selected item: without it "+" and the camera are off, and
    // their commands open nothing.
    void addingNeedsOneSelectedItem()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, on);
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        // Selecting the third row first makes the next line a real change of selection in each
        // case, also for the empty one, so the buttons are tested as they react and not in their
        // initial state.
        selectRows(itemTable(screen), {2});
        selectRows(itemTable(screen), rows);
        QCOMPARE(enabled(screen, "addButtonD"), on);
        QCOMPARE(enabled(screen, "addCameraButtonD"), on);
        screen.addDOCFileMenuHandler();
        // The accessor gives null as long as no sheet was opened, so its value tells whether the
        // command did anything.
        QCOMPARE(bool(screen.RBLImportMediaPopover()), on);
        screen.addDOCFromCameraMenuHandler();
        QCOMPARE(bool(screen.RBLCameraCapturePopover()), on);
    }

    void theCameraButtonTwiceCloses()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        screen.addDOCFromCameraMenuHandler();
        QVERIFY(screen.RBLCameraCapturePopover()->isShown());
        QVERIFY(qobject_cast<CameraCaptureVC*>(screen.RBLCameraCapturePopover()->contentWidget()));
        screen.addDOCFromCameraMenuHandler();
        // After closing, the accessor gives null at once. The delete popover behaves differently:
        // it can still be asked whether it is shown after it was closed.
        QVERIFY(!screen.RBLCameraCapturePopover());
    }

    void aPictureOpensTheSheet_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::newRow("new document") << false;
        QTest::newRow("the selected document") << true;
    }
    void aPictureOpensTheSheet()
    {
        QFETCH(bool, modify);
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(documentTable(screen), {0});
        if (modify)
            screen.retakeMenuAddFromCameraCommand();
        else
            screen.addDOCFromCameraMenuHandler();
        // Closing may destroy the popover, so it is watched through a QPointer, and the wait below
        // accepts both a destroyed and a hidden one.
        QPointer<Popover> camera = screen.RBLCameraCapturePopover();
        QVERIFY(camera && camera->isShown());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // Stands in for the camera delivering a picture. The two ways of opening it answer to
        // different notifications, so the name must fit the command used above.
        NotificationCenter::defaultCenter()->post(modify ? NotificationNames::imageCaptureModifyDone
                                                         : NotificationNames::imageCaptureDone,
                                                  QVariant::fromValue(picture));
        QTRY_VERIFY(!camera || !camera->isShown());
        QVERIFY(screen.RBLImportMediaPopover() && screen.RBLImportMediaPopover()->isShown());
        auto* sheet =
            qobject_cast<ImageBrowserVC*>(screen.RBLImportMediaPopover()->contentWidget());
        // For a new picture the sheet has no record yet; for a retake it holds the selected
        // document, here the one in row 0.
        QCOMPARE(sheet->documentRecord(), modify ? documentsOf(inventory, "A").at(0)
                                                 : std::shared_ptr<QNP_InventoryDocument>());
    }

    void theAddButtonTogglesTheSheetAndASavedDocumentClosesIt()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        screen.addDOCFileMenuHandler();
        QVERIFY(screen.RBLImportMediaPopover()->isShown());
        screen.addDOCFileMenuHandler();
        QVERIFY(!screen.RBLImportMediaPopover());
        // Opened a third time so that a sheet is there for the save notification to close. It is
        // posted without a real save, since the sheet should react to the notification alone.
        screen.addDOCFileMenuHandler();
        QPointer<Popover> sheet = screen.RBLImportMediaPopover();
        NotificationCenter::defaultCenter()->post(NotificationNames::DocRecordSave);
        QTRY_VERIFY(!sheet || !sheet->isShown());
    }

    // The sheet of a new document for Apple, then Bee selected in the list: untouched, it
    // closes; typed in, it asks, and kept open names Apple, the item it saves for.
    void theSheetStaysWithItsItem_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("answer");
        // With nothing typed no question is expected, so the answer in this row is never handed to
        // the dialogs.
        QTest::newRow("untouched") << false << int(QMessageBox::NoButton);
        QTest::newRow("typed, Keep Editing") << true << int(QMessageBox::Cancel);
        QTest::newRow("typed, Discard") << true << int(QMessageBox::Discard);
    }
    void theSheetStaysWithItsItem()
    {
        QFETCH(bool, typed);
        QFETCH(int, answer);
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        screen.addDOCFileMenuHandler();
        QPointer<Popover> popover = screen.RBLImportMediaPopover();
        QVERIFY(popover && popover->isShown());
        auto* sheet = qobject_cast<ImageBrowserVC*>(popover->contentWidget());
        ScriptedDialogs dialogs;
        if (typed) {
            // Typing into the name field is what turns the sheet into one with unsaved input, and
            // so makes the change of item ask.
            QTest::keyClicks(sheet->tagNameCtl(), QStringLiteral(" receipt"));
            dialogs.answerButton(QMessageBox::StandardButton(answer));
        }
        // The spy must exist before the selection changes, or it could miss the signal.
        QSignalSpy keptOpen(popover.data(), &Popover::popoverKeptOpen);
        selectRows(itemTable(screen), {1});
        QCOMPARE(dialogs.requests().size(), typed ? 1 : 0);
        // Cancel, shown as Keep Editing, is the one answer that keeps the sheet. The untouched and
        // the discarded one both close.
        const bool kept = answer == QMessageBox::Cancel;
        QTRY_COMPARE(popover && popover->isShown(), kept);
        // The remaining checks use the raw sheet pointer, which may be gone once the popover has
        // closed.
        if (!kept)
            return;
        // Row 1 is selected by now, yet the sheet must still belong to Apple, or its input would
        // be saved to the wrong item.
        QCOMPARE(sheet->ownerID(), QStringLiteral("A"));
        QCOMPARE(sheet->ownerLabel()->text(), QStringLiteral("For \"Apple\""));
        // Kept for Apple once, it is not asked about again as the selection moves on.
        QTRY_COMPARE(keptOpen.size(), 1);
        // A further move of the selection leaves the number of questions at 1 and the sheet open.
        selectRows(itemTable(screen), {2});
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(popover->isShown());
    }

    // ---- Preview, box, move --------------------------------------------------------------

    void spaceTogglesThePreviewWhichKeepsItsDocument()
    {
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(documentTable(screen), {0});
        // Sets the current index besides the selection, because the Down key moves from the
        // current row.
        documentTable(screen)->setCurrentIndex(documentTable(screen)->model()->index(0, 0));
        const auto first = documentsOf(inventory, "A").at(0);
        screen.previewFromTableView(documentTable(screen));
        PreviewPanel* panel = PreviewPanel::sharedPreviewPanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->currentPreviewItem()->originalURL(), QUrl::fromLocalFile(*first->path));
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // The key goes through the screen's handler for the preview panel, which moves the table's
        // selection from row 0 to row 1. The previewed item must still be the first document
        // afterwards.
        QVERIFY(screen.previewPanelHandleKeyPress(&down));
        QCOMPARE(selectedRows(documentTable(screen)), QList<int>{1});
        QCOMPARE(screen.previewItem()->originalURL(), QUrl::fromLocalFile(*first->path));
        // The second call hides the panel, although another row than the previewed one is selected
        // by now.
        screen.previewFromTableView(documentTable(screen));
        QVERIFY(!panel->isVisible());
    }

    // The box acts as the sheet's: ticked it makes the selected document the item's main one,
    // unticked the item has none; the change is saved and shown. With several documents
    // selected it changes nothing.
    void theMainDocumentBoxMakesTheMainDocument_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("primary");
        QTest::newRow("tick another") << QStringList{"D1"} << true << "D1";
        QTest::newRow("untick the main one") << QStringList{"D2"} << false << "";
        // Here the expected main document is the unchanged D2. The ticked column is not used in
        // this row, as the test returns before that check.
        QTest::newRow("several") << QStringList{"D1", "D3"} << false << "D2";
    }
    void theMainDocumentBoxMakesTheMainDocument()
    {
        QFETCH(QStringList, selected);
        QFETCH(bool, ticked);
        QFETCH(QString, primary);
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        QList<int> rows;
        for (const QString& id : selected)
            rows << int(documentsOf(inventory, "A").indexOf(documentWithID(inventory, id)));
        selectRows(documentTable(screen), rows);
        auto* box = control<QCheckBox>(screen, "mainDocumentCeckbox");
        QVERIFY(box->isEnabled());
        const bool before = box->isChecked();
        // Comes after the fixture has been set up, so whatever it records was caused by the click.
        WriteSeam writes;
        box->click();
        waitForSave(screen);
        const auto apple = QNData::shared()->getInventoryFromID("A");
        // A missing main document is turned into an empty string so that one comparison covers set
        // and unset.
        QCOMPARE(apple->PrimaryDocumentID.value_or(QString()), primary);
        if (selected.size() > 1) {
            // A click toggles the box by itself, so its old state shows that the screen put it
            // back.
            QCOMPARE(box->isChecked(), before);
            QVERIFY(writes.writtenPaths().isEmpty());
            return;
        }
        // Compares the whole list: exactly one write, and that to the data file. No document file
        // is rewritten for a change of the main one.
        QCOMPARE(writes.writtenPaths(), QStringList{inventory.home.dataFile()});
        // Shown as the record now is, the row chosen again.
        selectRows(documentTable(screen), rows);
        QCOMPARE(box->isChecked(), ticked);
    }

    void moveOpensTheAssignPopoverForTheDocument()
    {
        Inventory inventory;
        giveAppleDocuments(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(documentTable(screen), {0});
        const auto moved = documentsOf(inventory, "A").at(0);
        // A copy taken before the move, since the record is the same object afterwards and would
        // be compared with itself.
        const QString path = *moved->path;
        screen.moveDocumentMenuHandler(nullptr);
        QVERIFY(screen.RBLAssignToItem()->isShown());
        auto* assign = qobject_cast<SBAssignVC*>(screen.RBLAssignToItem()->contentWidget());
        QCOMPARE(assign->assignType(), 4u);
        // Setting the index from code is followed by a direct call of the change handler, so the
        // choice is processed before Save is pressed.
        assign->comboPopup()->setCurrentIndex(assign->comboPopup()->findText("Bee"));
        assign->comboItemChange();
        assign->saveButtonClick();
        waitForSave(screen);
        QCOMPARE(*moved->itemID, QStringLiteral("B"));
        // A move changes the owner in the record and leaves the file where it is; Apple keeps the
        // other two of its three documents.
        QCOMPARE(*moved->path, path);
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(documentsOf(inventory, "A").size(), 2);
    }
};

// Supplies main, with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestItemDocuments)
#include "tst_itemdocuments.moc"
