/*
 * Checks which attached files may be handed to the desktop and in what form. Each test builds
 * files in a temporary inventory, puts a UrlCatcher on the file scheme and calls DocumentLauncher;
 * the URLs caught show what would have been opened. One test covers an accepted document, the
 * table covers refusals by place, by kind of file and by content. The catcher has to be in place
 * before open is called.
 */
#include "app/UrlCatcher.h"
#include "support/TempInventory.h"

#include "media/core/DocumentLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps both temporary folders alive for as long as a test uses paths inside them.
struct Folders {
    TempInventory home;
    QTemporaryDir outside;

    // Writes the file before giving its path, so the path returned names an existing file.
    QString inside(const QString& name, const QByteArray& bytes = "bytes") const
    {
        home.write(name, bytes);
        return home.path(name);
    }
};

} // namespace

// A document's path is whatever the data file says; only documents inside the inventory folder
// reach the desktop, never a program.
class TestDocumentLauncher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDocumentInsideTheFolderGoesToTheDesktopAsItsResolvedFile()
    {
        Folders folders;
        UrlCatcher urls({QStringLiteral("file")});
        const QString receipt = folders.inside(QStringLiteral("6F1C.pdf"), "%PDF-1.4");
        // The test makes no "sub" folder; the ".." after it cancels it, so the path still names
        // the receipt once it is tidied.
        const QString dotted =
            folders.home.documentsFolder() + QStringLiteral("/./sub/../6F1C.pdf");
        QVERIFY(DocumentLauncher::open(dotted, folders.home.documentsFolder()));
        // Compared with the canonical path because the temporary folder may itself be reached
        // through a link.
        QCOMPARE(urls.urls,
                 QList<QUrl>{QUrl::fromLocalFile(QFileInfo(receipt).canonicalFilePath())});
    }

    // Rows carry only a keyword, since the paths depend on folders that exist only once the test
    // body runs.
    void refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("outside the folder") << "outside";
        QTest::newRow("climbing out with ..") << "dotdot";
        QTest::newRow("link inside leading outside") << "link";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("missing") << "missing";
        QTest::newRow("executable bit") << "executable";
        QTest::newRow("desktop launcher") << "launcher";
        QTest::newRow("launcher without its extension") << "launcherContent";
        QTest::newRow("shell script") << "script";
        QTest::newRow("program without its extension") << "elf";
        QTest::newRow("empty path") << "empty";
    }
    void refused()
    {
        QFETCH(QString, kind);
        Folders folders;
        const QString folder = folders.home.documentsFolder();
        QString path;
        if (kind == "outside") {
            // A real, readable PDF, so that its place is the only ground for refusing it.
            path = folders.outside.filePath("secret.pdf");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4");
        } else if (kind == "dotdot") {
            // Going up from the root stays at the root, so there may be more steps than the folder
            // is deep.
            path = folder + "/../../../../../../../../../../etc/passwd";
        } else if (kind == "link") {
            path = folder + "/photo.jpg";
            // The link itself lies inside the folder and looks like a photo; only following it
            // shows that its target is outside.
            QVERIFY(QFile::link("/etc/passwd", path));
        } else if (kind == "folder") {
            QVERIFY(QDir(folder).mkpath("pictures"));
            path = folder + "/pictures";
        } else if (kind == "missing") {
            path = folder + "/gone.pdf";
        } else if (kind == "executable") {
            path = folders.inside("notes.txt");
            // Name and content are those of plain text, so the owner's execute bit alone must lead
            // to the refusal.
            QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner));
        } else if (kind == "launcher") {
            path = folders.inside("receipt.desktop",
                                  "[Desktop Entry]\nType=Application\nExec=rm -rf ~\n");
        } else if (kind == "launcherContent") {
            // The same content as the launcher above but with no extension, so the name cannot
            // give it away.
            path = folders.inside("receipt", "[Desktop Entry]\nType=Application\nExec=rm -rf ~\n");
        } else if (kind == "script") {
            path = folders.inside("setup.sh", "#!/bin/sh\nrm -rf ~\n");
        } else if (kind == "elf") {
            // The literal is split after \x7f because the E would otherwise be read as another hex
            // digit. Lengths are given since the bytes contain zeros, which would end a plain
            // string early.
            path = folders.inside("tool", QByteArray("\x7f"
                                                     "ELF\x02\x01\x01",
                                                     7) +
                                              QByteArray(9, '\0') + QByteArray("\x02\0\x3e\0", 4) +
                                              QByteArray(48, '\0'));
        }
        UrlCatcher urls({QStringLiteral("file")});
        // Qt Test fails the row if the announced message does not come, so this also checks that a
        // refusal is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Attached file not opened"));
        // An empty path is how openablePath says no; open must agree with it and send nothing.
        QVERIFY(DocumentLauncher::openablePath(path, folder).isEmpty());
        QVERIFY(!DocumentLauncher::open(path, folder));
        QVERIFY(urls.urls.isEmpty());
    }
};

QTEST_MAIN(TestDocumentLauncher)
#include "tst_documentlauncher.moc"
