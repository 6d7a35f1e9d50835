/*
 * Checks a fresh QNData store: the tag colour table, the values it starts with, its logs, and how
 * path texts become URLs. The tests that build a store first create a TempInventory and then the
 * QNData, because the store takes its folder and settings from the environment that object sets
 * up. The colour and URL tests are driven by rows from the matching _data slots. The URL test
 * calls a static function and needs neither object.
 */
#include "support/TempInventory.h"

#include "platform/UserDefaults.h"
#include "store/data/QNData.h"

#include <QTest>
#include <QUrl>

class TestQNData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a tag name, its base colour and its text colour. The third colour, the line
    // colour, has no column because the test works it out from the base.
    void tagColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        const auto rgb = [](float r, float g, float b) { return QColor::fromRgbF(r, g, b); };
        QTest::newRow("BLUE") << "BLUE" << rgb(0.29f, 0.75f, 0.97f) << QColor(Qt::white);
        QTest::newRow("RED") << "RED" << rgb(0.99f, 0.38f, 0.36f) << QColor(Qt::white);
        QTest::newRow("YELLOW") << "YELLOW" << rgb(1.0f, 0.83f, 0.32f) << rgb(0.3f, 0.3f, 0.3f);
        QTest::newRow("ORANGE") << "ORANGE" << rgb(1.0f, 0.66f, 0.29f) << QColor(Qt::white);
        QTest::newRow("GREEN") << "GREEN" << rgb(0.53f, 0.87f, 0.41f) << rgb(0.3f, 0.3f, 0.3f);
        QTest::newRow("PINK") << "PINK" << rgb(0.83f, 0.57f, 0.90f) << QColor(Qt::black);
        QTest::newRow("GRAY") << "GRAY" << rgb(0.64f, 0.64f, 0.65f) << QColor(Qt::white);
        QTest::newRow("WHITE") << "WHITE" << rgb(0.90f, 0.90f, 0.90f) << rgb(0.56f, 0.56f, 0.57f);
    }
    void tagColours()
    {
        QFETCH(QString, name);
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        TempInventory home;
        QNData store;
        // The 24 entries are the 8 names of the rows times 3 keys each: the plain name, name_LINE
        // and name_TEXT. A new tag colour needs a row above and three more here.
        QCOMPARE(store.tagColors.size(), 24);
        QCOMPARE(store.tagColors.value(name), base);
        // value() gives an invalid colour for an absent key, so validity is checked before the
        // channels are compared.
        const QColor line = store.tagColors.value(name + QStringLiteral("_LINE"));
        QVERIFY(line.isValid());
        // The line colour is two thirds of the base in each channel, with full alpha. For BLUE,
        // red 0.29 becomes about 0.193. The tolerance of 0.002 leaves room for rounding to 8 bits,
        // which is off by at most 1/510, about 0.00196.
        QVERIFY(qAbs(line.redF() - base.redF() * 2 / 3) < 0.002);
        QVERIFY(qAbs(line.greenF() - base.greenF() * 2 / 3) < 0.002);
        QVERIFY(qAbs(line.blueF() - base.blueF() * 2 / 3) < 0.002);
        QCOMPARE(line.alphaF(), 1.0f);
        QCOMPARE(store.tagColors.value(name + QStringLiteral("_TEXT")), text);
    }

    void creationState()
    {
        // Declared before the store, so that the store is built inside the temporary home and
        // destroyed before it.
        TempInventory home;
        QNData store;
        QVERIFY(!store.appData());
        QVERIFY(!store.BASE_PATH());
        QCOMPARE(store.inventoryFolder(), home.documentsFolder());
        QCOMPARE(store.startDate, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        QVERIFY(!store.supportsForeignCurrencies);
        QVERIFY(!store.exchangeRateIsUpToDate);
        QVERIFY(store.selectedTagIDs.isEmpty());
        QVERIFY(store.lastOpenLog().isEmpty());
        QVERIFY(store.lastSaveLog().isEmpty());
        QVERIFY(store.backupLogArray().isEmpty());
        QVERIFY(store.restoreLogArray().isEmpty());
        const QStringList columns = {"SB_Name",
                                     "Description",
                                     "Serial number",
                                     "Quantity",
                                     "Year built",
                                     "Make",
                                     "Model",
                                     "Condition",
                                     "Warranty issuer",
                                     "Warranty contract",
                                     "Warranty term",
                                     "Purchased from",
                                     "Purchase date",
                                     "Price",
                                     "Replacement cost",
                                     "Property address",
                                     "Property manager",
                                     "Floor area",
                                     "Lot area",
                                     "Notes",
                                     "Location",
                                     "Room",
                                     "Collection",
                                     "Heir",
                                     "Tag1",
                                     "Tag2",
                                     "Tag3",
                                     "Tag4",
                                     "Tag5",
                                     "Tag6",
                                     "Tag7",
                                     "Tag8",
                                     "Tag9",
                                     "Tag10",
                                     "Image name"};
        // Lists compare by position, so this pins the order of the columns as well as their names.
        QCOMPARE(store.sbColumns, columns);
    }

    void chartTagFilterFromTheSettings()
    {
        TempInventory home;
        const QStringList ids = {QStringLiteral("TAG-1"), QStringLiteral("TAG-2")};
        // Must be written before the store is built: nothing is called on the store between its
        // construction and the check of selectedTagIDs.
        UserDefaults::setValue(QStringLiteral("QNFilterIDArrayKey"), ids);
        QNData store;
        QCOMPARE(store.selectedTagIDs, ids);
    }

    void logsAppendAndClear()
    {
        TempInventory home;
        QNData store;
        store.appendBackupLog(QStringLiteral("Backup start\n"));
        store.appendBackupLog(QStringLiteral("done\n"));
        store.appendRestoreLog(QStringLiteral("Restore start\n"));
        store.appendOpenLog(QStringLiteral("Open start\n\n"));
        QCOMPARE(store.backupLogArray(),
                 (QStringList{QStringLiteral("Backup start\n"), QStringLiteral("done\n")}));
        QCOMPARE(store.restoreLogArray(), QStringList{QStringLiteral("Restore start\n")});
        // Clearing one log must leave the others alone, so the restore log still has its one entry
        // here.
        store.clearBackupLog();
        QVERIFY(store.backupLogArray().isEmpty());
        QCOMPARE(store.restoreLogArray().size(), 1);
        store.clearRestoreLog();
        store.clearOpenLog();
        QVERIFY(store.restoreLogArray().isEmpty());
        QVERIFY(store.lastOpenLog().isEmpty());
    }

    void urlFromPath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("localFile");
        QTest::addColumn<QString>("encoded");
        // The input is "file:" followed by a raw path, not an encoded URL, so characters with a
        // meaning in URLs belong to the file name. Here the blank becomes %20 only in the encoded
        // form.
        QTest::newRow("blank") << "file:/home/a b/x.jpg"
                               << "/home/a b/x.jpg"
                               << "file:///home/a%20b/x.jpg";
        QTest::newRow("hash") << "file:/docs/Inv #2/x.jpg"
                              << "/docs/Inv #2/x.jpg"
                              << "file:///docs/Inv%20%232/x.jpg";
        // The path really contains "%41". It must not be decoded to "A", so its percent sign is
        // itself encoded, giving %2541, and the question mark becomes %3F rather than starting a
        // query.
        QTest::newRow("question and percent") << "file:/docs/a?b%41/x.jpg"
                                              << "/docs/a?b%41/x.jpg"
                                              << "file:///docs/a%3Fb%2541/x.jpg";
        // A text that already has the three slashes gives the same path and no doubled prefix.
        QTest::newRow("url") << "file:///tmp/x.jpg"
                             << "/tmp/x.jpg"
                             << "file:///tmp/x.jpg";
    }
    void urlFromPath()
    {
        QFETCH(QString, text);
        QFETCH(QString, localFile);
        QFETCH(QString, encoded);
        const QUrl url = QNData::UrlFromPath(text);
        QVERIFY(url.isValid());
        QCOMPARE(url.toLocalFile(), localFile);
        QCOMPARE(url.toString(QUrl::FullyEncoded), encoded);
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include below is required because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestQNData)
#include "tst_qndata.moc"
