/*
 * Drives the update check from the feed request to the downloaded package. Before each test,
 * init() builds a fresh local server, scripted dialogs, a fake file manager and a catcher for file
 * links, sets the running version to 4.4.9 and points the feed setting at the server. A test then
 * routes the feed and perhaps the package, and queues its dialog answers before runCheck(),
 * because the questions come up while that call waits. Afterwards it compares the returned path,
 * the server's requests, the dialogs and the download folder.
 */
#include "UrlCatcher.h"
#include "support/FakeFileManager.h"
#include "support/FolderSnapshot.h"
#include "support/LocalHttpServer.h"
#include "support/RandomBytes.h"
#include "support/RefusingUrlOpener.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppDelegate.h"
#include "app/AppUpdateManager.h"
#include "app/ShellServices.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The path of the feed as the server sees it, used both to route an answer and to recognise the
// request.
const QString kFeed = QStringLiteral("/current_version_4.json");

// A file that cannot be opened gives "<missing>" and not empty bytes, so a comparison can tell it
// from an empty file.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The update check against a server on this machine. The tests run on a private bus where a
// fake file manager takes the request to show the package.
class TestUpdateCheck : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempInventory> m_home;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<FakeFileManager> m_fileManager;
    std::unique_ptr<UrlCatcher> m_urls;

    // Runs a check to its end; the path of the downloaded package, or empty.
    QString runCheck(bool userInitiated)
    {
        UpdateCheck* check = AppUpdateManager::checkForUpdates(userInitiated);
        // The spy is attached after the check has started, so it relies on finished arriving
        // later, through the event loop that wait() runs.
        QSignalSpy finished(check, &UpdateCheck::finished);
        if (!finished.wait())
            return QStringLiteral("<no end>");
        return finished.first().first().toString();
    }

    // Sets the folder from which the check fetches its feed. init() points it at the test's
    // server, and a test may redirect it before running a check.
    void pointAt(const QString& folder)
    {
        UserDefaults::setValue(QStringLiteral("UpdateFeedFolder"), folder);
    }

    // Answers the offer with Download and the folder panel with the folder.
    void acceptOfferInto(const QString& folder)
    {
        m_dialogs->answerButton(QMessageBox::Yes);
        m_dialogs->answerPaths({folder});
    }

    QList<Dialogs::Request> requests() const { return m_dialogs->requests(); }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TempInventory>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_server = std::make_unique<LocalHttpServer>();
        m_fileManager = std::make_unique<FakeFileManager>();
        // Records attempts to open a file link, which is how a test can see that the folder was
        // not handed to another program.
        m_urls = std::make_unique<UrlCatcher>(QStringList{QStringLiteral("file")});
        // The feed rows are chosen around this version: 4.4.10 is newer, 4.4.8 is older.
        QCoreApplication::setApplicationVersion(QStringLiteral("4.4.9"));
        pointAt(m_server->baseUrl());
    }
    // Takes everything down in the reverse of the order in which init() built it.
    void cleanup()
    {
        m_urls.reset();
        m_fileManager.reset();
        m_server.reset();
        m_dialogs.reset();
        m_home.reset();
    }

    void versionsCompareByTheirNumbers_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // The expected sign for a against b: 1 when a is later, 0 when they are equal, -1 when a
        // is earlier.
        QTest::addColumn<int>("order");
        // Compared as text, 4.4.10 would come before 4.4.9, since "1" sorts before "9"; the parts
        // have to be compared as the numbers 10 and 9.
        QTest::newRow("4.4.10 after 4.4.9") << "4.4.10"
                                            << "4.4.9" << 1;
        QTest::newRow("same") << "4.4.9"
                              << "4.4.9" << 0;
        QTest::newRow("4.4.8 before 4.4.9") << "4.4.8"
                                            << "4.4.9" << -1;
        QTest::newRow("4.10 after 4.9") << "4.10"
                                        << "4.9" << 1;
        QTest::newRow("a longer one after its start") << "4.4.1"
                                                      << "4.4" << 1;
        // 04 and 4 are the same number, so the versions are equal although their texts differ.
        QTest::newRow("leading zeros count for nothing") << "4.04"
                                                         << "4.4" << 0;
        // These runs have 21 digits, more than a 64-bit integer can hold, and differ in the last
        // digit alone. A conversion to an integer would overflow and lose the difference.
        QTest::newRow("runs longer than any integer") << "4.123456789012345678901"
                                                      << "4.123456789012345678900" << 1;
        QTest::newRow("letters character by character") << "4.4b"
                                                        << "4.4a" << 1;
    }
    void versionsCompareByTheirNumbers()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // Only the sign of the result counts, so qBound reduces any size to -1, 0 or 1. A result
        // of 5, for example, is accepted where 1 is expected.
        QCOMPARE(qBound(-1, AppUpdateManager::compareVersions(a, b), 1), order);
        // With the arguments swapped the sign must turn round, and 0 must stay 0.
        QCOMPARE(qBound(-1, AppUpdateManager::compareVersions(b, a), 1), -order);
    }

    // What the feed may say: anything but a plain version counts as no update.
    void feedOffersOnlyANewerPlainVersion_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The version named in the offer; empty means that no dialog may appear.
        QTest::addColumn<QString>("offered");
        QTest::newRow("newer") << 200 << QByteArray("4.4.10") << "4.4.10";
        QTest::newRow("same") << 200 << QByteArray("4.4.9") << "";
        QTest::newRow("older") << 200 << QByteArray("4.4.8") << "";
        // Exactly ten characters are still accepted. The next row is one longer and is turned
        // down, although it too would be newer.
        QTest::newRow("ten characters") << 200 << QByteArray("4.4.10.123") << "4.4.10.123";
        QTest::newRow("eleven characters") << 200 << QByteArray("4.4.10.1234") << "";
        // Nine characters long, so it is not the length but the fifth part that rules it out; the
        // ten-character row shows that four parts are allowed.
        QTest::newRow("five parts") << 200 << QByteArray("5.1.1.1.1") << "";
        // In this row and the next the body would be a newer version, so the status alone must
        // rule it out.
        QTest::newRow("not found page") << 404 << QByteArray("5.0") << "";
        QTest::newRow("server error") << 500 << QByteArray("5.0") << "";
        QTest::newRow("a page, not a version") << 200 << QByteArray("<html>") << "";
        // The answer is not trimmed: a single line break makes it something other than a version.
        QTest::newRow("line break after it") << 200 << QByteArray("5.0\n") << "";
        // The version becomes part of the package's name, so slashes must not get through. At nine
        // characters this text would pass a check of the length alone.
        QTest::newRow("a path") << 200 << QByteArray("5/../../x") << "";
        QTest::newRow("empty") << 200 << QByteArray() << "";
        // The byte 0xff never occurs in valid UTF-8.
        QTest::newRow("not UTF-8") << 200 << QByteArray("5.\xff") << "";
    }
    void feedOffersOnlyANewerPlainVersion()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, offered);
        m_server->route(kFeed, status, body);
        // Cancelling ends the check at the offer. The result is then empty in every row, and the
        // feed is the one thing the server is asked for.
        m_dialogs->answerButton(QMessageBox::Cancel);
        QCOMPARE(runCheck(false), QString());

        QCOMPARE(m_server->requests(), QStringList{kFeed});
        if (offered.isEmpty()) {
            QVERIFY(requests().isEmpty());
            return;
        }
        QCOMPARE(requests().size(), 1);
        const Dialogs::Request offer = requests().first();
        QCOMPARE(offer.text, QStringLiteral("Application update"));
        QCOMPARE(offer.informativeText,
                 QStringLiteral("Updated version (%1) of the application is available for "
                                "download!")
                     .arg(offered));
        QCOMPARE(offer.buttons, QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(offer.buttonTexts.value(QMessageBox::Yes), QStringLiteral("Download"));
    }

    void onlyACheckTheUserStartedSaysItIsUpToDate_data()
    {
        QTest::addColumn<bool>("userInitiated");
        QTest::addColumn<bool>("told");
        QTest::newRow("automatic") << false << false;
        QTest::newRow("by the user") << true << true;
    }
    void onlyACheckTheUserStartedSaysItIsUpToDate()
    {
        QFETCH(bool, userInitiated);
        QFETCH(bool, told);
        // The server offers the running version itself, so there is nothing to download and the
        // rows differ only in who started the check.
        m_server->route(kFeed, 200, "4.4.9");
        QCOMPARE(runCheck(userInitiated), QString());

        QCOMPARE(requests().size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(requests().first().kind, Dialogs::Kind::Information);
            QCOMPARE(requests().first().text, QStringLiteral("Application update"));
            QCOMPARE(requests().first().informativeText,
                     QStringLiteral("Your copy of the application is up to date (v 4.4.9 )."));
            QCOMPARE(requests().first().buttons, QMessageBox::StandardButtons(QMessageBox::Close));
        }
    }

    // Without an answer from the server nothing is known about a newer version: a check the
    // user started says so with the reason, never that the copy is up to date.
    void aCheckWithoutAnAnswerSaysWhy_data()
    {
        // The status and body columns are used by the "answers" rows alone.
        QTest::addColumn<QString>("server"); // refuses, closes or answers
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("connection refused") << "refuses" << 0 << QByteArray() << "refused";
        QTest::newRow("closed without a reply") << "closes" << 0 << QByteArray() << "closed";
        // The body would be a newer version, but with this status it must be reported as a failure
        // and not offered.
        QTest::newRow("not found") << "answers" << 404 << QByteArray("4.5") << "Not Found";
        // 204 is a success status, yet it brings no version. The check must name the status
        // instead of calling the copy current.
        QTest::newRow("no content")
            << "answers" << 204 << QByteArray() << "The server answered with status 204.";
        QTest::newRow("a page, not a version") << "answers" << 200 << QByteArray("<html>")
                                               << "The server's answer is not a version number.";
    }
    void aCheckWithoutAnAnswerSaysWhy()
    {
        QFETCH(QString, server);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        // Listens in the "closes" row only. It is declared here so that it lives through both
        // checks below.
        QTcpServer closing;
        if (server == QLatin1String("refuses")) {
            pointAt(LocalHttpServer::unreachableUrl());
        } else if (server == QLatin1String("closes")) {
            QVERIFY(closing.listen(QHostAddress::LocalHost));
            connect(&closing, &QTcpServer::newConnection, &closing, [&closing] {
                // Accepts each connection and closes it without sending a byte.
                // nextPendingConnection() returns null once none is waiting, which ends the loop.
                while (QTcpSocket* socket = closing.nextPendingConnection())
                    socket->close();
            });
            // listen() was given no port, so the system chose one; the address can be put together
            // only afterwards.
            pointAt(QStringLiteral("http://127.0.0.1:%1/").arg(closing.serverPort()));
        } else {
            m_server->route(kFeed, status, body);
        }
        // The automatic check meets the same failure first and must stay silent, so the single
        // dialog counted below belongs to the user's check.
        QCOMPARE(runCheck(false), QString());
        QVERIFY(requests().isEmpty());

        QCOMPARE(runCheck(true), QString());
        QCOMPARE(requests().size(), 1);
        const Dialogs::Request told = requests().first();
        QCOMPARE(told.kind, Dialogs::Kind::Warning);
        QCOMPARE(told.text, QStringLiteral("Application update"));
        const QString lead = QStringLiteral("The update server could not be reached, so it is not "
                                            "known whether a newer version exists.\n");
        QVERIFY2(told.informativeText.startsWith(lead), qPrintable(told.informativeText));
        // The reason is looked for after the fixed opening sentence, so words in that sentence
        // cannot satisfy the test. Case is ignored, and only a part of the reason has to match.
        QVERIFY2(told.informativeText.mid(lead.size()).contains(reason, Qt::CaseInsensitive),
                 qPrintable(told.informativeText));
        QVERIFY(!told.informativeText.contains(QStringLiteral("up to date")));
    }

    // An answer kept from the first check would leave one request on the server instead of two.
    void everyCheckAsksTheServerAfresh()
    {
        m_server->route(kFeed, 200, "4.4.9");
        runCheck(false);
        runCheck(false);
        QCOMPARE(m_server->requests(), QStringList({kFeed, kFeed}));
    }

    void packageArrivesWholeAndIsShownInTheFileManager()
    {
        // The fake file manager can take requests only when it is registered on a session bus;
        // without one the test is skipped, not failed.
        if (!m_fileManager->isRegistered())
            QSKIP("no private session bus (run under dbus-run-session)");
        // 307,200 bytes of varied content, so that a package cut short or put together wrongly
        // would not compare equal.
        const QByteArray package = randomBytes(300 * 1024, 7);
        m_server->route(kFeed, 200, "4.5");
        // The package's name is made from the version in the feed: 4.5 leads to
        // Stowbook_4-4.5.pkg, both on the server and in the chosen folder.
        m_server->route(QStringLiteral("/Stowbook_4-4.5.pkg"), 200, package);
        QTemporaryDir downloads;
        acceptOfferInto(downloads.path());
        QSignalSpy shown(m_fileManager.get(), &FakeFileManager::itemsShown);

        const QString target = runCheck(false);
        QCOMPARE(target, downloads.filePath(QStringLiteral("Stowbook_4-4.5.pkg")));
        QVERIFY(contentOf(target) == package);
        // The package is the only file left, so nothing temporary from the download remains beside
        // it.
        QCOMPARE(FolderSnapshot::files(downloads.path()),
                 QStringList{QStringLiteral("Stowbook_4-4.5.pkg")});

        // The offer, the folder panel and the message of completion, in that order.
        QCOMPARE(requests().size(), 3);
        QCOMPARE(requests().at(1).kind, Dialogs::Kind::Directory);
        QCOMPARE(requests().at(1).text, QStringLiteral("Please choose the download folderr"));
        const Dialogs::Request done = requests().at(2);
        QCOMPARE(done.text, QStringLiteral("Download completed!"));
        QCOMPARE(done.informativeText,
                 QStringLiteral("Installer package has been downloaded and is ready for you to "
                                "run it."));
        QCOMPARE(done.buttons, QMessageBox::StandardButtons(QMessageBox::Close));

        QVERIFY(shown.wait());
        // One request with one item, given as a fully encoded file address and not as a plain
        // path.
        QCOMPARE(m_fileManager->shownItems,
                 QList<QStringList>{{QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded)}});
        // Once the file manager has taken the request, the folder is not opened a second time by a
        // file link.
        QVERIFY(m_urls->urls.isEmpty());
    }

    // Neither a file manager nor a program for folders: the message names the package's folder.
    void aPackageNothingCanShowIsNamedByItsFolder()
    {
        // With the fake gone from the bus and the opener below refusing links, both ways of
        // showing the package fail.
        m_fileManager.reset();
        RefusingUrlOpener desktop;
        m_server->route(kFeed, 200, "4.5");
        m_server->route(QStringLiteral("/Stowbook_4-4.5.pkg"), 200, "package");
        QTemporaryDir downloads;
        acceptOfferInto(downloads.path());
        QCOMPARE(runCheck(false), downloads.filePath(QStringLiteral("Stowbook_4-4.5.pkg")));
        // The offer, the folder panel and the completion message come first. The fourth message
        // may follow after the check has finished, so the test waits for it.
        QTRY_COMPARE(requests().size(), 4);
        const Dialogs::Request told = requests().last();
        QCOMPARE(told.kind, Dialogs::Kind::Warning);
        QCOMPARE(told.text, QStringLiteral("No file manager could show the folder."));
        QCOMPARE(told.informativeText, QStringLiteral("Open this folder in your file manager:\n") +
                                           QDir::toNativeSeparators(downloads.path()));
        // The fallback tries to open the folder, not the package, so the installer is never
        // started this way.
        QCOMPARE(desktop.refused, QList<QUrl>{QUrl::fromLocalFile(downloads.path())});
    }

    void aSecondDownloadReplacesTheFirst()
    {
        if (!m_fileManager->isRegistered())
            QSKIP("no private session bus (run under dbus-run-session)");
        m_server->route(kFeed, 200, "4.5");
        m_server->route(QStringLiteral("/Stowbook_4-4.5.pkg"), 200, "second package");
        QTemporaryDir downloads;
        const QString target = downloads.filePath(QStringLiteral("Stowbook_4-4.5.pkg"));
        // Longer than the new package on purpose: writing over it without cutting it off would
        // leave the old text's end behind the new bytes.
        writeFile(target, "an earlier, longer download of the package");
        acceptOfferInto(downloads.path());
        QSignalSpy shown(m_fileManager.get(), &FakeFileManager::itemsShown);

        QCOMPARE(runCheck(true), target);
        QVERIFY(shown.wait());
        QCOMPARE(contentOf(target), QByteArray("second package"));
        // Still one file of the same name, so the download neither took a numbered name nor kept a
        // copy of the old one.
        QCOMPARE(FolderSnapshot::files(downloads.path()),
                 QStringList{QStringLiteral("Stowbook_4-4.5.pkg")});
    }

    // Declining at either step, or a package the server does not have, leaves the folder as
    // it was and says nothing of a download.
    void noDownloadLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<bool>("chooseFolder");
        QTest::addColumn<int>("packageStatus");
        // The exact requests expected. The package may be asked for only after both the offer and
        // the folder have been accepted.
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("offer cancelled") << false << false << 200 << QStringList{kFeed};
        QTest::newRow("folder panel cancelled") << true << false << 200 << QStringList{kFeed};
        QTest::newRow("package not found")
            << true << true << 404 << QStringList{kFeed, "/Stowbook_4-4.5.pkg"};
        QTest::newRow("package server error")
            << true << true << 500 << QStringList{kFeed, "/Stowbook_4-4.5.pkg"};
    }
    void noDownloadLeavesTheFolderAsItWas()
    {
        QFETCH(bool, download);
        QFETCH(bool, chooseFolder);
        QFETCH(int, packageStatus);
        QFETCH(QStringList, asked);
        m_server->route(kFeed, 200, "4.5");
        // The error statuses carry a body too, and that body must not end up saved as the package.
        m_server->route(QStringLiteral("/Stowbook_4-4.5.pkg"), packageStatus, "Not Found");
        QTemporaryDir downloads;
        // An earlier package lies in the folder, so a failed download that removed or emptied it
        // would show in the comparison.
        writeFile(downloads.filePath(QStringLiteral("Stowbook_4-4.5.pkg")), "earlier package");
        const QStringList before = FolderSnapshot::of(downloads.path());
        m_dialogs->answerButton(download ? QMessageBox::Yes : QMessageBox::Cancel);
        // An empty list of paths stands for a cancelled folder panel.
        m_dialogs->answerPaths(chooseFolder ? QStringList{downloads.path()} : QStringList());

        QCOMPARE(runCheck(false), QString());
        QCOMPARE(m_server->requests(), asked);
        QCOMPARE(FolderSnapshot::of(downloads.path()), before);
        for (const Dialogs::Request& request : requests())
            QVERIFY(request.text != QStringLiteral("Download completed!"));
    }

    // A link of the package's name that leads out of the chosen folder is not written through.
    void theDownloadStaysInsideTheChosenFolder()
    {
        m_server->route(kFeed, 200, "4.5");
        m_server->route(QStringLiteral("/Stowbook_4-4.5.pkg"), 200, "package");
        QTemporaryDir downloads;
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("precious.txt"));
        writeFile(outside, "keep me");
        // QFile::link takes the target first and the link's name second, so the package's name in
        // the download folder now leads to the file elsewhere.
        QVERIFY(QFile::link(outside, downloads.filePath(QStringLiteral("Stowbook_4-4.5.pkg"))));
        const QStringList before = FolderSnapshot::of(downloads.path());
        acceptOfferInto(downloads.path());

        // The check ends without a package. An ordinary file of that name is replaced, as another
        // test shows, but a link leading outside is refused.
        QCOMPARE(runCheck(false), QString());
        QCOMPARE(contentOf(outside), QByteArray("keep me"));
        // The link itself must also still be there, and no partial download beside it.
        QCOMPARE(FolderSnapshot::of(downloads.path()), before);
    }

    // The shell's automatic check and its menu command reach the same check.
    void theShellRunsTheCheck()
    {
        m_server->route(kFeed, 200, "4.4.9");
        AppDelegate delegate(SectionRegistry{});
        ShellServices services(delegate);
        // With ShellServices built around the delegate, the hook must be filled in and the menu
        // command enabled.
        QVERIFY(delegate.hooks().checkForUpdates);
        QAction* command = delegate.menus()->action(AppMenus::Command::CheckForUpdates);
        QVERIFY(command->isEnabled());
        QSignalSpy asked(m_server.get(), &LocalHttpServer::requested);

        // The automatic check finds the same version and says nothing. Waiting for its request
        // makes sure that it reached the server before the command runs.
        delegate.hooks().checkForUpdates(false);
        QVERIFY(asked.wait());
        command->trigger();
        // Two requests but one dialog: both ways reach the server, and only the menu command
        // counts as started by the user.
        QTRY_COMPARE(requests().size(), 1);
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(requests().first().informativeText,
                 QStringLiteral("Your copy of the application is up to date (v 4.4.9 )."));
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
