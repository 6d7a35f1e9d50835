#include "support/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QTest>

class TestDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void questionsTakeTheQueuedAnswers()
    {
        ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::No);
        dialogs.answerButton(QMessageBox::Yes);
        QCOMPARE(Dialogs::question(nullptr, QStringLiteral("Delete the room?")), QMessageBox::No);
        QCOMPARE(Dialogs::question(nullptr, QStringLiteral("Delete the loan?"),
                                   QStringLiteral("It cannot be undone.")),
                 QMessageBox::Yes);
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(dialogs.requests()[1].kind, Dialogs::Kind::Question);
        QCOMPARE(dialogs.requests()[1].text, QStringLiteral("Delete the loan?"));
        QCOMPARE(dialogs.requests()[1].informativeText, QStringLiteral("It cannot be undone."));
    }

    void unansweredDialogsGetTheSafeDefault()
    {
        ScriptedDialogs dialogs;
        Dialogs::critical(nullptr, QStringLiteral("ERROR: disk full"));
        QCOMPARE(Dialogs::question(nullptr, QStringLiteral("Replace?")), QMessageBox::NoButton);
        QVERIFY(Dialogs::openFileName(nullptr, QStringLiteral("Open")).isNull());
        QCOMPARE(dialogs.requests()[0].kind, Dialogs::Kind::Critical);
        QCOMPARE(dialogs.requests()[0].text, QStringLiteral("ERROR: disk full"));
    }

    void fileDialogsTakeTheQueuedPaths()
    {
        ScriptedDialogs dialogs;
        dialogs.answerPaths({QStringLiteral("/tmp/a.zip")});
        dialogs.answerPaths({QStringLiteral("/tmp/1.jpg"), QStringLiteral("/tmp/2.jpg")});
        dialogs.answerPaths({QStringLiteral("/tmp/out")});
        QCOMPARE(Dialogs::openFileName(nullptr, QStringLiteral("Restore all records from a file"),
                                       {}, QStringLiteral("*.zip")),
                 QStringLiteral("/tmp/a.zip"));
        QCOMPARE(Dialogs::openFileNames(nullptr, QStringLiteral("Images")).size(), 2);
        QCOMPARE(Dialogs::existingDirectory(nullptr, QStringLiteral("Folder")),
                 QStringLiteral("/tmp/out"));
        QCOMPARE(dialogs.requests()[0].filter, QStringLiteral("*.zip"));
        QCOMPARE(dialogs.requests()[2].kind, Dialogs::Kind::Directory);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
