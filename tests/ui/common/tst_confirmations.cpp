/*
 * Checks the confirmations that stand before a deletion or a restore. A confirmation does not
 * delete anything: its OK posts a notification that carries the confirmation itself, and the
 * observer of the screen that owns it decides whether to act. Owner plays that screen, recording
 * what it hears apart from what it acts on, so the tests can tell a notification that was ignored
 * from one that was not sent. Cancel and Return must close the popover without posting.
 */
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/common/AskDeleteAllData.h"
#include "ui/common/AskDeleteContentViewController.h"
#include "ui/common/Popover.h"
#include "ui/common/RBLAskDeleteCategoryViewController.h"
#include "ui/common/RBLAskDeleteFileViewController.h"
#include "ui/common/RBLAskDeleteItemVC.h"
#include "ui/common/SimpleAlertViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// A screen with a delete button whose confirmation opens in a transient popover, and an
// observer that, as owners do, closes the popover and "deletes" only for its own confirmation.
struct Owner : QObject {
    // Parent of the button and the popover, which go when it is destroyed.
    QWidget window;
    QPushButton* button;
    Popover* popover;
    ConfirmationVC* confirmation;
    // Grows even when the confirmation is not the owner's, unlike deletions.
    QList<QVariant> heard; // objects of every notification of the name
    int deletions = 0;

    // The name must be the one the content posts under, or the owner hears nothing of it. The
    // content is handed to the popover, which shows it.
    Owner(ConfirmationVC* content, const QString& name)
    {
        auto* layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Delete"));
        layout->addWidget(button);
        popover = new Popover(&window);
        popover->setBehavior(Popover::Transient);
        popover->setContentWidget(content);
        confirmation = content;
        NotificationCenter::defaultCenter()->observe(
            name, this, [this](const NotificationCenter::Notification& n) {
                heard.append(n.object);
                // The name alone is not enough, since several screens may listen to the same one;
                // the confirmation must be this owner's and still be shown.
                if (!confirmation->isShownConfirmation(n))
                    return;
                popover->close();
                ++deletions;
            });
        window.show();
    }

    void show() { popover->showRelativeTo({}, button, Qt::BottomEdge); }
};

// Finds a button by its exact text, or returns null when there is none.
QPushButton* buttonNamed(QWidget* confirmation, const QString& text)
{
    for (auto* button : confirmation->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

using Factory = std::function<ConfirmationVC*()>;

} // namespace

class TestConfirmations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without an animation the popover is gone as soon as it is closed, so the tests can check
    // that right after a click.
    void initTestCase() { Popover::setAnimationDuration(0); }

    void okPostsOnceAndCancelNothing_data();
    void okPostsOnceAndCancelNothing();
    void anotherScreensConfirmationIsNotActedOn();
    void aConfirmationNoLongerShownIsNotActedOn();
    void returnCancels_data();
    void returnCancels();

    void genericConfirmationShowsItsTexts();
    void fileConfirmationRemembersTheAnswer();
    void deleteAllDataModes_data();
    void deleteAllDataModes();
    void namesAreShownAsPlainText();
};

// okCloses tells whether the confirmation closes its popover by itself on OK. returnCancels_data()
// starts from these rows, so a confirmation added here is tested for the Return key as well.
void TestConfirmations::okPostsOnceAndCancelNothing_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("okCloses");

    // This kind has no fixed name; it is given one before the owner starts to observe.
    QTest::newRow("generic") << Factory([] {
        auto* vc = new RBLAskDeleteItemVC;
        vc->setNotificationName("RoomsDelete");
        return vc;
    }) << "RoomsDelete" << false;
    QTest::newRow("file") << Factory([] {
        auto* vc = new RBLAskDeleteFileViewController;
        vc->setPropertiesWithNotificationName("DocFileDelete", QString("receipt.pdf"));
        return vc;
    }) << "DocFileDelete" << false;
    QTest::newRow("items") << Factory([] { return new RBLAskDeleteCategoryViewController; })
                           << QString(NotificationNames::CategoryDelete) << false;
    QTest::newRow("value snapshot") << Factory([] { return new AskDeleteContentViewController; })
                                    << QString(NotificationNames::qnRecordDelete) << false;
    QTest::newRow("all data") << Factory([] { return new AskDeleteAllData; })
                              << QString(NotificationNames::DeleteAllDOZAZData) << true;
}

void TestConfirmations::okPostsOnceAndCancelNothing()
{
    QFETCH(Factory, make);
    QFETCH(QString, name);
    QFETCH(bool, okCloses);

    // An owner whose observer does not close the popover shows who closes it on OK.
    Owner owner(make(), name);
    // Cancel comes first, so an empty list proves that it posted nothing; the same confirmation is
    // then opened again for OK.
    owner.show();
    QTest::mouseClick(buttonNamed(owner.confirmation, "Cancel"), Qt::LeftButton);
    QVERIFY(!owner.popover->isVisible());
    QVERIFY(owner.heard.isEmpty());

    owner.show();
    QTest::mouseClick(buttonNamed(owner.confirmation, "OK"), Qt::LeftButton);
    QCOMPARE(owner.heard.size(), 1);
    // The object posted is the confirmation itself, which is how an owner recognises its own.
    QCOMPARE(owner.heard.first().value<QObject*>(), owner.confirmation);
    QCOMPARE(owner.deletions, 1);
    QVERIFY(!owner.popover->isVisible()); // closed by the owner's observer

    // Without the owner closing it, only the delete-all confirmation closes itself.
    NotificationCenter::defaultCenter()->removeObservers(&owner);
    // From here on nobody closes the popover from outside, so whether it stays open after OK
    // depends on the confirmation alone.
    owner.show();
    QTest::mouseClick(buttonNamed(owner.confirmation, "OK"), Qt::LeftButton);
    QCOMPARE(owner.popover->isVisible(), !okCloses);
}

void TestConfirmations::anotherScreensConfirmationIsNotActedOn()
{
    // Both screens use one name, as two open lists of the same kind would.
    const QString name = "ContactsDelete";
    auto* mine = new RBLAskDeleteItemVC;
    mine->setNotificationName(name);
    auto* theirs = new RBLAskDeleteItemVC;
    theirs->setNotificationName(name);
    Owner me(mine, name);
    Owner them(theirs, name);

    me.show();
    them.show();
    // Pressed without a click elsewhere, which would close the other transient popover.
    theirs->okButtonClick();
    QCOMPARE(me.heard.size(), 1); // both hear it ...
    QCOMPARE(them.heard.size(), 1);
    QCOMPARE(me.deletions, 0); // ... only its owner acts
    QCOMPARE(them.deletions, 1);
    // The popover of the first screen stays open too: a foreign confirmation neither deletes nor
    // closes anything there.
    QVERIFY(me.popover->isShown());
}

void TestConfirmations::aConfirmationNoLongerShownIsNotActedOn()
{
    auto* vc = new RBLAskDeleteCategoryViewController;
    Owner owner(vc, NotificationNames::CategoryDelete);
    owner.show();
    // Closed before OK is called directly, which stands for an answer that arrives too late.
    owner.popover->close();
    vc->okButtonClick();
    // The notification is still posted and heard; it is the owner's check that stops the deletion.
    QCOMPARE(owner.heard.size(), 1);
    QCOMPARE(owner.deletions, 0);
    // A notification of the name from elsewhere carries no confirmation.
    NotificationCenter::defaultCenter()->post(NotificationNames::CategoryDelete);
    // With an empty object there is no confirmation to find, so the result is null and the owner's
    // check fails.
    QCOMPARE(ConfirmationVC::confirmationOf({NotificationNames::CategoryDelete, {}, {}}), nullptr);
    QCOMPARE(owner.deletions, 0);
}

// Every confirmation here deletes or replaces records: Return, typed into the popover as it
// opened, cancels.
void TestConfirmations::returnCancels_data()
{
    // Brings the columns along with the rows, so the row added below must fill all three.
    okPostsOnceAndCancelNothing_data();
    // The restore mode posts under another name, so it needs a row of its own beside the delete
    // mode.
    QTest::newRow("restore") << Factory([] {
        auto* vc = new AskDeleteAllData;
        vc->changeWarningType(true);
        return vc;
    }) << QString(NotificationNames::RestoreAllDOZAZData)
                             << true;
}

void TestConfirmations::returnCancels()
{
    QFETCH(Factory, make);
    QFETCH(QString, name);
    ConfirmationVC* vc = make();
    Owner owner(vc, name);
    owner.show();
    // The key has to wait until the popover is up, or it would not reach it.
    QTRY_VERIFY(owner.popover->isShown());
    // Where the keyboard is: the button the popover focused, else the popover's window.
    QWidget* focused = owner.popover->focusWidget();
    QTest::keyClick(focused ? focused : owner.popover, Qt::Key_Return);
    QTRY_VERIFY(!owner.popover->isShown());
    // A closed popover alone could also mean OK; an empty list shows that Return took the way of
    // Cancel.
    QCOMPARE(owner.heard.size(), 0);
    QCOMPARE(owner.deletions, 0);
}

void TestConfirmations::genericConfirmationShowsItsTexts()
{
    RBLAskDeleteItemVC vc;
    vc.setFormTitle("Delete room?");
    vc.setFormDescription("The room will be removed from its items.");
    // The item's name is set on the label itself, unlike the title and the description, which have
    // setters.
    vc.itemNameCtl()->setText("Kitchen");
    QCOMPARE(vc.formTitleCtl()->text(), QString("Delete room?"));
    QCOMPARE(vc.formDescCtl()->text(), QString("The room will be removed from its items."));
    QCOMPARE(vc.formTitle(), QString("Delete room?"));
}

void TestConfirmations::fileConfirmationRemembersTheAnswer()
{
    auto* vc = new RBLAskDeleteFileViewController;
    Owner owner(vc, "DocFileDelete");

    // No file name leaves the label empty rather than keeping an earlier text.
    vc->setPropertiesWithNotificationName("DocFileDelete", std::nullopt);
    QCOMPARE(vc->itemNameCtl()->text(), QString());
    owner.show();
    // Cancel closes the popover but leaves confirmed() false.
    vc->cancelButtonClick();
    QVERIFY(!vc->confirmed());

    vc->setPropertiesWithNotificationName("DocFileDelete", QString("photo.jpg"));
    QCOMPARE(vc->itemNameCtl()->text(), QString("photo.jpg"));
    owner.show();
    vc->okButtonClick();
    QVERIFY(!owner.popover->isVisible());
    QVERIFY(vc->confirmed());
    // Setting the properties starts a new question: the earlier yes is forgotten, even for the
    // same name and file.
    vc->setPropertiesWithNotificationName("DocFileDelete", QString("photo.jpg"));
    QVERIFY(!vc->confirmed());

    // No name: OK does nothing at all.
    vc->setPropertiesWithNotificationName(QString(), QString("photo.jpg"));
    owner.show();
    vc->okButtonClick();
    QVERIFY(!vc->confirmed());
    // The one notification is from the OK on photo.jpg above; the nameless OK added none.
    QCOMPARE(owner.heard.size(), 1);
}

void TestConfirmations::deleteAllDataModes_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    // The names are spelled out here rather than taken from NotificationNames, so a change to a
    // constant would show up as a failure.
    QTest::newRow("delete") << false << "DeleteAllDOZAZData"
                            << "Confirm deleting of all application data"
                            << "This action will delete all of your current records. It cannot "
                               "be undone.";
    QTest::newRow("restore") << true << "RestoreAllDOZAZData"
                             << "Confirm restoring of all application data"
                             << "This action will delete all of your current records and "
                                "replace them with records saved in a previously saved backup "
                                "file.";
}

void TestConfirmations::deleteAllDataModes()
{
    QFETCH(bool, restore);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, message);

    auto* vc = new AskDeleteAllData;
    // The owner listens for the row's name from the start; in the restore row the confirmation
    // takes that name only with the next call.
    Owner owner(vc, name);
    vc->changeWarningType(restore);
    QCOMPARE(vc->showRestoreWarning(), restore);
    QCOMPARE(vc->notificationName(), name);
    QCOMPARE(vc->titleCtl()->text(), title);
    QCOMPARE(vc->messageCtl()->text(), message);
    // Switching back is not possible: false changes nothing.
    vc->changeWarningType(false);
    // In the restore row this shows that the mode sticks: the name is still the restore one after
    // the call with false.
    QCOMPARE(vc->notificationName(), name);
    owner.show();
    vc->okActionClick();
    // OK now posts under the name of the mode, so the owner acts once.
    QCOMPARE(owner.deletions, 1);
}

void TestConfirmations::namesAreShownAsPlainText()
{
    RBLAskDeleteCategoryViewController vc;
    SimpleAlertViewController alert;
    // A QLabel left to detect the format would render a name such as <b>Bills</b> in bold; as
    // plain text it shows the tags as typed.
    QCOMPARE(vc.itemNameCtl()->textFormat(), Qt::PlainText);
    QCOMPARE(alert.alertCtl()->textFormat(), Qt::PlainText);
}

QTEST_MAIN(TestConfirmations)
#include "tst_confirmations.moc"
