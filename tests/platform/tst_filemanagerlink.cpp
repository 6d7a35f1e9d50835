#include "app/UrlCatcher.h"
#include "support/FakeFileManager.h"
#include "support/RefusingUrlOpener.h"

#include "platform/FileManagerLink.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Shown = FileManagerLink::Shown;

// Shows the item and waits for the answer: how it was shown, or -1 for no answer.
int showAndWait(const QString& path)
{
    std::optional<Shown> answer;
    FileManagerLink::showItem(path, [&answer](Shown shown) { answer = shown; });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }))
        return -1;
    return int(*answer);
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
        QCOMPARE(showAndWait(QStringLiteral("/tmp/downloads/Stowbook 4 #1.pkg")),
                 int(Shown::Selected));
        QCOMPARE(
            fileManager.shownItems,
            QList<QStringList>{{QStringLiteral("file:///tmp/downloads/Stowbook%204%20%231.pkg")}});
        QVERIFY(urls.urls.isEmpty());
    }

    void withoutAFileManagerItsFolderIsOpened()
    {
        UrlCatcher urls({QStringLiteral("file")});
        QCOMPARE(showAndWait(QStringLiteral("/tmp/downloads/Stowbook_4-4.5.pkg")),
                 int(Shown::FolderOpened));
        QCOMPARE(urls.urls, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/downloads"))});
    }

    // Neither a file manager nor any program for folders: the caller learns it.
    void withNothingToOpenTheFolderItIsNotShown()
    {
        RefusingUrlOpener desktop;
        QCOMPARE(showAndWait(QStringLiteral("/tmp/downloads/Stowbook_4-4.5.pkg")),
                 int(Shown::NotShown));
        QCOMPARE(desktop.refused,
                 QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/downloads"))});
    }
};

QTEST_MAIN(TestFileManagerLink)
#include "tst_filemanagerlink.moc"
