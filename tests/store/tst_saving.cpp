/*
 * Saves the inventory held by the shared QNData to a real Stowbook.json in a temporary folder and
 * checks what ends up on disk, in the save log and in the returned error. The usual path is a
 * TempInventory, a load, a change to the records and then saveData or saveDataInBackground, whose
 * null string means success. The seams stop a save at its conversion or its write, or make the
 * write fail, and the fake clock settles the names of copies set aside. Later tests change the
 * file between load and save, so that the save is refused and the user's version goes into a file
 * of its own.
 */
#include "support/ConversionSeam.h"
#include "support/FakeClock.h"
#include "support/GeneratedInventory.h"
#include "support/RefetchCounter.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <limits>
#include <memory>

namespace {

QNData* store()
{
    return QNData::shared();
}

// Needs a model whose lists exist, so a load or allocateEmptyArrays comes first. The ID is the
// name in capitals, "Lamp" giving "LAMP". The returned pointer is the very object in the list, so
// a test can change the record later without looking it up.
std::shared_ptr<SB_InventoryItem> addItem(const QString& name)
{
    auto item = std::make_shared<SB_InventoryItem>();
    item->ID = name.toUpper();
    item->Name = name;
    store()->appData()->assetscat->append(item);
    return item;
}

// Looks at the first item only. A file that does not parse or has no items gives an empty string,
// so comparing with a name also checks that the file is valid.
QString savedItemName(const TempInventory& home, const QString& relative = "Stowbook.json")
{
    const QJsonObject file = QJsonDocument::fromJson(home.read(relative)).object();
    return file.value("a_cat")[0].toObject().value("name").toString();
}

// Loads an empty primary inventory that is not the first launch.
void loadEmpty()
{
    QVERIFY(store()->getApplicationData().isNull());
    // Delivers what the load posted, so that an observer or counter set up afterwards sees the
    // save's notifications alone.
    QCoreApplication::sendPostedEvents();
}

// Keeps the file's order. An item without a name adds an empty string, and bytes that are not JSON
// give an empty list.
QStringList itemNamesIn(const QByteArray& bytes)
{
    QStringList names;
    for (const QJsonValue item : QJsonDocument::fromJson(bytes).object().value("a_cat").toArray())
        names << item.toObject().value("name").toString();
    return names;
}

// A round time, so that setting it again restores the time stamp to the nanosecond.
const QDateTime kFileTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);

void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    // Setting the time needs an open file, and ReadWrite opens it without emptying it, as
    // WriteOnly alone would.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// The files of the folder that hold a user's own version of a refused save.
QStringList ownVersions(const QString& folder)
{
    // The wildcard also takes in numbered names such as "Stowbook (own version 2024-05-06 07-08,
    // 2).json", so a second copy cannot go unnoticed.
    return QDir(folder).entryList({QStringLiteral("Stowbook (own version*).json")}, QDir::Files);
}

// The result once the follow-up has run on this thread's event loop.
template <class T> T waitFor(QFuture<T> future)
{
    // Waits by processing events, because the future finishes through a follow-up on this very
    // thread; blocking in result() would keep that from running. On a timeout the program ends
    // here rather than hang in result() below.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }))
        qFatal("the save did not finish");
    return future.result();
}

} // namespace

class TestSaving : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveLogOfASave()
    {
        TempInventory home;
        loadEmpty();
        addItem("Lamp");
        QVERIFY(store()->saveData(false).isNull());
        // A successful save logs exactly three entries, and the log is that of the latest save.
        QCOMPARE(store()->lastSaveLog(),
                 (QStringList{"Save data START\n", "appFilePath = " + home.dataFile() + "\n",
                              "Save data DONE\n\n"}));
        QCOMPARE(savedItemName(home), QStringLiteral("Lamp"));
        QString error;
        // The file is byte for byte what the model converts to, with nothing added around it.
        QCOMPARE(home.read("Stowbook.json"), store()->appData()->toData(&error));
    }

    // A failed write leaves the old bytes in place, and the same error text reaches the caller and
    // the log. The log still ends with the DONE entry, so it has four entries rather than three.
    void aWriteErrorIsLoggedAndReturned()
    {
        TempInventory home;
        home.write("Stowbook.json", R"({"a_cat":[]})");
        loadEmpty();
        addItem("Mine");
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        const QString error = store()->saveData(false);
        QVERIFY2(error.contains("No space left on device"), qPrintable(error));
        const QStringList log = store()->lastSaveLog();
        QCOMPARE(log.size(), 4);
        QCOMPARE(log[1], "appFilePath = " + home.dataFile() + "\n");
        QCOMPARE(log[2], QStringLiteral("Error: %1\n").arg(error));
        QCOMPARE(log[3], QStringLiteral("Save data DONE\n\n"));
        QCOMPARE(home.read("Stowbook.json"), QByteArray(R"({"a_cat":[]})"));
        QVERIFY(store()->lastSaveFailed());
    }

    // On the calling thread, or converted on the save's worker: the save ends at the
    // conversion, posting nothing.
    void aNotANumberLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("background");
        // Makes four rows: not a number and infinity, each on both paths, named for example "nan
        // in the background".
        for (const bool background : {false, true}) {
            const char* where = background ? " in the background" : "";
            QTest::addRow("nan%s", where) << std::numeric_limits<double>::quiet_NaN() << background;
            QTest::addRow("infinity%s", where)
                << std::numeric_limits<double>::infinity() << background;
        }
    }
    void aNotANumberLeavesTheFileAsItWas()
    {
        QFETCH(double, price);
        QFETCH(bool, background);
        TempInventory home;
        const QByteArray before = R"({"a_cat":[{"ID":"A","name":"Lamp"}]})";
        home.write("Stowbook.json", before);
        loadEmpty();
        // Set in memory, since JSON has no way to write NaN or infinity and no loaded file could
        // bring one in.
        store()->appData()->assetscat->first()->purchasePrice = price;
        RefetchCounter refetches;
        // Notification is asked for on both paths, so that the count of zero below shows the
        // failure held it back.
        const QString error =
            background ? waitFor(store()->saveDataInBackground(true)) : store()->saveData(true);
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(QStringLiteral("purchasePrice")), qPrintable(error));
        QCOMPARE(home.read("Stowbook.json"), before);
        // Only START and the path are logged. A failed conversion ends the save before the DONE
        // entry, unlike a failed write, which logs both its error and DONE.
        QCOMPARE(store()->lastSaveLog().size(), 2);
        QVERIFY(store()->lastSaveLog().last().startsWith(QStringLiteral("appFilePath = ")));
        // Without this a posted notification would still be waiting in the queue and the count
        // would be zero regardless.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(refetches.count, 0);
        // A conversion that fails must give the records back too, or whatever waits in
        // whenRecordsFree would wait on.
        QVERIFY(!store()->recordsHeld());
    }

    // The worker converts the records: the file holds exactly what the whole model converts to
    // on the GUI thread, for an inventory whose long lists are written in parts.
    // The second save, of fewer items, writes into the buffers the first one kept.
    void aBackgroundSaveWritesWhatTheModelConvertsTo()
    {
        TempInventory home;
        loadEmpty();
        store()->setAppData(GeneratedInventory::make(12000));
        // Going from 12000 items down to 7000 makes the second output shorter than the first, so
        // bytes left over in a kept buffer would show in the comparison.
        for (const qsizetype items : {12000, 7000}) {
            store()->appData()->assetscat->resize(items);
            QVERIFY(waitFor(store()->saveDataInBackground(false)).isNull());
            QString error;
            const QByteArray converted = store()->appData()->toData(&error);
            QVERIFY(error.isNull());
            const QByteArray written = home.read("Stowbook.json");
            QVERIFY(written == converted);
            QCOMPARE(QJsonDocument::fromJson(written)["a_cat"].toArray().size(), items);
        }
    }

    // From the start of a save in the background until its worker has converted the records,
    // what would change them waits; the write goes on with the records free.
    void theRecordsAreHeldUntilTheWorkerHasConvertedThem()
    {
        TempInventory home;
        loadEmpty();
        auto item = addItem("Before");
        WriteSeam seam;
        // Holding the write as well as the conversion gives two separate stops, so the test can
        // look at the moment when the records are free but the file is not yet written.
        seam.hold();
        ConversionSeam converting;
        QFuture<QString> saved = store()->saveDataInBackground(false);
        // Already true when the call returns, before the test knows whether the worker has reached
        // the conversion. A change made right after starting a save must therefore go through
        // whenRecordsFree.
        QVERIFY(store()->recordsHeld());
        QVERIFY(converting.waitUntilHeld());
        QObject waiting;
        auto gone = std::make_unique<QObject>();
        QStringList ran;
        store()->whenRecordsFree(&waiting, [&] {
            ran << QStringLiteral("first");
            item->Name = QStringLiteral("After");
        });
        // Its context object is destroyed while the callback is still waiting, so the callback
        // must be dropped and not run.
        store()->whenRecordsFree(gone.get(), [&] { ran << QStringLiteral("gone"); });
        store()->whenRecordsFree(&waiting, [&] { ran << QStringLiteral("second"); });
        // Runs the event loop for a while, to give a callback that does not wait its chance to run
        // too early.
        QTest::qWait(50);
        QVERIFY(ran.isEmpty());

        // Comes before the release, as afterwards the callback could run with its context still
        // alive.
        gone.reset();
        converting.release();
        QVERIFY(seam.waitUntilHeld());
        // The remaining callbacks run in the order they were handed in, once this loop processes
        // events.
        QTRY_COMPARE(ran, (QStringList{"first", "second"}));
        QVERIFY(!store()->recordsHeld());
        // The write is still held, which shows that the records came free before the save was
        // over.
        QVERIFY(!saved.isFinished());
        seam.release();
        QVERIFY(waitFor(saved).isNull());
        // The name was changed before the write was released, yet the file has the old one: the
        // write uses the converted bytes and does not read the records again.
        QCOMPARE(savedItemName(home), QStringLiteral("Before"));
        QVERIFY(store()->saveData(false).isNull());
        QCOMPARE(savedItemName(home), QStringLiteral("After"));
    }

    void notifyPostsOnceAfterTheWrite_data()
    {
        QTest::addColumn<bool>("notify");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // The observer reads the file at the moment it is notified, so seeing "Chair" proves the write
    // came first, and a list of one entry proves a single notification.
    void notifyPostsOnceAfterTheWrite()
    {
        QFETCH(bool, notify);
        TempInventory home;
        loadEmpty();
        addItem("Chair");
        QObject observer;
        QStringList namesSeen;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::dataReFetched, &observer,
            [&](const NotificationCenter::Notification&) { namesSeen << savedItemName(home); });
        QVERIFY(store()->saveData(notify).isNull());
        // The notification is posted and not sent directly, so it arrives only when events are
        // delivered.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(namesSeen, notify ? QStringList{"Chair"} : QStringList());
    }

    // Sets a model without loading one, so that no base path has been chosen when the save has to
    // find its place.
    void withoutAFolderTheDocumentsFolderIsUsed()
    {
        TempInventory home;
        auto model = std::make_shared<QNP_Model>();
        model->allocateEmptyArrays();
        store()->setAppData(model);
        QVERIFY(!store()->BASE_PATH());
        QVERIFY(store()->saveData(false).isNull());
        QVERIFY(home.exists("Stowbook.json"));
    }

    // Neither loads nor sets a model. The save must then answer with an error and create no file,
    // not even an empty one.
    void withoutARootRecordNothingIsWritten()
    {
        TempInventory home;
        QVERIFY(!store()->saveData(false).isEmpty());
        QVERIFY(!home.exists("Stowbook.json"));
    }

    void snapshotsAreReorderedAfterASave()
    {
        TempInventory home;
        loadEmpty();
        // Given in neither order, so that both lists checked below must really have been sorted.
        for (const auto& [year, month] : {std::pair{2023, 4}, {2024, 1}, {2023, 12}}) {
            auto log = std::make_shared<QNP_QNLog>();
            log->year = year;
            log->month = month;
            store()->appData()->qnLogArray->append(log);
        }
        QVERIFY(store()->saveData(false).isNull());
        const auto months = [](const RecordList<QNP_QNLog>& list) {
            QList<int> out;
            // Turns year and month into one number that sorts by date: 2023 and 4 give 202304,
            // 2023 and 12 give 202312.
            for (const auto& log : *list)
                out.append(int(*log->year) * 100 + int(*log->month));
            return out;
        };
        // The model's list runs from newest to oldest and the chart's from oldest to newest, so
        // code using one cannot take the other's order for granted.
        QCOMPARE(months(store()->appData()->qnLogArray), (QList<int>{202401, 202312, 202304}));
        QCOMPARE(months(store()->chartQnLogArray), (QList<int>{202304, 202312, 202401}));
    }

    void anUnreadableFileIsKeptBeforeTheFirstSave()
    {
        TempInventory home;
        // Fixes the time stamp in the copy's name: 07:08:09 on 6 May 2024 becomes 20240506-070809.
        FakeClock clock(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        const QByteArray corrupt = "{\"a_cat\": [{\"ID\": \"A\", \"name\": \"Lamp\"";
        home.write("Stowbook.json", corrupt);
        // An earlier copy of the same second is never overwritten.
        home.write("Stowbook.json.unreadable-20240506-070809", "earlier");
        QVERIFY(!store()->getApplicationData().isEmpty());

        QObject observer;
        QStringList kept;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::unreadableDataFileKept, &observer,
            [&](const NotificationCenter::Notification& n) { kept << n.object.toString(); });
        // After the failed load, addItem needs lists to append to.
        store()->appData()->allocateEmptyArrays();
        addItem("New");
        QVERIFY(store()->saveData(false).isNull());

        // The plain name is taken by the earlier copy, so the new one gets the suffix -2.
        const QString keptAs = QStringLiteral("Stowbook.json.unreadable-20240506-070809-2");
        QCOMPARE(home.read(keptAs), corrupt);
        QCOMPARE(home.read("Stowbook.json.unreadable-20240506-070809"), QByteArray("earlier"));
        // Compared without delivering events first, so the notification must have arrived before
        // saveData returned.
        QCOMPARE(kept, QStringList{home.path(keptAs)});
        QCOMPARE(savedItemName(home), QStringLiteral("New"));

        // Only the unreadable file is kept aside, not the good one written since.
        clock.advanceSecs(60);
        // A minute on, another copy would be named 070909, the name looked for below.
        QVERIFY(store()->saveData(false).isNull());
        QCOMPARE(kept.size(), 1);
        QVERIFY(!home.exists("Stowbook.json.unreadable-20240506-070909"));
    }

    void aFileMendedBeforeReloadingNeedsNoCopy()
    {
        TempInventory home;
        const QByteArray corrupt = "not json";
        home.write("Stowbook.json", corrupt);
        QVERIFY(!store()->getApplicationData().isEmpty());
        // Reloading after the user mended the file needs no copy.
        home.write("Stowbook.json", R"({"a_cat":[]})");
        // The successful load replaces what the store remembered of the unreadable file, so the
        // save that follows has nothing to set aside.
        QVERIFY(store()->getApplicationData().isNull());
        QVERIFY(store()->saveData(false).isNull());
        QCOMPARE(QDir(home.documentsFolder())
                     .entryList({QStringLiteral("*.unreadable-*")}, QDir::Files)
                     .size(),
                 0);
    }

    void backgroundSavesRunOneAfterTheOther()
    {
        TempInventory home;
        loadEmpty();
        auto item = addItem("First");
        WriteSeam seam;
        seam.hold();
        QFuture<QString> first = store()->saveDataInBackground(false);
        QVERIFY(seam.waitUntilHeld());

        // The first save stands at its write, past its conversion, so this change is free to
        // happen and can reach only the second save.
        item->Name = QStringLiteral("Second");
        QFuture<QString> second = store()->saveDataInBackground(false);
        // Gives the second save the chance to start, so that the count of one below means it is
        // really waiting.
        QCoreApplication::processEvents();
        QCOMPARE(seam.writtenPaths().size(), 1); // the second waits for the first
        QVERIFY(!first.isFinished());

        seam.release();
        QVERIFY(waitFor(first).isNull());
        QVERIFY(waitFor(second).isNull());
        QCOMPARE(seam.writtenPaths().size(), 2);
        QCOMPARE(savedItemName(home), QStringLiteral("Second"));
        // Three entries, not six: each save begins its own log.
        QCOMPARE(store()->lastSaveLog().size(), 3);
    }

    void aBackgroundWriteErrorIsTheFuturesResult()
    {
        TempInventory home;
        loadEmpty();
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        const QString error = waitFor(store()->saveDataInBackground(false));
        QVERIFY(error.contains(QStringLiteral("No space left on device")));
        // The error comes third in the log, after START and the path, as in a direct save.
        QCOMPARE(store()->lastSaveLog()[2], QStringLiteral("Error: %1\n").arg(error));
    }

    void aDirectSaveWaitsForTheSaveInFlight()
    {
        TempInventory home;
        loadEmpty();
        auto item = addItem("Background");
        WriteSeam seam;
        seam.hold();
        QFuture<QString> background = store()->saveDataInBackground(false);
        QVERIFY(seam.waitUntilHeld());
        item->Name = QStringLiteral("Direct");
        // Must come before the direct save, which blocks this thread until the save in flight is
        // done; with the write still held, nothing could release it.
        seam.release();
        // The direct save completes the one in flight first, without the event loop.
        QVERIFY(store()->saveData(false).isNull());
        // Checked without waitFor, as the direct save must itself have finished the earlier
        // future. The file then holds the later name, so the two writes kept their order.
        QVERIFY(background.isFinished());
        QVERIFY(background.result().isNull());
        QCOMPARE(savedItemName(home), QStringLiteral("Direct"));
    }

    // What another program does to the data file between our load and our save.
    void aFileChangedSinceTheLoadIsNotOverwritten_data()
    {
        QTest::addColumn<QByteArray>("loaded"); // empty: no data file
        QTest::addColumn<QByteArray>("other");  // empty: removed
        QTest::addColumn<bool>("keepTime");
        const QByteArray lamp = R"({"a_cat":[{"ID":"A","name":"Lamp"}]})";
        QTest::newRow("other bytes")
            << lamp << QByteArray(R"({"a_cat":[{"ID":"B","name":"Bench"},{"ID":"C"}]})") << false;
        // "Lump" is as long as "Lamp" and the time is set back, so size and time stamp both match
        // and only the content gives the change away.
        QTest::newRow("same size and time")
            << lamp << QByteArray(R"({"a_cat":[{"ID":"A","name":"Lump"}]})") << true;
        QTest::newRow("removed") << lamp << QByteArray() << false;
        QTest::newRow("made where there was none")
            << QByteArray() << QByteArray(R"({"a_cat":[{"ID":"B","name":"Bench"}]})") << false;
        // Loading fails here, yet the file as it was found still counts as the state to compare
        // with before saving.
        QTest::newRow("unreadable, then mended")
            << QByteArray("{\"a_cat\": [") << QByteArray(R"({"a_cat":[{"ID":"B"}]})") << false;
    }
    void aFileChangedSinceTheLoadIsNotOverwritten()
    {
        QFETCH(QByteArray, loaded);
        QFETCH(QByteArray, other);
        QFETCH(bool, keepTime);
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        const QString file = home.dataFile();
        if (!loaded.isEmpty()) {
            home.write("Stowbook.json", loaded);
            setModified(file, kFileTime);
        }
        // The result is not checked, because the row with the unreadable file gives an error here
        // and the others do not.
        store()->getApplicationData();
        QCoreApplication::sendPostedEvents();
        store()->appData()->allocateEmptyArrays();
        addItem("Mine");

        if (other.isEmpty()) {
            QVERIFY(QFile::remove(file));
        } else {
            home.write("Stowbook.json", other);
            if (keepTime)
                setModified(file, kFileTime);
            // Checks the rows themselves: the sizes may agree only where the time is kept too, or
            // the case would not test what its name says.
            QCOMPARE(QFileInfo(file).size() == loaded.size(), keepTime);
        }

        const QString error = store()->saveData(false);
        QVERIFY2(error.contains("was changed by another program"), qPrintable(error));
        QCOMPARE(home.read("Stowbook.json"), other);
        // Tells a removed file from an empty one, which the comparison of bytes above cannot. A
        // refused save must not bring the removed file back.
        QCOMPARE(home.exists("Stowbook.json"), !other.isEmpty());
        // The name goes down to the minute, so 07:08:09 gives 07-08.
        const QString own = QStringLiteral("Stowbook (own version 2024-05-06 07-08).json");
        QVERIFY2(error.contains(own), qPrintable(error));
        // The last item is compared because a loaded one may stand before it.
        QCOMPARE(itemNamesIn(home.read(own)).last(), QStringLiteral("Mine"));
        QCOMPARE(ownVersions(home.documentsFolder()), QStringList{own});
        QVERIFY(store()->dataFileConflict());
        QCOMPARE(store()->dataFileConflict()->dataFile, file);
        QCOMPARE(store()->dataFileConflict()->ownVersionFile, home.path(own));
        // Nothing of the other program's file is set aside or renamed either.
        QCOMPARE(QDir(home.documentsFolder()).entryList({"*.unreadable-*"}, QDir::Files),
                 QStringList());
    }

    void anUnchangedFileIsWritten_data()
    {
        QTest::addColumn<bool>("touched");
        QTest::newRow("untouched") << false;
        QTest::newRow("touched, same bytes") << true;
    }
    void anUnchangedFileIsWritten()
    {
        QFETCH(bool, touched);
        TempInventory home;
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"A","name":"Lamp"}]})");
        setModified(home.dataFile(), kFileTime);
        loadEmpty();
        // Moves the time by a day and leaves the bytes alone. A new time stamp by itself is no
        // change and must not refuse the save.
        if (touched)
            setModified(home.dataFile(), kFileTime.addDays(1));
        addItem("Mine");
        QVERIFY(store()->saveData(false).isNull());
        // Our own write is what the next save finds.
        addItem("Again");
        QVERIFY(store()->saveData(false).isNull());
        QCOMPARE(itemNamesIn(home.read("Stowbook.json")), (QStringList{"Lamp", "Mine", "Again"}));
        QVERIFY(!store()->dataFileConflict());
        QVERIFY(ownVersions(home.documentsFolder()).isEmpty());
    }

    void refusedSavesRenewTheOneOwnVersion()
    {
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        home.write("Stowbook.json", R"({"a_cat":[]})");
        loadEmpty();
        auto item = addItem("First");
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"B","name":"Bench"}]})");
        QVERIFY(!store()->saveData(false).isNull());
        // The clock now reads 07:10, so a second file would carry 07-10 in its name. The single
        // name expected below shows that the first file was written again, with the newer records.
        clock.advanceSecs(120);
        item->Name = QStringLiteral("Second");
        QVERIFY(!store()->saveData(false).isNull());
        const QStringList own = ownVersions(home.documentsFolder());
        QCOMPARE(own, QStringList{"Stowbook (own version 2024-05-06 07-08).json"});
        QCOMPARE(itemNamesIn(home.read(own[0])), QStringList{"Second"});
        QCOMPARE(itemNamesIn(home.read("Stowbook.json")), QStringList{"Bench"});
    }

    void anOwnVersionOfTheSameMinuteIsNotWrittenOver()
    {
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        // Exists before the store refuses anything, so it is not this conflict's own file to
        // renew. The refused save must leave it alone and add ", 2" to its own name.
        home.write("Stowbook (own version 2024-05-06 07-08).json", "earlier");
        home.write("Stowbook.json", R"({"a_cat":[]})");
        loadEmpty();
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"B"}]})");
        QVERIFY(!store()->saveData(false).isNull());
        QCOMPARE(home.read("Stowbook (own version 2024-05-06 07-08).json"), QByteArray("earlier"));
        QCOMPARE(store()->dataFileConflict()->ownVersionFile,
                 home.path("Stowbook (own version 2024-05-06 07-08, 2).json"));
    }

    void reloadingTakesTheOtherFileAndSavingGoesOnFromIt()
    {
        TempInventory home;
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"A","name":"Lamp"}]})");
        loadEmpty();
        addItem("Mine");
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"B","name":"Bench"}]})");
        QVERIFY(!store()->saveData(false).isNull());
        // Taken before the reload, which clears the conflict and the path with it.
        const QString own = store()->dataFileConflict()->ownVersionFile;

        // Loads whatever the file holds, here the other program's Bench, and with that makes it
        // the state the next save compares with.
        loadEmpty();
        QVERIFY(!store()->dataFileConflict());
        QCOMPARE(store()->appData()->assetscat->size(), 1);
        QCOMPARE(*store()->appData()->assetscat->first()->Name, QStringLiteral("Bench"));
        addItem("After");
        QVERIFY(store()->saveData(false).isNull());
        QCOMPARE(itemNamesIn(home.read("Stowbook.json")), (QStringList{"Bench", "After"}));
        // The user's refused version stays on disk through the reload and the save after it.
        QCOMPARE(itemNamesIn(home.read(QFileInfo(own).fileName())), (QStringList{"Lamp", "Mine"}));
    }

    // Keeping the user's version: it becomes the data file, the other program's goes beside it
    // under a name that says so, and a restart opens the user's version.
    void keepingMyVersionHoldsAcrossARestart()
    {
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"A","name":"Lamp"}]})");
        loadEmpty();
        addItem("Mine");
        const QByteArray bench = R"({"a_cat":[{"ID":"B","name":"Bench"}]})";
        home.write("Stowbook.json", bench);
        QVERIFY(!store()->saveData(false).isNull());
        QCOMPARE(ownVersions(home.documentsFolder()).size(), 1);

        // Unlike a plain save, its result carries both the error and the path where the other
        // program's file was put.
        const QNData::SaveResult kept = waitFor(store()->saveOverChangedDataFile(false));
        QVERIFY2(kept.error.isNull(), qPrintable(kept.error));
        const QString other =
            QStringLiteral("Stowbook (other program's version 2024-05-06 07-08).json");
        QCOMPARE(kept.otherVersionFile, home.path(other));
        QCOMPARE(home.read(other), bench);
        QCOMPARE(itemNamesIn(home.read("Stowbook.json")), (QStringList{"Lamp", "Mine"}));
        // The user's version is the data file now, so the separate copy of it is gone.
        QVERIFY(ownVersions(home.documentsFolder()).isEmpty());
        QVERIFY(!store()->dataFileConflict());
        QVERIFY(!store()->lastSaveFailed());
        // An ordinary save must work again, which shows that the file just written is taken as the
        // known one.
        addItem("Later");
        QVERIFY(store()->saveData(false).isNull());

        // Loading again in the same process stands for the restart. It finds three items: Lamp,
        // Mine and Later.
        loadEmpty();
        QCOMPARE(store()->appData()->assetscat->size(), 3);
        QCOMPARE(*store()->appData()->assetscat->last()->Name, QStringLiteral("Later"));
        QCOMPARE(home.read(other), bench);
    }

    // Two things fail at once: the data file was changed and the user's version cannot be written
    // beside it. The error must name both, and the conflict is still recorded, with an empty path
    // because there is no file to point to.
    void anOwnVersionThatCannotBeWrittenIsSaid()
    {
        TempInventory home;
        home.write("Stowbook.json", R"({"a_cat":[]})");
        loadEmpty();
        addItem("Mine");
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"B"}]})");
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        const QString error = store()->saveData(false);
        QVERIFY2(error.contains("was changed by another program"), qPrintable(error));
        QVERIFY2(error.contains("No space left on device"), qPrintable(error));
        QVERIFY(store()->dataFileConflict()->ownVersionFile.isEmpty());
        QCOMPARE(home.read("Stowbook.json"), QByteArray(R"({"a_cat":[{"ID":"B"}]})"));
    }
};

// Gives the tests a QCoreApplication, which the posted events and waits need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestSaving)
#include "tst_saving.moc"
