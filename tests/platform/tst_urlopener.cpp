// Whether the desktop has a program for an address, as xdg-mime (a script first on PATH) tells
// it; an address no program takes is not handed to the desktop at all.
#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

// Stands for the desktop: takes what Qt hands over for the schemes.
class Desktop : public QObject {
    Q_OBJECT

public:
    explicit Desktop(const QStringList& schemes) : m_schemes(schemes)
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~Desktop() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }

private:
    QStringList m_schemes;
};

class TestUrlOpener : public QObject {
    Q_OBJECT

    QTemporaryDir m_bin;
    QByteArray m_path;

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
    }

    void cleanupTestCase() { qputenv("PATH", m_path); }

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

    // An address no program takes is refused before the desktop gets it (xdg-open would start
    // and report success for it); one that a program takes is handed over.
    void onlyAHandledAddressIsHandedOver()
    {
        Desktop desktop({QStringLiteral("https"), QStringLiteral("mailto")});
        QVERIFY(!UrlOpener::open(QUrl("https://example.org")));
        QVERIFY(desktop.urls.isEmpty());
        QVERIFY(UrlOpener::open(QUrl("mailto:a@b.example")));
        QCOMPARE(desktop.urls, QList<QUrl>{QUrl("mailto:a@b.example")});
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
