/*
 * Checks that archives written through QNData can be restored and merged, and that a damaged one
 * is refused with its document named. Every test goes through the one store of the process: fill()
 * puts files into a temporary home, getApplicationData() loads them and backUp() writes them to an
 * archive path that the tests share. The load has to come before the backup, because the store
 * outlives each test's home.
 */
#include "support/FolderSnapshot.h"
#include "support/RandomBytes.h"
#include "support/TempInventory.h"

#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

QNData* store()
{
    return QNData::shared();
}

// A nearly blank 600-dpi scan saved as an uncompressed TIFF deflates over 1000 : 1.
QByteArray blankScan()
{
    // 24 MiB of zeros, or 25,165,824 bytes, in which one byte per MiB is set, 24 in all.
    QByteArray scan(24 << 20, '\0');
    for (qsizetype at = 0; at < scan.size(); at += 1 << 20)
        scan[at] = '\xff';
    return scan;
}

// The scan has no thumbnail, as a picture too large to decode when it was attached has none.
QByteArray dataFile(const QString& folder)
{
    return QStringLiteral(
               R"({"a_cat":[{"ID":"PIANO-1","name":"Piano"}],
                   "documentsarray":[{"ID":"SCAN-1","item_id":"PIANO-1","name":"Receipt scan",
                                      "path":"%1/SCAN-1.tif","thumbnail":null},
                                     {"ID":"PHOTO-1","item_id":"PIANO-1","name":"Front",
                                      "path":"%1/PHOTO-1.jpg","thumbnail":"%1/PHOTO-1_t.jpg"}]})")
        .arg(folder)
        .toUtf8();
}

const QStringList kAttached = {"SCAN-1.tif", "PHOTO-1.jpg", "PHOTO-1_t.jpg"};

void fill(const TempInventory& home)
{
    home.write(QStringLiteral("Stowbook.json"), dataFile(home.documentsFolder()));
    home.write(QStringLiteral("SCAN-1.tif"), blankScan());
    home.write(QStringLiteral("PHOTO-1.jpg"), randomBytes(90000, 2));
    home.write(QStringLiteral("PHOTO-1_t.jpg"), randomBytes(2000, 3));
}

// An empty description means success, so comparing with QString() prints the reason when a backup
// fails.
QString backUp(const QString& archive)
{
    QNData::BackupError error;
    store()->backupToFilePath(archive, &error);
    return error.description;
}

// The scan's deflated data with one byte changed, as a failing disk leaves it.
void damageTheScan(const QString& archive)
{
    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The central directory repeats the names at the end of the archive, so the first match is the
    // one ahead of the data. 200 bytes further is past the 10-byte name and within the deflated
    // stream.
    const qsizetype name = bytes.indexOf("SCAN-1.tif");
    QVERIFY(name > 0);
    bytes[name + 200] = char(bytes[name + 200] ^ 0x5a);
    // readAll() left the position at the end; without the seek the changed copy would be appended.
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Every backup the program writes restores and merges, whatever its files are like.
class TestRestorableBackups : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_out;

    QString archive() const { return m_out.filePath(QStringLiteral("backup.zip")); }

private Q_SLOTS:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0")); }

    void aBlankScanIsRestored()
    {
        TempInventory home;
        fill(home);
        QVERIFY(store()->getApplicationData().isNull());
        const QStringList before = FolderSnapshot::of(home.documentsFolder(), false);
        QCOMPARE(backUp(archive()), QString());
        // At a hundredth of the scan the limit is about 251 kB. The random photo and thumbnail
        // take 92 kB of it, so the scan itself must have shrunk.
        QVERIFY(QFileInfo(archive()).size() * 100 < blankScan().size());

        // With the folder gone, the files compared below can only come from the restore.
        QVERIFY(QDir(home.documentsFolder()).removeRecursively());
        QCOMPARE(store()->restoreFromFilePath(archive()), QString());
        // The reload adds the inventory list's copy for this version.
        const QStringList after = FolderSnapshot::of(home.documentsFolder(), false);
        // Checked in one direction only, since the restore may add files.
        for (const QString& file : before)
            QVERIFY2(after.contains(file), qPrintable(file));
    }

    void aBlankScanIsMerged()
    {
        // Kept outside the block because the bytes must outlive the first home.
        QByteArrayList originals;
        {
            TempInventory home;
            fill(home);
            QVERIFY(store()->getApplicationData().isNull());
            QCOMPARE(backUp(archive()), QString());
            for (const QString& name : kAttached)
                originals.append(home.read(name));
        }
        TempInventory other;
        other.write(QStringLiteral("Stowbook.json"), QByteArrayLiteral(R"({"a_cat":[]})"));
        QVERIFY(store()->getApplicationData().isNull());

        QCOMPARE(store()->importFromFilePath(archive()), QString());
        // The receiving inventory starts with no documents, so both come from the archive.
        QCOMPARE(store()->appData()->documents->size(), 2);
        for (qsizetype i = 0; i < kAttached.size(); ++i)
            QVERIFY2(other.read(kAttached.at(i)) == originals.at(i), qPrintable(kAttached.at(i)));
        const auto scan = store()->getDocumentfromID(QStringLiteral("SCAN-1"));
        // The archived data file holds the first home's path, so the merge has to rewrite it for
        // this one.
        QCOMPARE(scan->path.value_or(QString()), other.path(QStringLiteral("SCAN-1.tif")));
        QVERIFY(!scan->thumbnail);
    }

    // A backup damaged on its disk is refused, by the document whose file is damaged.
    void aDamagedFileIsNamedByItsDocument()
    {
        TempInventory home;
        fill(home);
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(backUp(archive()), QString());
        damageTheScan(archive());
        const QString named = QStringLiteral(
            "It is the file of the document \"Receipt scan\" of the item \"Piano\".");

        const QString restored = store()->restoreFromFilePath(archive());
        QVERIFY2(restored.contains(QLatin1String("\"SCAN-1.tif\"")), qPrintable(restored));
        QVERIFY2(restored.contains(named), qPrintable(restored));
        // The refused restore leaves the archive in place, and merging it must give the same
        // explanation.
        const QString merged = store()->importFromFilePath(archive());
        QVERIFY2(merged.contains(named), qPrintable(merged));
    }
};

QTEST_GUILESS_MAIN(TestRestorableBackups)
#include "tst_restorablebackups.moc"
