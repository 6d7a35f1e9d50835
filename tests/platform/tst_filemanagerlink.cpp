#include "app/UrlCatcher.h"
#include "support/FakeFileManager.h"

#include "platform/FileManagerLink.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Shows the item and waits for the answer; whether the file manager took it.
bool showAndWait(const QString& path)
{
    std::optional<bool> answer;
    FileManagerLink::showItem(path, [&answer](bool shownSelected) { answer = shownSelected; });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }))
        return false;
    return *answer;
}

} // namespace

// Runs on a private session bus, where no file manager runs unless the test starts its own.
class TestFileManagerLink : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (run the tests under dbus-run-session)");
    }

    void theFileManagerShowsTheFileSelected()
    {
        FakeFileManager fileManager;
        QVERIFY(fileManager.isRegistered());
        UrlCatcher urls({QStringLiteral("file")});
        QVERIFY(showAndWait(QStringLiteral("/tmp/downloads/Stowbook 4 #1.pkg")));
        QCOMPARE(
            fileManager.shownItems,
            QList<QStringList>{{QStringLiteral("file:///tmp/downloads/Stowbook%204%20%231.pkg")}});
        QVERIFY(urls.urls.isEmpty());
    }

    void withoutAFileManagerItsFolderIsOpened()
    {
        UrlCatcher urls({QStringLiteral("file")});
        QVERIFY(!showAndWait(QStringLiteral("/tmp/downloads/Stowbook_4-4.5.pkg")));
        QCOMPARE(urls.urls, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/downloads"))});
    }
};

QTEST_MAIN(TestFileManagerLink)
#include "tst_filemanagerlink.moc"
