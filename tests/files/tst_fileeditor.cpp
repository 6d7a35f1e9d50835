/*
 * Drives the inventory editor form over a temporary documents folder and checks what it shows,
 * what it keeps in memory and what reaches the disk. Each test starts from a freshly loaded list
 * with the primary inventory at index 0 and "Café" at index 1, so a list size of 2 means nothing
 * was added and 3 means one entry was. A test fills the form with initFields, types into its
 * fields and calls saveClick or cancelClick. It then compares the shared store's list,
 * sbFiles.json, the subfolders and the posted notifications. Failures are forced through static
 * settings, the write hook and the template path, which outlive a single editor.
 */
#include "support/TableTranslator.h"
#include "support/TempInventory.h"

#include "files/EditFileInfoVC.h"
#include "platform/AtomicFileWriter.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/RecordMetaTypes.h"
#include "store/data/FileModelStore.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "store/records/QNP_Model.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// The entry exists in memory only; it takes an append to FileList and a saveWithModel call to list
// and store it.
std::shared_ptr<SBFileInfo> entry(const QString& id, const QString& name)
{
    auto info = std::make_shared<SBFileInfo>();
    info->ID = id;
    info->Name = name;
    return info;
}

// Every "fileInfoRecordSaved" posted while it lives.
struct SavedCatcher : QObject {
    // The catcher passes itself as the observer, and the lambda writes into its own list, so it
    // has to be alive while notifications arrive.
    SavedCatcher()
    {
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::fileInfoRecordSaved, this,
            [this](const NotificationCenter::Notification& n) {
                // The shared pointer is kept, not a copy of the entry, so tests can check that the
                // very same object was posted. A payload of another type would add a null pointer
                // and still count.
                saved.append(n.object.value<std::shared_ptr<SBFileInfo>>());
            });
    }
    QList<std::shared_ptr<SBFileInfo>> saved;
};

// Fails the atomic writes whose path ends so.
void failWritesEndingWith(const QString& suffix)
{
    // The hook answers with the error text: a null string lets the write go ahead, other text
    // makes it fail with that message. The suffix is captured by value because the hook outlives
    // this call.
    AtomicFileWriter::setHook([suffix](const QString& path) {
        return path.endsWith(suffix) ? QStringLiteral("Disk full") : QString();
    });
}

// Reads the IDs from the stored file, not from the store's list, so the result proves what was
// persisted. Text that does not parse as JSON gives an empty list.
QStringList listedIDs(const TempInventory& home)
{
    QStringList ids;
    const QJsonObject list =
        QJsonDocument::fromJson(home.read(QStringLiteral("sbFiles.json"))).object();
    for (const QJsonValue& value : list.value(QStringLiteral("file_list")).toArray())
        ids.append(value.toObject().value(QStringLiteral("id")).toString());
    return ids;
}

// Looks at directories alone, since sbFiles.json lies beside them. The starting state is empty:
// the "Café" entry is listed without a folder of its own.
QStringList subfolders(const TempInventory& home)
{
    return QDir(home.documentsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

class TestFileEditor : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempInventory> m_home;
    // Asked anew at each call, so no test keeps hold of a list that was loaded for an earlier one.
    std::shared_ptr<SBFilesModel> list() { return FileModelStore::shared()->filesModel(); }

private slots:
    void init()
    {
        // The temporary home has to exist before the store loads, because the list is read from
        // and saved to its documents folder.
        m_home = std::make_unique<TempInventory>();
        QVERIFY(FileModelStore::shared()->loadModel().isNull());
        // The é is the single character U+00E9 here. The name check relies on that when it offers
        // the same name spelled with two characters.
        list()->FileList.append(entry(QStringLiteral("0C9A7E2B-3D4F-4A1B-9C8D-7E6F5A4B3C2D"),
                                      QStringLiteral("Caf\u00e9")));
        QVERIFY(FileModelStore::shared()->saveWithModel(list()).isNull());
    }
    void cleanup()
    {
        // The template path is static. Left as refusesAMissingTemplate sets it, it would make
        // later tests that create an inventory fail too.
        EditFileInfoVC::setTemplatePath({});
        m_home.reset();
    }

    void fillsTheFormForANewAndAnExistingEntry()
    {
        EditFileInfoVC editor;
        editor.initFields(nullptr);
        QCOMPARE(editor.titleLabel()->text(), QStringLiteral("New Inventory File Info"));
        // Upper-case hex digits in groups of 8-4-4-4-12, which makes 36 characters with the
        // hyphens, and no braces around them.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                    .match(editor.idCtl()->text())
                    .hasMatch());
        QCOMPARE(editor.usedGUID(), editor.idCtl()->text());
        // A new entry has no record until a save succeeds; the failure tests use the same null to
        // show that nothing was created.
        QVERIFY(!editor.modelRecord());

        const auto cafe = list()->FileList.at(1);
        // Changed in memory and not saved, so the form has to take its text from the object it is
        // given.
        cafe->Notes = QStringLiteral("Grandma's flat");
        // The same editor is filled a second time, so whatever the new entry left in the title and
        // the fields must be replaced.
        editor.initFields(cafe);
        QCOMPARE(editor.titleLabel()->text(), QStringLiteral("Edit Inventory File Info"));
        QCOMPARE(editor.idCtl()->text(), cafe->ID);
        QCOMPARE(editor.nameCtl()->text(), cafe->Name);
        QCOMPARE(editor.noteCtl()->text(), cafe->Notes);
    }

    // The ID names the folder: it is shown as text to read, not as a field to type into.
    void theIDIsShownAsPlainText()
    {
        EditFileInfoVC editor;
        QPalette look = editor.palette();
        // Window and Base get clearly different colours, so that the pixel read at the end can
        // tell the form's background from that of an input field.
        look.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
        look.setColor(QPalette::Base, Qt::white);
        editor.setPalette(look);
        editor.setAutoFillBackground(true);
        editor.initFields(nullptr);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QString shown = editor.idCtl()->text();

        // The click offers the widget the focus and the keys are then sent straight to it, so the
        // text stays the same only if the widget itself refuses typing.
        QTest::mouseClick(editor.idCtl(), Qt::LeftButton);
        QTest::keyClicks(editor.idCtl(), QStringLiteral("abc"));
        QCOMPARE(editor.idCtl()->text(), shown);
        QCOMPARE(editor.usedGUID(), shown);

        // Beside the text the form's own background shows, not a field's.
        const QImage image = editor.grab().toImage();
        const QRect id = editor.idCtl()->geometry();
        // Four pixels in from the right edge at mid height: for a widget at x 0 that is 100 wide,
        // right() is 99 and the probe sits at x 95, past the end of the text.
        const QPoint beside(id.right() - 4, id.center().y());
        QCOMPARE(image.pixelColor(beside), QColor(0xE0, 0xE0, 0xE0));
    }

    void checksTheName_data()
    {
        // A null error stands for a name that is accepted; the test derives the expected label
        // state, notification count and list size from it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        // Blanks are not trimmed before the check, so three spaces count as a name.
        QTest::newRow("blanks are a name") << QStringLiteral("   ") << QString();
        QTest::newRow("empty") << QString() << QStringLiteral("Name field cannot be empty");
        QTest::newRow("the primary's name")
            << QStringLiteral("Primary Inventory") << QStringLiteral("Name already taken");
        QTest::newRow("letter case counts") << QStringLiteral("primary inventory") << QString();
        // An e followed by the combining accent U+0301 looks the same as U+00E9 but differs in
        // code points. A plain string comparison would let it through, so the check has to treat
        // both forms as one name.
        QTest::newRow("the same name composed otherwise")
            << QStringLiteral("Cafe\u0301") << QStringLiteral("Name already taken");
    }
    void checksTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        SavedCatcher catcher;
        EditFileInfoVC editor;
        editor.initFields(nullptr);
        editor.nameCtl()->setText(name);
        editor.saveClick();
        QCOMPARE(editor.errorStr()->text(), error);
        // A null and an empty QString compare equal, so the text alone cannot show that no error
        // is displayed; the label must be hidden as well.
        QCOMPARE(editor.errorStr()->isHidden(), error.isNull());
        QCOMPARE(catcher.saved.size(), error.isNull() ? 1 : 0);
        QCOMPARE(list()->FileList.size(), error.isNull() ? 3 : 2);
    }

    void savesAnExistingEntryUnderItsOwnName()
    {
        SavedCatcher catcher;
        EditFileInfoVC editor;
        const auto cafe = list()->FileList.at(1);
        // The name stays "Café", which is already in the list. The check for taken names has to
        // leave out the entry being edited, or no existing entry could be saved unrenamed.
        editor.initFields(cafe);
        editor.noteCtl()->setText(QStringLiteral("Holiday home"));
        editor.saveClick();
        QVERIFY(editor.errorStr()->isHidden());
        // Compares pointers: the edit goes into the existing object, and that object is what gets
        // posted.
        QCOMPARE(catcher.saved, QList{cafe});
        const QJsonObject saved =
            QJsonDocument::fromJson(m_home->read(QStringLiteral("sbFiles.json")))
                .object()
                .value(QStringLiteral("file_list"))
                .toArray()
                .at(1)
                .toObject();
        QCOMPARE(saved.value(QStringLiteral("notes")).toString(), QStringLiteral("Holiday home"));
        // Saving an existing entry updates the list alone; it must not create a folder, even for
        // an entry that has none.
        QVERIFY(subfolders(*m_home).isEmpty());
    }

    // In German the primary inventory reads "Hauptinventar" in the editor; saved as shown it
    // keeps its stored English name, renamed it takes the new one; its German name is taken.
    void thePrimarysTranslatedNameIsShownNotStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // A null "typed" means the name field is left alone, so the save receives the translated
        // text just as it was displayed.
        QTest::newRow("left as shown") << QString() << "Primary Inventory";
        QTest::newRow("renamed") << "Unser Haus"
                                 << "Unser Haus";
    }
    void thePrimarysTranslatedNameIsShownNotStored()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // The table maps a translation context and source text to the German text. QTranslator's
        // destructor removes it from the application, so the next row and test start untranslated.
        TableTranslator german({{{"SBFileInfo", "Primary Inventory"}, "Hauptinventar"}});
        QVERIFY(QCoreApplication::installTranslator(&german));
        EditFileInfoVC editor;
        editor.initFields(list()->FileList.at(0));
        QCOMPARE(editor.nameCtl()->text(), QStringLiteral("Hauptinventar"));
        if (!typed.isNull())
            editor.nameCtl()->setText(typed);
        editor.saveClick();
        QVERIFY2(editor.errorStr()->isHidden(), qPrintable(editor.errorStr()->text()));
        const QJsonObject saved =
            QJsonDocument::fromJson(m_home->read(QStringLiteral("sbFiles.json"))).object();
        QCOMPARE(saved.value("file_list").toArray().at(0).toObject().value("name").toString(),
                 stored);

        // Only the row that kept the default name can check this: once "Unser Haus" is stored,
        // nothing in the list carries the default name any more.
        if (typed.isNull()) {
            editor.initFields(nullptr);
            editor.nameCtl()->setText(QStringLiteral("Hauptinventar"));
            editor.saveClick();
            QCOMPARE(editor.errorStr()->text(), QStringLiteral("Name already taken"));
        }
    }

    void createsANewInventory()
    {
        SavedCatcher catcher;
        EditFileInfoVC editor;
        editor.initFields(nullptr);
        // Taken before the save, so the checks below prove that the folder and both lists use the
        // ID the user was shown.
        const QString shownID = editor.idCtl()->text();
        editor.nameCtl()->setText(QStringLiteral("Workshop"));
        editor.noteCtl()->setText(QStringLiteral("Tools"));
        editor.saveClick();

        QVERIFY2(editor.errorStr()->isHidden(), qPrintable(editor.errorStr()->text()));
        QCOMPARE(shownID.size(), 36);
        QCOMPARE(shownID, shownID.toUpper());
        QCOMPARE(subfolders(*m_home), QStringList{shownID});
        QCOMPARE(listedIDs(*m_home).last(), shownID);
        QCOMPARE(list()->FileList.last()->ID, shownID);
        // Creating an inventory does not open it: the primary one stays the last file.
        QCOMPARE(list()->LastFile, QStringLiteral("1"));
        QCOMPARE(catcher.saved.size(), 1);
        QCOMPARE(catcher.saved.first(), editor.modelRecord());
        QCOMPARE(editor.modelRecord()->Notes, QStringLiteral("Tools"));
        QFile templateFile{QLatin1String(EditFileInfoVC::TemplateResource)};
        QVERIFY(templateFile.open(QIODevice::ReadOnly));
        // The new data file must be a byte-for-byte copy of the built-in template.
        QCOMPARE(m_home->read(shownID + QStringLiteral("/Stowbook.json")), templateFile.readAll());
    }

    void refusesAnExistingFolder()
    {
        EditFileInfoVC editor;
        editor.initFields(nullptr);
        // The folder can be made only after initFields, which picks the ID that names it.
        QVERIFY(QDir(m_home->documentsFolder()).mkdir(editor.usedGUID()));
        editor.nameCtl()->setText(QStringLiteral("Workshop"));
        editor.saveClick();
        QCOMPARE(editor.errorStr()->text(),
                 QStringLiteral("A file called %1 already exists!").arg(editor.usedGUID()));
        QCOMPARE(list()->FileList.size(), 2);
    }

    // The folder cannot be made: the message names it and gives the system's reason.
    void aFolderThatCannotBeMadeShowsWhy_data()
    {
        QTest::addColumn<bool>("documentsIsAFile");
        QTest::addColumn<QString>("reason");
        // Both reasons are the system's own texts for a failed mkdir: the first when the name is
        // taken by a plain file, the second when a parent in the path is not a directory.
        QTest::newRow("a file where the folder goes") << false << QStringLiteral("File exists");
        QTest::newRow("the documents folder is a file")
            << true << QStringLiteral("Not a directory");
    }
    void aFolderThatCannotBeMadeShowsWhy()
    {
        QFETCH(bool, documentsIsAFile);
        QFETCH(QString, reason);
        EditFileInfoVC editor;
        editor.initFields(nullptr);
        const QString documents = m_home->documentsFolder();
        if (documentsIsAFile) {
            // Puts a plain file where the documents folder was, so nothing can be created beneath
            // that path.
            QVERIFY(QDir(documents).removeRecursively());
            QFile file(documents);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            // A plain file takes the ID's place here. A directory there leads to the "already
            // exists" message instead, as refusesAnExistingFolder shows.
            m_home->write(editor.usedGUID(), "a plain file");
        }
        editor.nameCtl()->setText(QStringLiteral("Workshop"));
        editor.saveClick();
        const QString folder = documents + QLatin1Char('/') + editor.usedGUID();
        QCOMPARE(editor.errorStr()->text(),
                 QStringLiteral("The folder \"%1\" could not be created: %2").arg(folder, reason));
        QVERIFY(!editor.errorStr()->isHidden());
        QVERIFY(!editor.modelRecord());
        QCOMPARE(list()->FileList.size(), 2);
    }

    void refusesAMissingTemplate()
    {
        EditFileInfoVC::setTemplatePath(m_home->path(QStringLiteral("no-such-template.json")));
        EditFileInfoVC editor;
        editor.initFields(nullptr);
        editor.nameCtl()->setText(QStringLiteral("Workshop"));
        editor.saveClick();
        QCOMPARE(editor.errorStr()->text(),
                 QStringLiteral("Error loading a template inventory file!"));
        // The refused save must leave neither a folder nor a list entry behind.
        QVERIFY(subfolders(*m_home).isEmpty());
        QCOMPARE(list()->FileList.size(), 2);
    }

    // A failed step leaves no folder and no entry behind, and the next Save creates.
    void retriesAfterAFailedWrite_data()
    {
        QTest::addColumn<QString>("failingFile");
        // The leading slash makes the hook match the whole file name, not just its ending.
        QTest::newRow("the data file") << QStringLiteral("/Stowbook.json");
        QTest::newRow("the inventory list") << QStringLiteral("/sbFiles.json");
    }
    void retriesAfterAFailedWrite()
    {
        QFETCH(QString, failingFile);
        SavedCatcher catcher;
        // Kept as raw bytes, so even a rewrite of the list that merely changes its layout would be
        // noticed.
        const QByteArray listBefore = m_home->read(QStringLiteral("sbFiles.json"));
        EditFileInfoVC editor;
        editor.initFields(nullptr);
        editor.nameCtl()->setText(QStringLiteral("Workshop"));
        failWritesEndingWith(failingFile);
        editor.saveClick();
        QVERIFY(!editor.errorStr()->isHidden());
        QVERIFY(editor.errorStr()->text().contains(QStringLiteral("Disk full")));
        QVERIFY(!editor.modelRecord());
        QVERIFY(subfolders(*m_home).isEmpty());
        QCOMPARE(list()->FileList.size(), 2);
        QCOMPARE(m_home->read(QStringLiteral("sbFiles.json")), listBefore);
        QVERIFY(catcher.saved.isEmpty());

        AtomicFileWriter::setHook({});
        // Saves with the same editor and no further initFields, so the failed attempt must have
        // left its fields and ID usable.
        editor.saveClick();
        QVERIFY(editor.errorStr()->isHidden());
        QCOMPARE(subfolders(*m_home), QStringList{editor.usedGUID()});
        QCOMPARE(listedIDs(*m_home).last(), editor.usedGUID());
        QVERIFY(m_home->exists(editor.usedGUID() + QStringLiteral("/Stowbook.json")));
        // The catcher has listened since before the failure, so a count of one shows that only the
        // successful save was announced.
        QCOMPARE(catcher.saved.size(), 1);
    }

    void cancelKeepsTheEntry()
    {
        SavedCatcher catcher;
        const QByteArray listBefore = m_home->read(QStringLiteral("sbFiles.json"));
        EditFileInfoVC editor;
        // Shown first, because the later check that cancelling hides the editor would pass
        // trivially on one that was never visible.
        editor.show();
        const auto cafe = list()->FileList.at(1);
        editor.initFields(cafe);
        editor.nameCtl()->setText(QStringLiteral("Renamed"));
        editor.noteCtl()->setText(QStringLiteral("Changed"));
        editor.cancelClick();
        QVERIFY(!editor.isVisible());
        // Typing stays in the fields until a save; the shared entry object must be untouched, not
        // merely the file.
        QCOMPARE(cafe->Name, QStringLiteral("Caf\u00e9"));
        QVERIFY(cafe->Notes.isEmpty());
        QCOMPARE(m_home->read(QStringLiteral("sbFiles.json")), listBefore);
        QVERIFY(catcher.saved.isEmpty());
    }

    // The template is what the store writes for an inventory without records, and reads back.
    void theTemplateIsAnEmptyDataFile()
    {
        QFile templateFile{QLatin1String(EditFileInfoVC::TemplateResource)};
        QVERIFY(templateFile.open(QIODevice::ReadOnly));
        const QByteArray bytes = templateFile.readAll();
        QNP_Model empty;
        empty.allocateEmptyArrays();
        QString error;
        // An exact byte comparison, so a change to how the store writes its data needs a matching
        // change to the template.
        QCOMPARE(bytes, empty.toData(&error));
        const auto read = QNP_Model::fromData(bytes, &error);
        QVERIFY2(read, qPrintable(error));
        // The list must be there and empty; the pointer is tested first because a null list would
        // count as missing.
        QVERIFY(read->assetscat && read->assetscat->isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFileEditor)
#include "tst_fileeditor.moc"
