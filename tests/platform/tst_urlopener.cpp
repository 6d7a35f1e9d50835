// Whether the desktop has a program for an address, as xdg-mime (a script first on PATH) tells
// it; an address no program takes is not handed to xdg-open (a recording script) at all.
#include "platform/UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

class TestUrlOpener : public QObject {
    Q_OBJECT

    QTemporaryDir m_bin;
    QByteArray m_path;

    QString opened() const { return m_bin.filePath(QStringLiteral("opened")); }

    void writeProgram(const QString& name, const QString& body)
    {
        QFile program(m_bin.filePath(name));
        QVERIFY(program.open(QIODevice::WriteOnly | QIODevice::Truncate));
        program.write(QStringLiteral("#!/bin/sh\n").toUtf8() + body.toUtf8());
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_path = qgetenv("PATH");
        // Only the fakes: no browser of the system's is found.
        qputenv("PATH", QFile::encodeName(m_bin.path()));
        qunsetenv("BROWSER");
        writeProgram(QStringLiteral("xdg-mime"),
                     QStringLiteral("case \"$3\" in\n"
                                    "x-scheme-handler/mailto) echo mail.desktop ;;\n"
                                    "esac\n"));
        writeProgram(QStringLiteral("xdg-open"),
                     QStringLiteral("echo \"$1\" > '%1'\n").arg(opened()));
    }

    void cleanupTestCase() { qputenv("PATH", m_path); }

    void init() { QFile::remove(opened()); }

    void aHandlerIsLookedUpByKind_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<bool>("handled");
        QTest::newRow("mail") << QUrl("mailto:a@b.example") << QString() << true;
        QTest::newRow("a folder") << QUrl::fromLocalFile(QDir::tempPath()) << QString() << true;
        QTest::newRow("web, nothing set up") << QUrl("https://example.org") << QString() << false;
        QTest::newRow("web, $BROWSER") << QUrl("https://example.org") << "lynx" << true;
        QTest::newRow("another scheme") << QUrl("zoommtg://x") << "lynx" << false;
    }
    void aHandlerIsLookedUpByKind()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, browser);
        QFETCH(bool, handled);
        if (!browser.isEmpty())
            qputenv("BROWSER", browser.toUtf8());
        QCOMPARE(UrlOpener::hasHandler(url), handled);
        qunsetenv("BROWSER");
    }

    // Refused before xdg-open, which would start and report success for it.
    void anUnhandledAddressIsNotOpened()
    {
        QVERIFY(!UrlOpener::open(QUrl("https://example.org")));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(opened()));
    }

    // Where xdg-mime cannot be asked, the desktop is not refused.
    void withoutXdgMimeAHandlerIsAssumed()
    {
        QFile::rename(m_bin.filePath(QStringLiteral("xdg-mime")), m_bin.filePath("away"));
        QVERIFY(UrlOpener::hasHandler(QUrl("https://example.org")));
        QFile::rename(m_bin.filePath("away"), m_bin.filePath(QStringLiteral("xdg-mime")));
    }
};

QTEST_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
