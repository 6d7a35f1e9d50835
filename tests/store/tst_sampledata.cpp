/*
 * Exercises loading a sample inventory over the primary one, putting the earlier data back,
 * counting the primary items and exporting attachments, all through the shared store. A test
 * usually writes Stowbook.json, and sometimes sbFiles.json, into a temporary folder, calls the
 * store, then checks the result struct, the model in memory and the files left on disk. The order
 * matters: files have to be in place before the store loads them, and sbFiles.json decides which
 * inventory opens. The copies kept beside the data file carry a time stamp in their names, so
 * tests that predict such a name fix the clock first.
 */
#include "support/FakeClock.h"
#include "support/Fixture.h"
#include "support/FolderSnapshot.h"
#include "support/RefetchCounter.h"
#include "support/TempInventory.h"

#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Hands out the shared instance, which the tests use but don't own. The model has to be fetched
// again through appData() after a load, as the tests do, rather than held across one.
QNData* store()
{
    return QNData::shared();
}

// Fills in the path alone, which is what the export tests vary. A null string still gives a path
// that is set, just empty.
std::shared_ptr<QNP_InventoryDocument> documentAt(const QString& path)
{
    auto document = std::make_shared<QNP_InventoryDocument>();
    document->path = path;
    return document;
}

// QVERIFY and QCOMPARE return from the function they stand in, so a failure here marks the test as
// failed but the calling test runs on. The file is closed, and so flushed, when it goes out of
// scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// One item in a second inventory. The tests write it to the subfolder KELLER-1, the same text as
// the id in the list below, and compare it byte for byte afterwards.
const QByteArray kKellerData = R"({"a_cat":[{"ID":"K1","name":"Shelf"}]})";
// Lists two inventories and names KELLER-1 as the last one used, so a load with this file present
// opens Keller instead of the primary inventory with id 1.
const QByteArray kKellerOpenList =
    R"({"file_list":[{"id":"1","name":"Primary Inventory","notes":""},)"
    R"({"id":"KELLER-1","name":"Keller","notes":""}],"last_file":"KELLER-1"})";

// A file that can't be opened reads as empty, so comparing with a non-empty text also catches a
// missing file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills a
// table, and the slot of the same name without the suffix then runs once for each row, fetching
// the columns by name with QFETCH.
class TestSampleData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the application has a version by the time the store
    // loads or saves something.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0")); }

    void sampleInventoryRestoresLikeABackup()
    {
        TempInventory home;
        RefetchCounter refetched;
        // With no argument the store takes its default archive. Here no data file exists
        // beforehand, hence the empty keptAs: there was nothing to keep.
        const QNData::SampleDataResult result = store()->getTrialApplicationData();
        QCOMPARE(result.error, QString());
        QCOMPARE(result.keptAs, QString());
        QCOMPARE(result.inventory, QStringLiteral("Primary Inventory"));
        QCOMPARE(result.message(), QStringLiteral("The sample inventory is now the primary "
                                                  "inventory \"Primary Inventory\", which is "
                                                  "open."));
        QVERIFY(refetched.count >= 1); // posted on the calling thread, before returning

        const auto model = store()->appData();
        QCOMPARE(model->assetscat->size(), 12);
        QCOMPARE(model->rooms->size(), 4);
        QCOMPARE(model->locationsArray->size(), 1);
        QCOMPARE(model->tags->size(), 4);
        QCOMPARE(model->loans->size(), 1);
        QCOMPARE(model->insurance->size(), 1);
        QCOMPARE(model->events->size(), 2);
        QCOMPARE(model->qnLogArray->size(), 3);
        QCOMPARE(model->documents->size(), 12);
        // A failed check returns from the whole test, so the first incomplete item ends the loop.
        // Each item needs its links set, and all share the one location of the sample.
        for (const auto& item : std::as_const(*model->assetscat)) {
            QVERIFY(item->roomID && item->locationID && item->PrimaryDocumentID);
            QCOMPARE(item->locationID, model->locationsArray->first()->ID);
        }
        for (const auto& document : std::as_const(*model->documents)) {
            // An unset path becomes an empty string, which gives a null image and fails here. That
            // is why the path can be dereferenced without a test two lines further down.
            QVERIFY(!QImage(document->path.value_or(QString())).isNull());
            QVERIFY(!QImage(document->thumbnail.value_or(QString())).isNull());
            QCOMPARE(QFileInfo(*document->path).absolutePath(), home.documentsFolder());
        }
        const auto loan = model->loans->first();
        QCOMPARE(loan->loanedToID, model->contacts->first()->ID);
    }

    void primaryInventoryWithRecordsIsKeptFirst()
    {
        TempInventory home;
        // The stopped clock gives the stamp 20250203-040506, which the file names below rely on.
        FakeClock clock(QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6), Qt::LocalTime));
        const QByteArray earlier = Fixture::read(QStringLiteral("records/full.json"));
        home.write(QStringLiteral("Stowbook.json"), earlier);
        // Takes the name that the next copy would get at this second. The store has to pick
        // another one, so the new copy ends in -2 instead of replacing the older file.
        home.write(QStringLiteral("Stowbook.json.before-sample-20250203-040506"), "older copy");

        const QNData::SampleDataResult result = store()->getTrialApplicationData();
        QCOMPARE(result.error, QString());
        const QString kept =
            home.path(QStringLiteral("Stowbook.json.before-sample-20250203-040506-2"));
        QCOMPARE(result.keptAs, kept);
        // The copy must equal the former data file byte for byte; records parsed and written anew
        // could differ in layout.
        QCOMPARE(home.read(QStringLiteral("Stowbook.json.before-sample-20250203-040506-2")),
                 earlier);
        QVERIFY(result.message().contains(kept));
        QCOMPARE(store()->appData()->assetscat->size(), 12);
    }

    void emptyPrimaryInventoryIsNotKept_data()
    {
        QTest::addColumn<QByteArray>("data");
        // An empty array stands for no file at all: the test then skips writing Stowbook.json.
        QTest::newRow("no data file") << QByteArray();
        // The file exists and is valid, but its lists are empty, so there are no records worth a
        // copy.
        QTest::newRow("no records") << QByteArray(R"({"version":"4.0","a_cat":[],"tags":[]})");
    }

    void emptyPrimaryInventoryIsNotKept()
    {
        QFETCH(QByteArray, data);
        TempInventory home;
        if (!data.isEmpty())
            home.write(QStringLiteral("Stowbook.json"), data);
        const QNData::SampleDataResult result = store()->getTrialApplicationData();
        QCOMPARE(result.keptAs, QString());
        // Looks at the folder as well as at keptAs, so a copy that was made but not reported would
        // be noticed.
        QVERIFY(QDir(home.documentsFolder())
                    .entryList({QStringLiteral("*.before-sample-*")}, QDir::Files)
                    .isEmpty());
    }

    void failuresAreReportedAndStillReload_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("reason");
        // The reason alone: the message box says that the sample was not loaded, not that a
        // restore failed.
        QTest::newRow("missing archive")
            << "/nonexistent/trial_dataset.zip"
            << "The sample inventory \"trial_dataset.zip\" is missing.";
        // The archive has an entry that would land outside the target folder. The reason is
        // matched as a prefix, so the message may go on after these words.
        QTest::newRow("archive refused") << Fixture::path(QStringLiteral("zip/dotdot.zip"))
                                         << "The entry \"../x.txt\" leads outside";
    }

    void failuresAreReportedAndStillReload()
    {
        QFETCH(QString, archive);
        QFETCH(QString, reason);
        TempInventory home;
        home.write(QStringLiteral("Stowbook.json"),
                   Fixture::read(QStringLiteral("records/full.json")));
        RefetchCounter refetched;
        // The path is passed explicitly to replace the default archive with one that fails.
        const QNData::SampleDataResult result = store()->getTrialApplicationData(archive);
        QVERIFY2(!result.error.isEmpty() && result.error.startsWith(reason) &&
                     !result.error.contains(QStringLiteral("Restore")),
                 qPrintable(result.error));
        QVERIFY(result.message().startsWith(result.error));
        // The refetch has to be posted exactly once even though nothing was loaded, while the data
        // file below must still hold its former bytes.
        QCOMPARE(refetched.count, 1);
        QCOMPARE(home.read(QStringLiteral("Stowbook.json")),
                 Fixture::read(QStringLiteral("records/full.json")));
    }

    // The sample replaces the primary inventory, so that is opened, whichever was open; the
    // other inventories stay listed and untouched.
    void sampleWhileAnotherInventoryIsOpen()
    {
        TempInventory home;
        home.write(QStringLiteral("Stowbook.json"),
                   Fixture::read(QStringLiteral("records/full.json")));
        home.write(QStringLiteral("KELLER-1/Stowbook.json"), kKellerData);
        home.write(QStringLiteral("sbFiles.json"), kKellerOpenList);
        // Opens the inventory named by last_file. A null return is what the tests take as success,
        // and the base path then points to the KELLER-1 subfolder.
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(store()->BASE_PATH().value_or(QString()), home.path(QStringLiteral("KELLER-1")));

        const QNData::SampleDataResult result = store()->getTrialApplicationData();
        QCOMPARE(result.error, QString());
        QCOMPARE(store()->BASE_PATH().value_or(QString()), home.documentsFolder());
        QCOMPARE(store()->appData()->assetscat->size(), 12);
        const auto list = FileModelStore::shared()->filesModel();
        // The sample load moves the last used inventory from KELLER-1 to 1 and saves no change to
        // the Keller entry, which keeps its second place in the list.
        QCOMPARE(list->LastFile, QStringLiteral("1"));
        QCOMPARE(list->FileList.size(), 2);
        QCOMPARE(list->FileList.at(1)->Name, QStringLiteral("Keller"));
        QCOMPARE(home.read(QStringLiteral("KELLER-1/Stowbook.json")), kKellerData);
        QCOMPARE(result.inventory, QStringLiteral("Primary Inventory"));
        QVERIFY(result.message().contains(QStringLiteral("\"Primary Inventory\"")));
        QVERIFY(result.message().contains(result.keptAs));
        // The lookup by folder must find the very file that the load reported, since the put-back
        // depends on that lookup.
        QCOMPARE(QNData::keptBeforeSample(home.documentsFolder())->path, result.keptAs);
    }

    // Put back while another inventory is open: the kept data becomes the primary inventory,
    // which opens; the sample, holding nothing of the user's, is not kept, and the copy put
    // back goes.
    void puttingTheKeptCopyBack()
    {
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6), Qt::LocalTime));
        const QByteArray earlier = Fixture::read(QStringLiteral("records/full.json"));
        home.write(QStringLiteral("Stowbook.json"), earlier);
        home.write(QStringLiteral("KELLER-1/Stowbook.json"), kKellerData);
        QCOMPARE(store()->getTrialApplicationData().error, QString());
        // Written after the sample load, because that load makes the primary inventory the last
        // used one. Loading again with this list reopens Keller, so the put-back starts from
        // another inventory.
        home.write(QStringLiteral("sbFiles.json"), kKellerOpenList);
        QVERIFY(store()->getApplicationData().isNull());
        int titles = 0;
        store()->setWindowTitleRefresh([&titles] { ++titles; });

        const QNData::PutBackResult result = store()->putBackBeforeSample();
        // The callback refers to the local counter, so it is removed before the first check that
        // could leave the test early and let the counter go out of scope.
        store()->setWindowTitleRefresh({});
        QCOMPARE(result.error, QString());
        QCOMPARE(home.read(QStringLiteral("Stowbook.json")), earlier);
        QCOMPARE(result.keptAs, QString());
        // With the clock stopped, this is the name that a copy of the replaced sample would have
        // had.
        QVERIFY(!home.exists(QStringLiteral("Stowbook.json.before-put-back-20250203-040506")));
        QVERIFY(!QNData::keptBeforeSample(home.documentsFolder()));
        QCOMPARE(FileModelStore::shared()->filesModel()->LastFile, QStringLiteral("1"));
        QCOMPARE(store()->BASE_PATH().value_or(QString()), home.documentsFolder());
        QCOMPARE(store()->appData()->assetscat->first()->Name.value_or(QString()),
                 QStringLiteral("Lamp"));
        // Polls while events are processed, so the count need not have reached 1 by the time the
        // put-back returns.
        QTRY_COMPARE(titles, 1);
    }

    // The sample loaded over the sample: an untouched one is the archive's and needs no copy;
    // one the user edited is kept as the question promises, and is the one to put back, named
    // with its date. The copy of the user's records from before comes next.
    void theSampleOverTheSampleKeepsTheUsersEdits_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("untouched") << false;
        QTest::newRow("edited") << true;
    }
    void theSampleOverTheSampleKeepsTheUsersEdits()
    {
        QFETCH(bool, edited);
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6), Qt::LocalTime));
        home.write(QStringLiteral("Stowbook.json"),
                   Fixture::read(QStringLiteral("records/full.json")));
        // The first load keeps the user's one record under the stamp 20250203-040506. Both rows
        // come back to this copy at the end.
        const QString first = store()->getTrialApplicationData().keptAs;
        QVERIFY(!first.isEmpty());
        if (edited) {
            *store()->appData()->assetscat->first()->Name = QStringLiteral("Renamed sample item");
            // Saves the renamed item, so the data file differs from the sample as loaded before
            // the sample is loaded a second time.
            QVERIFY(store()->saveData(false).isNull());
        }
        // Moves the clock from 04:05:06 to 04:06:06, so a second copy gets its own stamp, sorts
        // after the first by name and can be told apart by its date.
        clock.advanceSecs(60);

        const QNData::SampleDataResult again = store()->getTrialApplicationData();
        QCOMPARE(again.error, QString());
        // A copy is expected exactly when the sample was edited: untouched gives an empty keptAs,
        // edited gives a path.
        QCOMPARE(again.keptAs.isEmpty(), !edited);
        QStringList copies{QFileInfo(first).fileName()};
        if (edited) {
            copies.append(QFileInfo(again.keptAs).fileName());
            QVERIFY(home.read(copies.last()).contains("Renamed sample item"));
            QVERIFY(again.message().contains(QDir::toNativeSeparators(again.keptAs)));
        }
        QCOMPARE(QDir(home.documentsFolder())
                     .entryList({QStringLiteral("*.before-sample-*")}, QDir::Files, QDir::Name),
                 copies);
        std::optional<QNData::KeptCopy> kept = QNData::keptBeforeSample(home.documentsFolder());
        QVERIFY(kept);
        // With two copies present the newer one is offered first, holding the 12 sample items.
        // Putting it back uses it up, so the next lookup falls through to the older copy.
        if (edited) {
            QCOMPARE(kept->path, again.keptAs);
            QCOMPARE(kept->kept, QDateTime(QDate(2025, 2, 3), QTime(4, 6, 6)));
            QCOMPARE(kept->items, 12);
            const QNData::PutBackResult result = store()->putBackBeforeSample();
            QCOMPARE(result.error, QString());
            QCOMPARE(result.keptAs, QString()); // the sample as loaded holds nothing of the user's
            QCOMPARE(result.items, 12);
            QCOMPARE(result.sampleFilesRemoved, 0); // the edited sample names them
            QCOMPARE(store()->appData()->assetscat->first()->Name.value_or(QString()),
                     QStringLiteral("Renamed sample item"));
            kept = QNData::keptBeforeSample(home.documentsFolder());
            QVERIFY(kept);
        }
        // Reached by both rows: the untouched one never had a second copy, and the edited one has
        // just put its second copy back. What remains is the user's single record from 04:05:06.
        QCOMPARE(kept->path, first);
        QCOMPARE(kept->kept, QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6)));
        QCOMPARE(kept->items, 1);
    }

    // A copy that holds what the primary data file holds would put back nothing.
    void aCopyLikeThePrimaryDataFileIsNotOffered()
    {
        TempInventory home;
        const QByteArray records = Fixture::read(QStringLiteral("records/full.json"));
        home.write(QStringLiteral("Stowbook.json"), records);
        home.write(QStringLiteral("Stowbook.json.before-sample-20250203-040506"), records);
        QVERIFY(!QNData::keptBeforeSample(home.documentsFolder()));
        // Changing the data file alone brings the same copy back into play, so the comparison is
        // with the current contents and not with a mark on the copy.
        home.write(QStringLiteral("Stowbook.json"), R"({"a_cat":[{"ID":"A","name":"Desk"}]})");
        QVERIFY(QNData::keptBeforeSample(home.documentsFolder()));
    }

    // Copies of the sample that an earlier version kept are passed over: the put-back brings
    // the user's records, and the sample's files go with the sample.
    void thePutBackBringsTheUsersRecordsAndRemovesTheSamplesFiles()
    {
        TempInventory home;
        home.write(QStringLiteral("Stowbook.json"),
                   Fixture::read(QStringLiteral("records/full.json")));
        home.write(QStringLiteral("D1.jpg"), "the user's photo");
        QCOMPARE(store()->getTrialApplicationData().error, QString());
        const QStringList sampleFiles =
            QDir(home.documentsFolder()).entryList({QStringLiteral("*.jpg")}, QDir::Files);
        // The 12 sample documents bring an image and a thumbnail each, 24 files, and the user's
        // D1.jpg makes 25.
        QCOMPARE(sampleFiles.size(), 25);
        // Stores the unchanged sample under a stamp far in the future. By date it would come
        // first, so the lookup has to judge the contents to pass it over.
        home.write(QStringLiteral("Stowbook.json.before-sample-29991231-235959"),
                   home.read(QStringLiteral("Stowbook.json")));

        const std::optional<QNData::KeptCopy> kept =
            QNData::keptBeforeSample(home.documentsFolder());
        QVERIFY(kept);
        QVERIFY(!kept->path.endsWith(QStringLiteral("29991231-235959")));
        const QNData::PutBackResult result = store()->putBackBeforeSample();
        QCOMPARE(result.error, QString());
        QCOMPARE(result.keptAs, QString());
        QCOMPARE(result.items, 1);
        // Only the sample's 24 files are counted as removed; D1.jpg is the one image left in the
        // folder.
        QCOMPARE(result.sampleFilesRemoved, 24);
        QCOMPARE(store()->appData()->assetscat->first()->Name.value_or(QString()),
                 QStringLiteral("Lamp"));
        QCOMPARE(QDir(home.documentsFolder()).entryList({QStringLiteral("*.jpg")}, QDir::Files),
                 QStringList{QStringLiteral("D1.jpg")});
        // Once the user's copy is used up, the copy with the 2999 stamp must not be offered in its
        // place.
        QVERIFY(!QNData::keptBeforeSample(home.documentsFolder()));
    }

    // Records added to the sample are the user's: they are kept beside, and the sample's files
    // they may name stay.
    void aSampleWithTheUsersRecordsIsKeptAtThePutBack()
    {
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6), Qt::LocalTime));
        home.write(QStringLiteral("Stowbook.json"),
                   Fixture::read(QStringLiteral("records/full.json")));
        QCOMPARE(store()->getTrialApplicationData().error, QString());
        // Adds a record to the open sample. After the save, the data file is no longer the sample
        // as loaded, so the put-back has to keep it.
        store()->insertNewAssetCategory(QStringLiteral("My own bicycle"), {});
        QVERIFY(store()->saveData(false).isNull());

        const QNData::PutBackResult result = store()->putBackBeforeSample();
        QCOMPARE(result.error, QString());
        QVERIFY(!result.keptAs.isEmpty());
        QVERIFY(home.read(QFileInfo(result.keptAs).fileName()).contains("My own bicycle"));
        QCOMPARE(result.sampleFilesRemoved, 0);
        // The 24 images and thumbnails all remain, because the kept copy still has records that
        // refer to such files.
        QCOMPARE(
            QDir(home.documentsFolder()).entryList({QStringLiteral("*.jpg")}, QDir::Files).size(),
            24);
    }

    void thePrimaryItemCount_data()
    {
        QTest::addColumn<bool>("primaryOpen");
        QTest::newRow("primary open, with an unsaved item") << true;
        QTest::newRow("another inventory open") << false;
    }
    void thePrimaryItemCount()
    {
        QFETCH(bool, primaryOpen);
        TempInventory home;
        home.write(QStringLiteral("Stowbook.json"),
                   R"({"a_cat":[{"ID":"A","name":"Lamp"},{"ID":"B","name":"Desk"}]})");
        home.write(QStringLiteral("KELLER-1/Stowbook.json"), kKellerData);
        if (!primaryOpen)
            home.write(QStringLiteral("sbFiles.json"), kKellerOpenList);
        QVERIFY(store()->getApplicationData().isNull());
        // The new item goes into whichever inventory is open and is not saved. With the primary
        // open the count is 2 + 1 = 3; with Keller open it is the 2 items in the primary data
        // file.
        store()->insertNewAssetCategory(QStringLiteral("Unsaved"), {});
        QCOMPARE(store()->primaryItemCounts().items, primaryOpen ? 3 : 2);
    }

    void putBackRefusalsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("keptCopy"); // empty: none
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing kept") << QByteArray() << "No primary inventory from before";
        // A copy that cannot be put back is not offered either.
        QTest::newRow("kept copy unreadable")
            << QByteArray("{broken") << "No primary inventory from before";
        // This is valid JSON, unlike the row above, but its top level is an array and not an
        // object with record lists.
        QTest::newRow("kept copy holds no inventory")
            << QByteArray("[]") << "No primary inventory from before";
    }

    void putBackRefusalsChangeNothing()
    {
        QFETCH(QByteArray, keptCopy);
        QFETCH(QString, reason);
        TempInventory home;
        home.write(QStringLiteral("Stowbook.json"),
                   Fixture::read(QStringLiteral("records/full.json")));
        if (!keptCopy.isEmpty())
            home.write(QStringLiteral("Stowbook.json.before-sample-20250203-040506"), keptCopy);
        QVERIFY(store()->getApplicationData().isNull());
        // Taken after the load, so a file that loading itself might write does not count as a
        // change made by the refused put-back.
        const QStringList before = FolderSnapshot::of(home.documentsFolder());

        const QNData::PutBackResult result = store()->putBackBeforeSample();
        QVERIFY2(result.error.startsWith(reason), qPrintable(result.error));
        QCOMPARE(result.keptAs, QString());
        QCOMPARE(FolderSnapshot::of(home.documentsFolder()), before);
    }

    void exportCopiesWithoutOverwriting()
    {
        TempInventory home;
        home.write(QStringLiteral("D1.jpg"), "photo one");
        home.write(QStringLiteral("D2.pdf"), "document two");
        home.write(QStringLiteral("D3.jpg"), "photo three");
        home.write(QStringLiteral("other/D1.jpg"), "a second file of the same name");
        QTemporaryDir out;
        // Occupies the name D3.jpg in the target folder before the export starts.
        writeFile(out.filePath(QStringLiteral("D3.jpg")), "already there");
        QTemporaryDir elsewhere;
        writeFile(elsewhere.filePath(QStringLiteral("secret.txt")), "not an attachment");

        // Returns the number of documents not copied. Of the seven given, D1.jpg and D2.pdf are
        // copied; the second D1.jpg, D3.jpg, the deleted file, the file outside the inventory
        // folder and the empty path make 5.
        const int notExported = store()->exportDocumentsToFolder(
            {documentAt(home.path(QStringLiteral("D1.jpg"))),
             documentAt(home.path(QStringLiteral("D2.pdf"))),
             documentAt(home.path(QStringLiteral("other/D1.jpg"))), // same name: skipped
             documentAt(home.path(QStringLiteral("D3.jpg"))),       // would overwrite: skipped
             documentAt(home.path(QStringLiteral("deleted.jpg"))),  // file gone: skipped
             documentAt(elsewhere.filePath(QStringLiteral("secret.txt"))), // outside: skipped
             documentAt(QString())},
            out.path());

        QCOMPARE(notExported, 5);
        QCOMPARE(FolderSnapshot::files(out.path()), QStringList({"D1.jpg", "D2.pdf", "D3.jpg"}));
        // The first of the two files named D1.jpg wins, as it comes earlier in the list.
        QCOMPARE(readFile(out.filePath(QStringLiteral("D1.jpg"))), QByteArray("photo one"));
        QCOMPARE(readFile(out.filePath(QStringLiteral("D2.pdf"))), QByteArray("document two"));
        QCOMPARE(readFile(out.filePath(QStringLiteral("D3.jpg"))), QByteArray("already there"));
    }

    void exportingAgainCopiesNothing()
    {
        TempInventory home;
        home.write(QStringLiteral("D1.jpg"), "photo one");
        QTemporaryDir out;
        const QList documents = {documentAt(home.path(QStringLiteral("D1.jpg")))};
        QCOMPARE(store()->exportDocumentsToFolder(documents, out.path()), 0);
        const QStringList before = FolderSnapshot::of(out.path());
        // The file from the first run now takes the name, so the same document counts as not
        // exported and the folder stays as it was.
        QCOMPARE(store()->exportDocumentsToFolder(documents, out.path()), 1);
        QCOMPARE(FolderSnapshot::of(out.path()), before);
    }

    void exportNeverWritesThroughALink()
    {
        TempInventory home;
        home.write(QStringLiteral("D1.jpg"), "photo one");
        QTemporaryDir out;
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
        // The link's target does not exist, so QFileInfo::exists reports false for the link too.
        // An export relying on that check alone would take the name as free, and writing to it
        // would create the target.
        QVERIFY(QFile::link(victim, out.filePath(QStringLiteral("D1.jpg")))); // dangling
        QCOMPARE(store()->exportDocumentsToFolder({documentAt(home.path(QStringLiteral("D1.jpg")))},
                                                  out.path()),
                 1);
        // The target must not have come into being, which shows that nothing was written through
        // the link.
        QVERIFY(!QFileInfo::exists(victim));
    }
};

// Runs the tests with a QCoreApplication and no display; QImage can load files without a GUI
// application. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestSampleData)
#include "tst_sampledata.moc"
