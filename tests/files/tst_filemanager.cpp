/*
 * Runs the inventory list sheet in its Open, Manage and New modes in a real window, over a
 * temporary documents folder and with scripted answers to its dialogs. Most tests build a list
 * with useList, show the sheet with openSheet, select a row and trigger an action. They then
 * compare the sheet, the stored list, the folders, the recorded dialogs and the posted "open"
 * notifications. The primary inventory has the ID "1" and sits in row 0, and LastFile decides
 * which entry counts as open. The sheet selects a row by itself shortly after opening and
 * disappears once an inventory is opened, so tests wait for the first and watch for the second.
 */
#include "support/BackupTesting.h"
#include "support/FolderSnapshot.h"
#include "support/TableTranslator.h"
#include "support/TempInventory.h"
#include "support/ui/DiscardQuestion.h"
#include "support/ui/ScriptedDialogs.h"

#include "files/EditFileInfoVC.h"
#include "files/FileManagerCellView.h"
#include "files/FileManagerVC.h"
#include "files/core/InventoryFolder.h"
#include "platform/AtomicFileWriter.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/RBLAskDeleteItemVC.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each ID also names the inventory's folder and its group of reminders.
const QString kSecond = QStringLiteral("5B1E0A9C-2F3D-4E6A-8B7C-1D2E3F4A5B6C");
const QString kThird = QStringLiteral("7D3F2C1B-4A5E-4F6B-9C8D-2E3F4A5B6C7D");

// Gives a loose entry; useList turns it into a listed one with a folder.
std::shared_ptr<SBFileInfo> entry(const QString& id, const QString& name)
{
    auto info = std::make_shared<SBFileInfo>();
    info->ID = id;
    info->Name = name;
    return info;
}

// Every "openInventoryFile" posted while it lives.
struct OpenCatcher : QObject {
    OpenCatcher()
    {
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::openInventoryFile, this,
            [this](const NotificationCenter::Notification& n) {
                // The payload is the ID of the inventory to open, so tests can compare it with
                // LastFile and the entries' IDs.
                opened.append(n.object.toString());
            });
    }
    QStringList opened;
};

} // namespace

class TestFileManager : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempInventory> m_home;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // The parent of the sheets; destroying it also deletes a sheet that a failed test left open.
    std::unique_ptr<QWidget> m_window;

    std::shared_ptr<SBFilesModel> list() { return FileModelStore::shared()->filesModel(); }

    // The list: the primary inventory, then the given entries, each with its folder.
    void useList(const QList<std::shared_ptr<SBFileInfo>>& entries, const QString& open)
    {
        for (const auto& info : entries) {
            // Appended behind the primary inventory, so the first given entry ends up in row 1 and
            // the second in row 2.
            list()->FileList.append(info);
            QDir(m_home->documentsFolder()).mkdir(info->ID);
            // A minimal data file, so that opening or deleting the entry deals with a real folder
            // that has something in it.
            m_home->write(info->ID + QStringLiteral("/Stowbook.json"), "{}");
        }
        // This makes an entry the open one. It takes the ID "1" for the primary inventory or the
        // ID of one of the given entries.
        list()->LastFile = open;
        QVERIFY(FileModelStore::shared()->saveWithModel(list()).isNull());
    }

    FileManagerVC* openSheet(FileManagerVC::Mode mode)
    {
        // The window owns the sheet. Tests that close it through an action hold it in a QPointer,
        // which turns null once the sheet is gone.
        auto* sheet = new FileManagerVC(mode, m_window.get());
        sheet->open();
        if (!QTest::qWaitForWindowExposed(sheet))
            return nullptr;
        // The sheet makes its own selection after SelectionDelayMs. Waiting a little longer keeps
        // that late selection from replacing the row a test picks next.
        QTest::qWait(FileManagerVC::SelectionDelayMs + 20);
        return sheet;
    }

    void select(FileManagerVC* sheet, int row) { sheet->tableView()->selectRow(row); }

    // A double click selects its row first.
    void doubleClick(FileManagerVC* sheet, int row)
    {
        select(sheet, row);
        // The signal is emitted directly, without mouse events, so the table does not select the
        // row by itself as it would for a real double click.
        emit sheet->tableView()->doubleClicked(sheet->tableView()->model()->index(row, 0));
    }

    // Asks to delete the row and agrees.
    void confirmDelete(FileManagerVC* sheet, int row)
    {
        select(sheet, row);
        // Calls the handler itself, not the button, so the question comes up even for rows whose
        // Delete button is disabled.
        sheet->deleteRecordHandler();
        QVERIFY(sheet->askDeletePopover()->isShown());
        // The outcome may arrive after this returns, so callers wait for the resulting alert
        // before they look at folders and lists.
        sheet->askDelete()->okButtonClick();
    }

    // Joins the main and the detail text of each recorded dialog, in the order they were asked,
    // into "text | detail". A test can then compare the whole run of messages at once.
    QStringList alerts() const
    {
        QStringList texts;
        for (const Dialogs::Request& request : m_dialogs->requests())
            texts.append(request.text + QStringLiteral(" | ") + request.informativeText);
        return texts;
    }

private slots:
    // Without an animation a popover counts as shown or closed at once, and the tests need not
    // wait for it.
    void initTestCase() { Popover::setAnimationDuration(0); }
    void init()
    {
        // The home comes first because the store loads its list from there; the dialogs are
        // replaced before a sheet exists that could ask something.
        m_home = std::make_unique<TempInventory>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        QVERIFY(FileModelStore::shared()->loadModel().isNull());
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The remove hook is static and would otherwise make deletions in later tests fail as
        // well.
        InventoryFolder::setRemoveHook({});
        // The window goes first and takes a remaining sheet with it, while the dialogs and the
        // folder that the sheet works with still exist.
        m_window.reset();
        m_dialogs.reset();
        m_home.reset();
    }

    void selectsThePrimaryAloneAfterLoading()
    {
        // Built by hand, since openSheet waits until the selection has been made and this test
        // needs to see the moment before it.
        auto* sheet = new FileManagerVC(FileManagerVC::Mode::Manage, m_window.get());
        sheet->open();
        QCOMPARE(sheet->tableView()->model()->rowCount(), 1);
        QVERIFY(!sheet->tableView()->selectionModel()->hasSelection());
        QTRY_VERIFY(sheet->tableView()->selectionModel()->isRowSelected(0, {}));
        QVERIFY(sheet->openButton()->isEnabled());
        // The primary inventory can be opened, but the sheet offers neither editing nor deleting
        // for it.
        QVERIFY(!sheet->editButton()->isEnabled());
        QVERIFY(!sheet->deleteButton()->isEnabled());
        QVERIFY(sheet->addButton()->isEnabled());
        QCOMPARE(sheet->selectedRecord()->ID, QStringLiteral("1"));
        sheet->close();
    }

    // Another inventory open: its row is the one highlighted, and Open straight away keeps it
    // open instead of switching to the primary one.
    void highlightsTheOpenInventory()
    {
        // With "Shed" open, its row is 2: the primary is row 0 and "Flat" is row 1.
        useList({entry(kSecond, QStringLiteral("Flat")), entry(kThird, QStringLiteral("Shed"))},
                kThird);
        const QByteArray before = m_home->read(QStringLiteral("sbFiles.json"));
        OpenCatcher catcher;
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Open);
        QVERIFY(sheet);
        // Exactly one row may be selected, so the primary is not highlighted along with the open
        // one.
        QTRY_COMPARE(sheet->tableView()->selectionModel()->selectedRows().size(), 1);
        QVERIFY(sheet->tableView()->selectionModel()->isRowSelected(2, {}));
        QCOMPARE(sheet->selectedRecord()->ID, kThird);
        QVERIFY(!sheet->deleteButton()->isEnabled());
        sheet->openSelected();
        QTRY_VERIFY(!sheet);
        // Opening what is already open just closes the sheet: no notification is posted, and the
        // list file keeps its bytes.
        QVERIFY(catcher.opened.isEmpty());
        QCOMPARE(m_home->read(QStringLiteral("sbFiles.json")), before);
    }

    void theOpenEntryCanBeEditedButNotDeleted()
    {
        useList({entry(kSecond, QStringLiteral("Flat")), entry(kThird, QStringLiteral("Shed"))},
                kSecond);
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Manage);
        QVERIFY(sheet);
        // Row 1 is the open inventory and row 2 is not, so Delete must change from disabled to
        // enabled between the two.
        select(sheet, 1);
        QVERIFY(sheet->editButton()->isEnabled());
        QVERIFY(sheet->openButton()->isEnabled());
        QVERIFY(!sheet->deleteButton()->isEnabled());
        select(sheet, 2);
        QVERIFY(sheet->deleteButton()->isEnabled());
        // With nothing selected there is no entry to act on, so the buttons for opening and
        // editing switch off.
        sheet->tableView()->clearSelection();
        QVERIFY(!sheet->openButton()->isEnabled() && !sheet->editButton()->isEnabled());
        sheet->close();
    }

    void rowsShowTheOpenAndThePrimaryEntry()
    {
        QPalette palette;
        // A colour no default palette is likely to use, so a match below shows that the value came
        // from this palette.
        palette.setColor(QPalette::Highlight, QColor(0xff, 0x80, 0x00));
        auto flat = entry(kSecond, QStringLiteral("Flat"));
        flat->Notes = QStringLiteral("Rented");
        // The row's texts and colours are computed from the entry, the ID of the open inventory
        // and the palette alone, so no sheet or table is needed here.
        const auto open = FileManagerCellView::forEntry(*flat, kSecond, palette);
        QCOMPARE(open.ID, kSecond);
        QVERIFY(open.idShown);
        QCOMPARE(open.fileNotes, QStringLiteral("Rented"));
        QCOMPARE(open.activeBox, QColor(0xff, 0x80, 0x00));
        QCOMPARE(open.nameColor, QColor(0xff, 0x80, 0x00));
        // The same call for an entry that is not open: the marker box is fully transparent and the
        // name has the ordinary text colour. Being the primary, it also hides its ID and shows a
        // standard note although the entry has none.
        const auto primary = FileManagerCellView::forEntry(
            *entry(QStringLiteral("1"), QStringLiteral("Main")), kSecond, palette);
        QVERIFY(!primary.idShown);
        QVERIFY(primary.ID.isEmpty());
        QVERIFY(primary.fileNotes.startsWith(QStringLiteral("Primary inventory file.")));
        QCOMPARE(primary.activeBox.alpha(), 0);
        QCOMPARE(primary.nameColor, palette.color(QPalette::Text));
    }

    // The sheet's first row names the primary inventory in the user's language; another one
    // keeps the name the user gave it.
    void rowsNameThePrimaryInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("default primary") << "1"
                                         << "Primary Inventory"
                                         << "Hauptinventar";
        // The ID alone does not trigger the translation: a primary inventory that was renamed
        // shows the name it was given.
        QTest::newRow("renamed primary") << "1"
                                         << "Main"
                                         << "Main";
        QTest::newRow("another") << kSecond << "Flat"
                                 << "Flat";
    }
    void rowsNameThePrimaryInTheUsersLanguage()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // Translates just this one pair of context and text; the other names in the table above
        // have no translation to fall back on.
        TableTranslator german({{{"SBFileInfo", "Primary Inventory"}, "Hauptinventar"}});
        QVERIFY(QCoreApplication::installTranslator(&german));
        QCOMPARE(FileManagerCellView::forEntry(*entry(id, name), kSecond, QPalette()).Name, shown);
    }

    void openingTheOpenEntryOnlyCloses()
    {
        useList({entry(kSecond, QStringLiteral("Flat"))}, kSecond);
        const QByteArray before = m_home->read(QStringLiteral("sbFiles.json"));
        OpenCatcher catcher;
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Open);
        // The open entry is already selected by then; selecting it again makes the test
        // independent of that.
        select(sheet, 1);
        sheet->openSelected();
        QTRY_VERIFY(!sheet);
        QVERIFY(catcher.opened.isEmpty());
        // Choosing the inventory that is already open is no error, so no dialog may appear.
        QVERIFY(m_dialogs->requests().isEmpty());
        QCOMPARE(m_home->read(QStringLiteral("sbFiles.json")), before);
    }

    void opensAnotherEntryAfterSavingTheList()
    {
        useList({entry(kSecond, QStringLiteral("Flat"))}, QStringLiteral("1"));
        OpenCatcher catcher;
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Open);
        select(sheet, 1);
        sheet->openSelected();
        QTRY_VERIFY(!sheet);
        // The notification carries the ID of the chosen entry and is posted once.
        QCOMPARE(catcher.opened, QStringList{kSecond});
        // Read afresh from the disk, not taken from the shared store, to show that the choice
        // would survive a restart.
        QCOMPARE(FileModelStore::readModel(m_home->documentsFolder()).model->LastFile, kSecond);
    }

    void aFailedListSaveOpensNothing()
    {
        useList({entry(kSecond, QStringLiteral("Flat"))}, QStringLiteral("1"));
        const QByteArray before = m_home->read(QStringLiteral("sbFiles.json"));
        OpenCatcher catcher;
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Open);
        select(sheet, 1);
        // Set after useList, whose own save has to succeed. From here on writes fail, whatever
        // their path.
        AtomicFileWriter::setHook([](const QString&) { return QStringLiteral("Disk full"); });
        sheet->openSelected();
        QCOMPARE(m_dialogs->requests().size(), 1);
        QCOMPARE(m_dialogs->requests().first().text,
                 QStringLiteral("Error opening inventory file"));
        QVERIFY(
            m_dialogs->requests().first().informativeText.contains(QStringLiteral("Disk full")));
        QVERIFY(catcher.opened.isEmpty());
        // The choice must be undone in memory too, or the store would name an inventory that was
        // never opened.
        QCOMPARE(list()->LastFile, QStringLiteral("1"));
        QCOMPARE(m_home->read(QStringLiteral("sbFiles.json")), before);
        // The sheet stays up after the error, so the user can try again or pick another entry.
        QVERIFY(sheet);
        sheet->close();
    }

    void deletesAnInventoryWithItsFolder()
    {
        useList({entry(kSecond, QStringLiteral("Flat")), entry(kThird, QStringLiteral("Shed"))},
                QStringLiteral("1"));
        // A second file beside the data file shows that the folder goes with everything in it.
        m_home->write(kThird + QStringLiteral("/photo.jpg"), "jpeg");
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Manage);
        confirmDelete(sheet, 2);
        QTRY_COMPARE(alerts(),
                     QStringList{QStringLiteral(
                         "Success | Inventory file and all its data successfuly deleted!")});
        QVERIFY(!m_home->exists(kThird));
        // The neighbour's folder must survive; only the selected entry's folder is removed.
        QVERIFY(m_home->exists(kSecond + QStringLiteral("/Stowbook.json")));
        const auto saved = FileModelStore::readModel(m_home->documentsFolder()).model;
        QCOMPARE(saved->FileList.size(), 2);
        QCOMPARE(saved->FileList.last()->ID, kSecond);
        // The table has to follow the stored list: the primary and "Flat" are left.
        QCOMPARE(sheet->tableView()->model()->rowCount(), 2);
        // Its reminders go with it; the others' stay.
        QCOMPARE(m_home->reminders().groups(), (QStringList{"1", kSecond}));
        sheet->close();
    }

    void aMissingFolderStillRemovesTheEntry()
    {
        useList({entry(kSecond, QStringLiteral("Flat"))}, QStringLiteral("1"));
        // Removes the folder behind the store's back, so the entry points at nothing when it is
        // deleted.
        QVERIFY(QDir(m_home->path(kSecond)).removeRecursively());
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Manage);
        confirmDelete(sheet, 1);
        QTRY_COMPARE(alerts(), QStringList{QStringLiteral(
                                   "Error deleting inventory file's folder | The inventory "
                                   "folder doesn't exist but file record removed!")});
        // Only the primary remains. Were the entry kept, it could never be deleted, as its folder
        // would be missing at each attempt.
        QCOMPARE(FileModelStore::readModel(m_home->documentsFolder()).model->FileList.size(), 1);
        sheet->close();
    }

    void aFolderThatStaysKeepsTheList()
    {
        useList({entry(kSecond, QStringLiteral("Flat"))}, QStringLiteral("1"));
        const QByteArray before = m_home->read(QStringLiteral("sbFiles.json"));
        // Like the write hook, this one answers with the error text, and "Busy" shows up as the
        // detail of the alert. The folder is left in place.
        InventoryFolder::setRemoveHook([](const QString&) { return QStringLiteral("Busy"); });
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Manage);
        confirmDelete(sheet, 1);
        QTRY_COMPARE(alerts(),
                     QStringList{QStringLiteral("Error deleting inventory file's folder | Busy")});
        // An entry may leave the list only once its folder is gone; otherwise the data would stay
        // on disk with nothing pointing to it.
        QCOMPARE(m_home->read(QStringLiteral("sbFiles.json")), before);
        QCOMPARE(list()->FileList.size(), 2);
        QCOMPARE(sheet->tableView()->model()->rowCount(), 2);
        sheet->close();
    }

    // IDs a restored or edited list may hold: none of them may reach a folder that is not an
    // inventory's own, nor the open or the primary inventory.
    void unsafeIDsDeleteNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << QString();
        // Appended to the documents path, "." is that folder itself and ".." its parent, so
        // removing either would take all the inventories along.
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("parent path") << QStringLiteral("../x");
        // A second entry with the primary's ID, which must not lead to the primary inventory's
        // data.
        QTest::newRow("primary") << QStringLiteral("1");
        QTest::newRow("open") << kSecond;
        // An ordinary-looking name that is a symbolic link to a folder elsewhere, created in the
        // test below.
        QTest::newRow("link") << QStringLiteral("LINKED");
    }
    void unsafeIDsDeleteNothing()
    {
        QFETCH(QString, id);
        // "Flat" is the open inventory, so the row that reuses its ID stands for an attempt to
        // delete the open one.
        useList({entry(kSecond, QStringLiteral("Flat"))}, kSecond);
        QTemporaryDir outside;
        // The unnamed QFile closes at the end of the statement and leaves an empty file, which
        // would vanish if the link were followed.
        QFile(outside.filePath(QStringLiteral("keep.txt"))).open(QIODevice::WriteOnly);
        QVERIFY(QFile::link(outside.path(), m_home->path(QStringLiteral("LINKED"))));
        // Creates the folder that "../x" leads to, so that the row has something real to lose.
        QDir(m_home->documentsFolder()).mkpath(QStringLiteral("../x"));
        // Added in memory after the list was saved, at row 2. The list file does not hold it, and
        // the test does not save it.
        list()->FileList.append(entry(id, QStringLiteral("Suspect")));
        // Taken one level above the documents folder and after all the preparation, so it also
        // covers what the parent paths could reach.
        const QStringList before = FolderSnapshot::of(m_home->path(QStringLiteral("..")));
        const QStringList outsideBefore = FolderSnapshot::of(outside.path());

        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Manage);
        // The question is asked and agreed to, past the state of the Delete button, so the refusal
        // has to come from the deletion itself.
        confirmDelete(sheet, 2);
        QTRY_COMPARE(m_dialogs->requests().size(), 1);
        QCOMPARE(m_dialogs->requests().first().text,
                 QStringLiteral("Error deleting inventory file's folder"));
        QCOMPARE(FolderSnapshot::of(m_home->path(QStringLiteral(".."))), before);
        QCOMPARE(FolderSnapshot::of(outside.path()), outsideBefore);
        // The primary, "Flat" and the suspect entry are all still listed: a refused deletion does
        // not drop the entry either.
        QCOMPARE(list()->FileList.size(), 3);
        sheet->close();
    }

    void theDeleteKeyDeletesNothing()
    {
        useList({entry(kSecond, QStringLiteral("Flat"))}, QStringLiteral("1"));
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Manage);
        select(sheet, 1);
        QTest::keyClick(sheet->tableView(), Qt::Key_Delete);
        QTest::keyClick(sheet->tableView(), Qt::Key_Backspace);
        // Gives a question that opens late the time to appear, so that its absence means
        // something.
        QTest::qWait(50);
        QVERIFY(!sheet->askDeletePopover()->isShown());
        QVERIFY(m_home->exists(kSecond));
        QCOMPARE(list()->FileList.size(), 2);
        sheet->close();
    }

    void newOpensTheEditorAtTheAddButton()
    {
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::New);
        // In New mode the sheet opens the editor by itself, without a click on the Add button.
        QTRY_VERIFY(sheet->popover() && sheet->popover()->isShown());
        QCOMPARE(sheet->popover()->anchorWidget(), sheet->addButton());
        QVERIFY(!sheet->editor()->modelRecord());
        QVERIFY(!sheet->buttonView()->isHidden());

        // Return saves, once, and closes the editor; the new inventory is the last row,
        // selected, so that Open right away opens it.
        int saves = 0;
        // Serves only as the observer the subscription belongs to. It is declared after the
        // counter and so is destroyed before it.
        QObject heard;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::fileInfoRecordSaved, &heard,
            [&saves](const NotificationCenter::Notification&) { ++saves; });
        QTest::keyClicks(sheet->editor()->nameCtl(), QStringLiteral("Werkstatt"));
        QTest::keyClick(sheet->editor()->nameCtl(), Qt::Key_Return);
        QTRY_VERIFY(!sheet->popover() || !sheet->popover()->isShown());
        // Return can reach both the name field and a default button; a count of one shows that the
        // save did not run twice.
        QCOMPARE(saves, 1);
        QCOMPARE(sheet->tableView()->model()->rowCount(), 2);
        QCOMPARE(sheet->tableView()->model()->index(1, 0).data().toString(),
                 QStringLiteral("Werkstatt"));
        // The editor may be gone by now, so the new ID is taken from the end of the list.
        const QString created = list()->FileList.last()->ID;
        QCOMPARE(sheet->selectedRecord()->ID, created);
        QCOMPARE(sheet->tableView()->selectionModel()->selectedRows().value(0).row(), 1);
        QVERIFY(sheet->deleteButton()->isEnabled());

        OpenCatcher catcher;
        QTest::mouseClick(sheet->openButton(), Qt::LeftButton);
        // Compared without waiting: the notification is posted while the click is still being
        // handled.
        QCOMPARE(catcher.opened, QStringList{created});
        QCOMPARE(list()->LastFile, created);
    }

    // Escape in the new inventory's name asks first once the user typed in it.
    void theEditorAsksBeforeItsTypingGoes_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("untouched") << false;
        QTest::newRow("typed") << true;
    }
    void theEditorAsksBeforeItsTypingGoes()
    {
        QFETCH(bool, typed);
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::New);
        // The popover opens a moment after the sheet, and Escape has to go to a name field that is
        // already on show.
        QTRY_VERIFY(sheet->popover() && sheet->popover()->isShown());
        // Whether a question is expected depends on "typed"; the scripted dialogs are handed over
        // because the question goes through them.
        DiscardQuestion::escapeAfter(typed, sheet->popover(), sheet->editor()->nameCtl(),
                                     *m_dialogs);
        sheet->close();
    }

    void editingKeepsTheEditedEntrySelected()
    {
        useList({entry(kSecond, QStringLiteral("Flat")), entry(kThird, QStringLiteral("Shed"))},
                QStringLiteral("1"));
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Manage);
        // Row 2 is "Shed", which is neither the open entry nor the primary, so a selection that
        // fell back to a default would be noticed.
        select(sheet, 2);
        sheet->editRecordHandler();
        QTRY_VERIFY(sheet->editor());
        sheet->editor()->nameCtl()->setText(QStringLiteral("Garden shed"));
        sheet->editor()->saveClick();
        QTRY_VERIFY(!sheet->popover() || !sheet->popover()->isShown());
        // Checked by ID and not by row, because the table is updated after the save and the
        // selection must still mean the same entry.
        QCOMPARE(sheet->selectedRecord()->ID, kThird);
        QCOMPARE(sheet->tableView()->model()->index(2, 0).data().toString(),
                 QStringLiteral("Garden shed"));
        sheet->close();
    }

    void editAndDoubleClickAnchorTheEditor()
    {
        useList({entry(kSecond, QStringLiteral("Flat"))}, QStringLiteral("1"));
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Manage);
        QVERIFY(!sheet->popover());
        select(sheet, 1);
        QTest::mouseClick(sheet->editButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->popover() && sheet->popover()->isShown());
        // An editor opened with the Edit button points at the Add button, just as one for a new
        // inventory does.
        QCOMPARE(sheet->popover()->anchorWidget(), sheet->addButton());
        QCOMPARE(sheet->editor()->modelRecord()->ID, kSecond);

        doubleClick(sheet, 1);
        // The editor from the Edit click may still be up. The popover is asked for at each try,
        // since the double click can replace it with one anchored in the table.
        QTRY_VERIFY(sheet->popover() &&
                    sheet->popover()->anchorWidget() == sheet->tableView()->viewport());
        QCOMPARE(sheet->editor()->idCtl()->text(), kSecond);
        sheet->close();
    }

    void doubleClickOnThePrimary_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("opens");
        // The mode travels through the table as an int and is cast back when the sheet is opened.
        QTest::newRow("open") << int(FileManagerVC::Mode::Open) << true;
        QTest::newRow("manage") << int(FileManagerVC::Mode::Manage) << false;
        QTest::newRow("new") << int(FileManagerVC::Mode::New) << false;
    }
    void doubleClickOnThePrimary()
    {
        QFETCH(int, mode);
        QFETCH(bool, opens);
        // Another inventory is open, so opening the primary is a real switch and has to be
        // announced.
        useList({entry(kSecond, QStringLiteral("Flat"))}, kSecond);
        OpenCatcher catcher;
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode(mode));
        // In New mode the editor is already up. It is closed first, so that a popover seen after
        // the double click can only come from that click.
        if (sheet->popover())
            sheet->popover()->close();
        QTRY_VERIFY(!sheet->popover() || !sheet->popover()->isShown());
        QPointer<Popover> before = sheet->popover();
        doubleClick(sheet, 0);
        if (opens) {
            QTRY_VERIFY(!sheet);
            QCOMPARE(catcher.opened, QStringList{QStringLiteral("1")});
        } else {
            // Nothing is supposed to happen here, so the test waits a short while before it checks
            // that the sheet and the popover are unchanged.
            QTest::qWait(50);
            QVERIFY(sheet);
            QVERIFY(catcher.opened.isEmpty());
            QVERIFY(!sheet->popover() || !sheet->popover()->isShown());
            sheet->close();
        }
    }

    // The copy kept before the sample data: offered while it is there, put back only once
    // the user agrees, with what the primary inventory held kept beside it.
    void putBackIsOfferedWhileACopyIsKept_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("agreed") << int(QMessageBox::Yes);
        QTest::newRow("declined") << int(QMessageBox::No);
    }

    void putBackIsOfferedWhileACopyIsKept()
    {
        QFETCH(int, answer);
        const bool agreed = answer == QMessageBox::Yes;
        // The two data files differ in the name of their item, which later tells which of them is
        // in place and loaded.
        const QByteArray sample = BackupTesting::inventoryNamed(QStringLiteral("Sample lamp"));
        const QByteArray mine = BackupTesting::inventoryNamed(QStringLiteral("My bicycle"));
        // The primary inventory's data file lies directly in the documents folder, while the
        // others have a folder named after their ID.
        m_home->write(QStringLiteral("Stowbook.json"), sample);
        // "Keller" is open, so a put-back that is agreed to must also switch to the primary
        // inventory.
        useList({entry(kSecond, QStringLiteral("Keller"))}, kSecond);
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        FileManagerVC* sheet = openSheet(FileManagerVC::Mode::Open);
        QVERIFY(sheet);
        // Without a kept copy there is nothing to put back, and the button stays hidden.
        QVERIFY(sheet->putBackButton()->isHidden());
        sheet->close();

        // The digits at the end of the name are read as date and time; the question shows them in
        // the short format of the user's locale.
        const QString kept = QStringLiteral("Stowbook.json.before-sample-20250203-040506");
        m_home->write(kept, mine);
        // A new sheet is opened after the copy was written, and this one has to offer the button.
        sheet = openSheet(FileManagerVC::Mode::Open);
        QVERIFY(sheet);
        QVERIFY(!sheet->putBackButton()->isHidden());
        // The answer is queued before the click, because the question is asked and answered while
        // the click is being handled.
        m_dialogs->answerButton(QMessageBox::StandardButton(answer));
        sheet->putBackButton()->click();

        const QString question = m_dialogs->requests().first().informativeText;
        QVERIFY2(question.contains(m_home->path(kept)), qPrintable(question));
        // The question also says how many items the copy holds, so the user can judge it before
        // agreeing.
        QVERIFY2(question.contains(QStringLiteral("with 1 item")), qPrintable(question));
        QVERIFY2(question.contains(QLocale().toString(QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6)),
                                                      QLocale::ShortFormat)),
                 qPrintable(question));
        QCOMPARE(m_home->read(QStringLiteral("Stowbook.json")), agreed ? mine : sample);
        // Agreeing uses up the copy: its content becomes the data file and the copy's own file is
        // gone. Declining leaves both files as they were.
        QCOMPARE(m_home->exists(kept), !agreed);
        QCOMPARE(sheet->putBackButton()->isHidden(), agreed);
        QCOMPARE(list()->LastFile, agreed ? QStringLiteral("1") : kSecond);
        // After agreeing, the put-back inventory is the one loaded. After declining, "Keller"
        // still is, and its "{}" data file has no items.
        QCOMPARE(BackupTesting::itemNames(), agreed ? QStringLiteral("My bicycle") : QString());
        // Agreeing brings two dialogs, the question and a report that names where the replaced
        // data was kept; declining brings the question alone.
        QCOMPARE(m_dialogs->requests().size(), agreed ? 2 : 1);
        if (agreed)
            QVERIFY2(alerts().last().contains(QStringLiteral(".before-put-back-")),
                     qPrintable(alerts().last()));
        sheet->close();
    }

    void openModeHidesTheCommandBar()
    {
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Open);
        QVERIFY(sheet->isOpen() && !sheet->isNew() && !sheet->isManage());
        // Open mode is for choosing only, so the bar with the Add, Edit and Delete buttons is
        // hidden and no editor comes up.
        QVERIFY(sheet->buttonView()->isHidden());
        QVERIFY(!sheet->popover());
        sheet->close();
    }

    void theCommandBarFollowsTheAppearance()
    {
        QPointer<FileManagerVC> sheet = openSheet(FileManagerVC::Mode::Manage);
        // The bar's noise is ten times stronger on a dark window than on a light one, and the
        // expected value follows whichever appearance the test runs under.
        QCOMPARE(sheet->buttonView()->noiseOpacity(), sheet->isDarkMode() ? 0.3 : 0.03);
        QPalette dark = sheet->palette();
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        sheet->setPalette(dark);
        // Posts the change by hand, since setting a palette on one widget does not announce it to
        // the application.
        NotificationCenter::defaultCenter()->post(NotificationNames::CustmAppearanceChanged);
        QVERIFY(sheet->isDarkMode());
        QCOMPARE(sheet->buttonView()->noiseOpacity(), 0.3);
        const QRect bar = sheet->buttonView()->rect();
        // The buttons are placed from the right edge in steps of 45: on a bar 600 wide Delete sits
        // at x 560, Add at 515 and Edit at 470, all 9 from the top.
        QCOMPARE(sheet->deleteButton()->geometry().topLeft(), QPoint(bar.width() - 40, 9));
        QCOMPARE(sheet->addButton()->geometry().topLeft(), QPoint(bar.width() - 85, 9));
        QCOMPARE(sheet->editButton()->geometry().topLeft(), QPoint(bar.width() - 130, 9));
        QVERIFY(!sheet->addButton()->pressedIcon().isNull());
        sheet->close();
    }
};

QTEST_MAIN(TestFileManager)
#include "tst_filemanager.moc"
