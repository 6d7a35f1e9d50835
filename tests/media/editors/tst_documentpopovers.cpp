/*
 * Puts the delete and export confirmations through what a screen would do with them. An Owner
 * hosts a confirmation in a popover and listens for one notification name; the tests set that name
 * on the confirmation, click its buttons and read its state back. OK and Export mark it confirmed
 * and post the confirmation itself as the notification's object, leaving the popover open, while
 * Cancel closes the popover without a post. Folder dialogs are answered by ScriptedDialogs, so the
 * export test decides what the user picks.
 */
#include "support/ui/ScriptedDialogs.h"

#include "media/editors/RBLAskDeleteDocumentViewController.h"
#include "media/editors/RBLAskExportFileViewController.h"
#include "platform/NotificationCenter.h"
#include "ui/common/Popover.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A screen that shows a confirmation in a popover and records every post of its name.
struct Owner : QObject {
    QWidget window;
    // Has no parent until the constructor's layout adopts it; from then on the window deletes it.
    QPushButton* anchor = new QPushButton(QStringLiteral("Anchor"));
    // A child of window, which must stay declared above it so that it exists when this initialiser
    // runs.
    Popover* popover = new Popover(&window);
    QList<QObject*> posted;

    Owner(ConfirmationVC* content, const QString& name)
    {
        (new QVBoxLayout(&window))->addWidget(anchor);
        popover->setContentWidget(content);
        // Only posts under this name are recorded. A post whose object is not a QObject pointer
        // would show up as a null entry, not be dropped.
        NotificationCenter::defaultCenter()->observe(
            name, this, [this](const NotificationCenter::Notification& n) {
                posted.append(n.object.value<QObject*>());
            });
        window.show();
    }
    void show() { popover->showRelativeTo({}, anchor, Qt::BottomEdge); }
};

// The text must match exactly, and the result is null when no button has it. Callers click the
// result directly, so a changed label has to be changed in the tests too.
QPushButton* button(QWidget* content, const QString& text)
{
    for (auto* candidate : content->findChildren<QPushButton*>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

} // namespace

class TestDocumentPopovers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With no animation the popover's state can be checked straight after a click, without
    // waiting.
    void initTestCase() { Popover::setAnimationDuration(0); }

    void deleteConfirmation()
    {
        auto* ask = new RBLAskDeleteDocumentViewController;
        Owner owner(ask, "DocDelete");
        // The name contains markup on purpose: a label left to detect its format would render the
        // tags as bold text, so the plain text format is checked as well.
        ask->setPropertiesWithNotificationName("DocDelete", QStringLiteral("Receipt <b>TV</b>"));
        owner.show();
        QCOMPARE(ask->itemNameCtl()->text(), QStringLiteral("Receipt <b>TV</b>"));
        QCOMPARE(ask->itemNameCtl()->textFormat(), Qt::PlainText);

        QTest::mouseClick(button(ask, "Cancel"), Qt::LeftButton);
        QVERIFY(!ask->confirmed());
        QVERIFY(owner.posted.isEmpty());
        QVERIFY(!owner.popover->isVisible());

        // Shown again without setting the name: Cancel keeps it, so OK can still post.
        owner.show();
        QTest::mouseClick(button(ask, "OK"), Qt::LeftButton);
        QVERIFY(ask->confirmed());
        QCOMPARE(owner.posted, QList<QObject*>{ask});
        QVERIFY(owner.popover->isShown()); // closing is the owner's job

        // Set up again for the next showing: not confirmed, the new text or none.
        ask->setPropertiesWithNotificationName("DocDelete", std::nullopt);
        QVERIFY(!ask->confirmed());
        QCOMPARE(ask->itemNameCtl()->text(), QString());
    }

    void exportFolderIsAskedFor()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir folder;
        auto* ask = new RBLAskExportFileViewController;
        Owner owner(ask, "DocsExportFromAlbum");
        ask->setPropertiesWithNotificationName("DocsExportFromAlbum");
        owner.show();
        QVERIFY(!ask->exportBtn()->isEnabled());

        // A cancelled dialog changes nothing.
        ask->selectImportFolderBtnClick();
        QVERIFY(ask->selectedURL().isEmpty());
        QVERIFY(!ask->exportBtn()->isEnabled());

        // No answer was queued before this, so the first dialog counted as cancelled. This path
        // answers the next one.
        dialogs.answerPaths({folder.path()});
        ask->selectImportFolderBtnClick();
        // The cancelled request is recorded too, so last() is the answered one.
        QCOMPARE(dialogs.requests().size(), 2);
        const Dialogs::Request& request = dialogs.requests().last();
        QCOMPARE(request.kind, Dialogs::Kind::Directory);
        QCOMPARE(request.text, QStringLiteral("Select the export folder"));
        QCOMPARE(request.prompt, QStringLiteral("Select"));
        QCOMPARE(ask->selectedURL(), QUrl::fromLocalFile(folder.path()));
        QCOMPARE(ask->selectedFolderPath()->text(), folder.path());
        QVERIFY(ask->exportBtn()->isEnabled());

        QTest::mouseClick(button(ask, "Cancel"), Qt::LeftButton);
        QVERIFY(!ask->confirmed());
        QVERIFY(owner.posted.isEmpty());

        // Shown again: the folder and the enabled button stay.
        ask->setPropertiesWithNotificationName("DocsExportFromAlbum");
        owner.show();
        QCOMPARE(ask->selectedURL(), QUrl::fromLocalFile(folder.path()));
        QCOMPARE(ask->selectedFolderPath()->text(), folder.path());
        QVERIFY(ask->exportBtn()->isEnabled());
        QTest::mouseClick(ask->exportBtn(), Qt::LeftButton);
        QVERIFY(ask->confirmed());
        QCOMPARE(owner.posted, QList<QObject*>{ask});
        QVERIFY(owner.popover->isShown());
        ask->setPropertiesWithNotificationName("DocsExportFromAlbum");
        QVERIFY(!ask->confirmed());
    }

    // Calls the handler directly because the export button is disabled until a folder is chosen.
    // The handler checks for a name but not for a folder, so whoever receives the post must expect
    // an empty selectedURL.
    void exportBeforeAFolderPostsWithoutOne()
    {
        auto* ask = new RBLAskExportFileViewController;
        Owner owner(ask, "DocsExportFromAlbum");
        ask->okButtonClick(); // no name yet: nothing
        QVERIFY(owner.posted.isEmpty());
        QVERIFY(!ask->confirmed());
        ask->setPropertiesWithNotificationName("DocsExportFromAlbum");
        ask->okButtonClick();
        QVERIFY(ask->confirmed());
        QCOMPARE(owner.posted.size(), 1);
        QVERIFY(ask->selectedURL().isEmpty());
    }
};

QTEST_MAIN(TestDocumentPopovers)
#include "tst_documentpopovers.moc"
