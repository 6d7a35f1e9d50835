/*
 * Checks how the CSV, JSON and model exports treat the target file when they succeed, fail or have
 * nothing to export, and which export path is suggested from the settings. The three exports are
 * wrapped in one function type, so the same test body can run them as data rows. Temporary homes
 * hold the files, and a StoreFixture is declared where an inventory has to be open.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "platform/UserDefaults.h"
#include "store/data/ModelExport.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

#include <functional>

namespace {

// One export: true when written, else false with the reason.
using Export = std::function<bool(const QString& path, QString* error)>;

} // namespace

// Needed for the data columns of type Export, and placed at global scope as the macro requires.
Q_DECLARE_METATYPE(Export)

namespace {

Export csvExport()
{
    return [](const QString& path, QString* error) {
        return QNData::shared()->exportToCSV(path, error);
    };
}

Export jsonExport()
{
    return [](const QString& path, QString* error) {
        return QNData::shared()->exportToJSON(path, error);
    };
}

// Unlike the other two, this export is handed its record and returns the reason as text. A null
// string means success, so an empty string that is not null would count as a failure here.
Export modelExport()
{
    return [](const QString& path, QString* error) {
        ModelExport exporter;
        exporter.setArchive(QNData::shared()->appData());
        *error = exporter.flushToDisk(path);
        return error->isNull();
    };
}

} // namespace

class TestExportWrites : public QObject {
    Q_OBJECT

private slots:
    // Sets a version that differs from the "1.0" given to the model later, so the test can tell
    // which of the two was written.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.2.1")); }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<Export>("run");
        QTest::newRow("csv") << csvExport();
        QTest::newRow("json") << jsonExport();
        QTest::newRow("model") << modelExport();
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(Export, run);
        TempInventory home;
        StoreFixture fixture;
        fixture.item(QStringLiteral("I1"), QStringLiteral("Lamp"));
        home.write(QStringLiteral("export.out"), "old bytes");
        const QString path = home.path(QStringLiteral("export.out"));
        // The seam comes after the old file is written, so the forced failure hits the export and
        // not the preparation.
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        QString error;
        QVERIFY(!run(path, &error));
        // Just the end is compared, which leaves an export free to put its own words before the
        // system's reason.
        QVERIFY2(error.endsWith(QLatin1String("No space left on device")), qPrintable(error));
        // The old content must survive, so an export may not empty or overwrite the target before
        // the new data is fully written.
        QCOMPARE(home.read(QStringLiteral("export.out")), QByteArray("old bytes"));
    }

    void noInventoryIsNoSuccess_data()
    {
        QTest::addColumn<Export>("run");
        QTest::newRow("csv") << csvExport();
        QTest::newRow("json") << jsonExport();
    }
    // No StoreFixture is declared, so there is no open inventory. The export must report this and
    // must not leave an empty file behind.
    void noInventoryIsNoSuccess()
    {
        QFETCH(Export, run);
        TempInventory home;
        QVERIFY(!QNData::shared()->appData());
        const QString path = home.path(QStringLiteral("export.out"));
        QString error;
        QVERIFY(!run(path, &error));
        QCOMPARE(error, QStringLiteral("No inventory is open."));
        QVERIFY(!QFileInfo::exists(path));
    }

    void modelExportWritesTheDataFileFormWithTheVersion()
    {
        TempInventory home;
        StoreFixture fixture;
        fixture.item(QStringLiteral("I1"), QStringLiteral("Lamp"))->purchasePrice = 12.5;
        fixture.model().version = QStringLiteral("1.0");
        const QString path = home.path(QStringLiteral("model.json"));
        QString error;
        QVERIFY2(modelExport()(path, &error), qPrintable(error));
        const QByteArray bytes = home.read(QStringLiteral("model.json"));
        QVERIFY(!bytes.contains('\n'));
        QString expectedError;
        // The comparison runs after the export, so the model has to yield the same bytes as the
        // file by then, including the version, which was "1.0" before.
        QCOMPARE(bytes, fixture.model().toData(&expectedError));
        const auto written = QNP_Model::fromData(bytes, &error);
        QVERIFY(written);
        QCOMPARE(written->version, QStringLiteral("4.2.1"));
        QCOMPARE(written->assetscat->size(), 1);
    }

    // The exporter never receives a record. A reason must come back, but its wording is left open.
    void modelExportWithoutRecordWritesNothing()
    {
        TempInventory home;
        const QString path = home.path(QStringLiteral("model.json"));
        QVERIFY(!ModelExport().flushToDisk(path).isEmpty());
        QVERIFY(!QFileInfo::exists(path));
    }

    // What decides is the folder, not the file: a missing file in an existing folder is still
    // suggested, as an export could create it, while a missing folder gives no suggestion.
    void suggestedPath_data()
    {
        QTest::addColumn<QString>("setting"); // relative to the home; null for none
        QTest::addColumn<bool>("suggested");
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("the backup file") << "backups/stowbook.zip" << true;
        QTest::newRow("a file gone from its folder") << "backups/gone.zip" << true;
        QTest::newRow("a folder that is gone") << "gone/stowbook.zip" << false;
    }
    void suggestedPath()
    {
        QFETCH(QString, setting);
        QFETCH(bool, suggested);
        TempInventory home;
        // Writing this file also provides the "backups" folder that the row with the missing file
        // relies on.
        StoreFixture::writeFile(home.path(QStringLiteral("backups/stowbook.zip")));
        const QString path = home.path(setting);
        if (!setting.isNull())
            UserDefaults::setValue(QStringLiteral("exportPath"), path);
        // An empty QUrl stands for no suggestion; otherwise the stored path comes back as a local
        // file URL.
        QCOMPARE(ModelExport::getSuggestedPath(), suggested ? QUrl::fromLocalFile(path) : QUrl());
    }
};

QTEST_GUILESS_MAIN(TestExportWrites)
#include "tst_exportwrites.moc"
