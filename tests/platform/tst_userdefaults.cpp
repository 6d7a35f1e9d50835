/*
 * Checks that settings written through UserDefaults reach the settings file at once and read back
 * as they were, and that the folders AppPaths names are made below a temporary home.
 * initTestCase() moves the home before a path is asked for. The tests then share one settings file
 * and clear it nowhere in between, so each test works on keys of its own; a key used by two of
 * them would make the checks for an absent key depend on the order of the tests.
 */
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestUserDefaults : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode puts Qt's writable locations below the home folder, and HOME moves that into
        // m_home. Both must stand before the first path is asked for, or the user's own settings
        // would be written.
        QStandardPaths::setTestModeEnabled(true);
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }

    void absentAndFalseStayDistinct()
    {
        QVERIFY(!UserDefaults::contains(QStringLiteral("trialfirstrun")));
        // An absent key reads as false too, so contains() alone tells it from a stored false.
        QCOMPARE(UserDefaults::boolForKey(QStringLiteral("trialfirstrun")), false);
        UserDefaults::setValue(QStringLiteral("trialfirstrun"), false);
        QVERIFY(UserDefaults::contains(QStringLiteral("trialfirstrun")));
        QCOMPARE(UserDefaults::boolForKey(QStringLiteral("trialfirstrun")), false);
        UserDefaults::removeObjectForKey(QStringLiteral("trialfirstrun"));
        QVERIFY(!UserDefaults::contains(QStringLiteral("trialfirstrun")));
    }

    void writesAreOnDiskAtOnce()
    {
        UserDefaults::setValue(QStringLiteral("StartupForm"), 2);
        // Read the file itself, as another process would.
        QFile file(UserDefaults::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("StartupForm=2"));
        QCOMPARE(UserDefaults::integerForKey(QStringLiteral("StartupForm")), 2);
    }

    void stringListsRoundTrip_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("none") << QStringList();
        QTest::newRow("one") << QStringList{QStringLiteral("A-1")};
        // The comma inside "B, 2" is also what separates list entries in an INI file, so it must
        // come back as part of one entry.
        QTest::newRow("several") << QStringList{QStringLiteral("A-1"), QStringLiteral("B, 2")};
    }
    void stringListsRoundTrip()
    {
        QFETCH(QStringList, ids);
        UserDefaults::setValue(QStringLiteral("QNFilterIDArrayKey"), ids);
        QSettings fresh(UserDefaults::filePath(), QSettings::IniFormat);
        QCOMPARE(fresh.value(QStringLiteral("QNFilterIDArrayKey")).toStringList(), ids);
        QCOMPARE(UserDefaults::stringListForKey(QStringLiteral("QNFilterIDArrayKey")), ids);
        QVERIFY(UserDefaults::contains(QStringLiteral("QNFilterIDArrayKey")));
    }

    void stringForAbsentKeyIsNull()
    {
        QVERIFY(UserDefaults::stringForKey(QStringLiteral("mcmain")).isNull());
        UserDefaults::setValue(QStringLiteral("mcmain"), QStringLiteral("{{0, 0}, {800, 600}}"));
        QCOMPARE(UserDefaults::stringForKey(QStringLiteral("mcmain")),
                 QStringLiteral("{{0, 0}, {800, 600}}"));
    }

    void documentsFolderIsPrivateAndMadeOnDemand()
    {
        const QString folder = AppPaths::documentsFolder();
        QCOMPARE(folder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                             QStringLiteral("/Documents"));
        QVERIFY(folder.startsWith(m_home.path()));
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QFileInfo(AppPaths::reportsFolder()).isDir());
        QVERIFY(!AppPaths::reportsFolder().startsWith(folder));
    }
};

QTEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_userdefaults.moc"
