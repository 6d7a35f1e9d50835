#include "support/FakeClock.h"
#include "support/Fixture.h"
#include "support/FolderSnapshot.h"
#include "support/RefetchCounter.h"
#include "support/TempInventory.h"

#include "store/data/QNData.h"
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

QNData* store()
{
    return QNData::shared();
}

std::shared_ptr<QNP_InventoryDocument> documentAt(const QString& path)
{
    auto document = std::make_shared<QNP_InventoryDocument>();
    document->path = path;
    return document;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSampleData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0")); }

    void sampleInventoryRestoresLikeABackup()
    {
        TempInventory home;
        RefetchCounter refetched;
        const QNData::SampleDataResult result = store()->getTrialApplicationData();
        QCOMPARE(result.error, QString());
        QCOMPARE(result.keptAs, QString());
        QCOMPARE(result.message(), QString());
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
        for (const auto& item : std::as_const(*model->assetscat)) {
            QVERIFY(item->roomID && item->locationID && item->PrimaryDocumentID);
            QCOMPARE(item->locationID, model->locationsArray->first()->ID);
        }
        for (const auto& document : std::as_const(*model->documents)) {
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
        FakeClock clock(QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6), Qt::LocalTime));
        const QByteArray earlier = Fixture::read(QStringLiteral("records/full.json"));
        home.write(QStringLiteral("Stowbook.json"), earlier);
        home.write(QStringLiteral("Stowbook.json.before-sample-20250203-040506"), "older copy");

        const QNData::SampleDataResult result = store()->getTrialApplicationData();
        QCOMPARE(result.error, QString());
        const QString kept =
            home.path(QStringLiteral("Stowbook.json.before-sample-20250203-040506-2"));
        QCOMPARE(result.keptAs, kept);
        QCOMPARE(home.read(QStringLiteral("Stowbook.json.before-sample-20250203-040506-2")),
                 earlier);
        QVERIFY(result.message().contains(kept));
        QCOMPARE(store()->appData()->assetscat->size(), 12);
    }

    void emptyPrimaryInventoryIsNotKept_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("no data file") << QByteArray();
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
        QVERIFY(QDir(home.documentsFolder())
                    .entryList({QStringLiteral("*.before-sample-*")}, QDir::Files)
                    .isEmpty());
    }

    void failuresAreReportedAndStillReload_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing archive") << "/nonexistent/trial_dataset.zip"
                                         << "Restore failed: the sample inventory";
        QTest::newRow("archive refused")
            << Fixture::path(QStringLiteral("zip/dotdot.zip")) << "Restore failed: Failed to unzip";
    }

    void failuresAreReportedAndStillReload()
    {
        QFETCH(QString, archive);
        QFETCH(QString, reason);
        TempInventory home;
        home.write(QStringLiteral("Stowbook.json"),
                   Fixture::read(QStringLiteral("records/full.json")));
        RefetchCounter refetched;
        const QNData::SampleDataResult result = store()->getTrialApplicationData(archive);
        QVERIFY2(result.error.startsWith(reason), qPrintable(result.error));
        QVERIFY(result.message().startsWith(reason));
        QCOMPARE(refetched.count, 1);
        QCOMPARE(home.read(QStringLiteral("Stowbook.json")),
                 Fixture::read(QStringLiteral("records/full.json")));
    }

    void exportCopiesWithoutOverwriting()
    {
        TempInventory home;
        home.write(QStringLiteral("D1.jpg"), "photo one");
        home.write(QStringLiteral("D2.pdf"), "document two");
        home.write(QStringLiteral("D3.jpg"), "photo three");
        home.write(QStringLiteral("other/D1.jpg"), "a second file of the same name");
        QTemporaryDir out;
        writeFile(out.filePath(QStringLiteral("D3.jpg")), "already there");
        QTemporaryDir elsewhere;
        writeFile(elsewhere.filePath(QStringLiteral("secret.txt")), "not an attachment");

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
        QVERIFY(QFile::link(victim, out.filePath(QStringLiteral("D1.jpg")))); // dangling
        QCOMPARE(store()->exportDocumentsToFolder({documentAt(home.path(QStringLiteral("D1.jpg")))},
                                                  out.path()),
                 1);
        QVERIFY(!QFileInfo::exists(victim));
    }
};

QTEST_GUILESS_MAIN(TestSampleData)
#include "tst_sampledata.moc"
