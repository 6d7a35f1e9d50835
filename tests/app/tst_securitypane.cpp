/*
 * Works the security pane of the preferences over a temporary inventory and a fake secret store,
 * and checks what it stores, what it says and how it looks. The usual path is to switch the box
 * on, fill the three fields and press Save; the pane then refuses with a reason, or stores the
 * password and hint and afterwards saves the inventory. That save and its notification come
 * through the event loop, so tests wait for them or let events run before checking that nothing
 * came. The fixture has to be made before a test attaches its write seam or notification counter,
 * so that loading is not counted.
 */
#include "PaneTesting.h"
#include "support/FakeSecretStore.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/GermanTranslation.h"
#include "support/ui/ScriptedDialogs.h"

#include "support/ui/Contrast.h"

#include "app/Appearance.h"
#include "app/PrefSecurity_SBVC.h"
#include "app/core/PasswordKeychain.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/QN_SecureTextField.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The pane as the preferences window shows it, over a loaded inventory.
class SecurityPane {
public:
    // Brings the pane up in the order it depends on: inventory loaded, password stored if one is
    // given, pane shown. With no argument the store stays empty.
    explicit SecurityPane(const QString& storedPassword = {})
    {
        // The call returns an error text, and a null string means that loading worked.
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        // Delivers what loading has posted now, so it cannot reach the counters a test sets up
        // later.
        QCoreApplication::sendPostedEvents();
        // Stored before the pane appears, so that the pane finds it, always with the hint "blue".
        if (!storedPassword.isEmpty())
            QVERIFY(PasswordKeychain::setPassword(storedPassword, QStringLiteral("blue")).isNull());
        // Storing the password above must not count: from here on, the number of writes is the
        // pane's own.
        secrets.writes = 0;
        pane.show();
        // Called by hand, because no preferences window is there to tell the pane that it has
        // appeared.
        pane.viewDidAppear();
    }
    // setText also fills disabled fields, so this does not show that the user could type. Tests
    // switch the box on first.
    void type(const QString& password, const QString& repeated, const QString& hint)
    {
        pane.passwordCtl()->setText(password);
        pane.password2Ctl()->setText(repeated);
        pane.hintCtl()->setText(hint);
    }
    QString message() const { return pane.errorCtl()->text(); }
    // The colour the label's text is drawn in, to be compared with the pane's success and error
    // colours.
    QColor messageColour() const { return pane.errorCtl()->palette().color(QPalette::WindowText); }

    // The pane is declared last, so the inventory and the secret store are in place before it is
    // built and outlast it.
    TempInventory home;
    ScriptedDialogs dialogs;
    FakeSecretStore secrets;
    PrefSecurity_SBVC pane;
};

// True only when all six controls are enabled. A mixed state gives false: with five on and the
// hint's label off, the loop stops at that label. A false answer therefore means "not all on", not
// "all off".
bool fieldsEnabled(const PrefSecurity_SBVC& pane)
{
    const QList<QWidget*> controls = {pane.passwordCtl(), pane.password2Ctl(), pane.hintCtl(),
                                      pane.pwdLabel(),    pane.pwd2Label(),    pane.hintLabel()};
    for (QWidget* control : controls)
        if (control->isEnabled() != controls.first()->isEnabled())
            return false;
    return controls.first()->isEnabled();
}

} // namespace

class TestSecurityPane : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutPasswordTheBoxIsOffAndTheFieldsGrey()
    {
        SecurityPane security;
        QVERIFY(!security.pane.pwdCheck()->isChecked());
        QVERIFY(!fieldsEnabled(security.pane));
        QVERIFY(security.pane.hintCtl()->text().isEmpty());
        QCOMPARE(security.pane.identifier(), QStringLiteral("PrefSecurity_SBVC"));
        QCOMPARE(security.pane.toolbarItemImage(), QStringLiteral("SecurityPref"));
        QCOMPARE(security.pane.toolbarItemLabel(), QStringLiteral("Security"));
    }

    void storedPasswordIsNeverShownButItsHintIs()
    {
        SecurityPane security(QStringLiteral("Tulpe42"));
        QVERIFY(security.pane.pwdCheck()->isChecked());
        QVERIFY(fieldsEnabled(security.pane));
        // The store holds only a hash, so there is no password text to put back; the ticked box
        // and the hint are the signs that one is set.
        QVERIFY(security.pane.passwordCtl()->text().isEmpty());
        QVERIFY(security.pane.password2Ctl()->text().isEmpty());
        QCOMPARE(security.pane.hintCtl()->text(), QStringLiteral("blue"));
        QCOMPARE(security.pane.passwordCtl()->echoMode(), QLineEdit::Password);
        QCOMPARE(security.pane.password2Ctl()->echoMode(), QLineEdit::Password);
    }

    void boxSwitchesTheFieldsAndKeepsTheirText()
    {
        SecurityPane security;
        security.pane.pwdCheck()->click();
        QVERIFY(fieldsEnabled(security.pane));
        security.type(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
        // Switching off greys the fields but does not empty them, so switching on again by mistake
        // or on purpose loses nothing typed.
        security.pane.pwdCheck()->click();
        QVERIFY(!fieldsEnabled(security.pane));
        QCOMPARE(security.pane.passwordCtl()->text(), QStringLiteral("a"));
        // The box alone stores nothing; that is left to Save.
        QCOMPARE(security.secrets.writes, 0);
    }

    // Checked in this order; a refusal stores and saves nothing and keeps what was typed.
    void refusedEntriesSayWhy_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << ""
                                       << "Please enter a password.";
        // The two fields differ as well, but the missing password is reported first.
        QTest::newRow("only the repetition") << ""
                                             << "abc"
                                             << "h"
                                             << "Please enter a password.";
        // The hint is missing too; the mismatch comes before it.
        QTest::newRow("repetition empty") << "abc"
                                          << ""
                                          << ""
                                          << "Passwords don't match!";
        QTest::newRow("different") << "abc"
                                   << "abd"
                                   << "h"
                                   << "Passwords don't match!";
        // The comparison is case-sensitive.
        QTest::newRow("case differs") << "abc"
                                      << "ABC"
                                      << "h"
                                      << "Passwords don't match!";
        QTest::newRow("no hint") << "abc"
                                 << "abc"
                                 << ""
                                 << "Please enter a password hint.";
    }
    void refusedEntriesSayWhy()
    {
        QFETCH(QString, password);
        QFETCH(QString, repeated);
        QFETCH(QString, hint);
        QFETCH(QString, message);
        SecurityPane security;
        // Set up after the pane, so only files written from here on are listed.
        WriteSeam writes;
        PostCounter settingsChanged(NotificationNames::ApPSettingsChanged);
        security.pane.pwdCheck()->click();
        security.type(password, repeated, hint);
        security.pane.saveButton()->click();

        QCOMPARE(security.message(), message);
        QCOMPARE(security.messageColour(), PrefSecurity_SBVC::errorColour(security.pane.palette()));
        QCOMPARE(security.secrets.writes, 0);
        QCOMPARE(security.pane.passwordCtl()->text(), password);
        QCOMPARE(security.pane.hintCtl()->text(), hint);
        // A save or a notification would arrive through the event loop. Without this the two
        // checks below would pass even if one were still queued.
        QCoreApplication::processEvents();
        QVERIFY(writes.writtenPaths().isEmpty());
        QCOMPARE(settingsChanged.count, 0);
        // Only the success text goes away by itself; a refusal stays until something replaces it.
        QVERIFY(!security.pane.messageTimer()->isActive());
    }

    void savedPasswordIsAHashAndTheSuccessTextGoesAfterTwoSeconds()
    {
        SecurityPane security;
        WriteSeam writes;
        PostCounter settingsChanged(NotificationNames::ApPSettingsChanged);
        security.pane.pwdCheck()->click();
        // A hint of blanks is a hint.
        security.type(QStringLiteral("Tulpe42"), QStringLiteral("Tulpe42"), QStringLiteral("  "));
        security.pane.saveButton()->click();

        QCOMPARE(security.message(), QStringLiteral("Password information saved successfully."));
        QCOMPARE(security.messageColour(),
                 PrefSecurity_SBVC::successColour(security.pane.palette()));
        const QString stored = security.secrets.items.value(PasswordKeychain::passwordAccount());
        // What is kept is an Argon2id hash in its encoded form, which starts with the algorithm's
        // name.
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!stored.contains(QStringLiteral("Tulpe42")));
        QCOMPARE(security.secrets.items.value(PasswordKeychain::hintAccount()),
                 QStringLiteral("  "));
        // Reads the entry back and checks the typed password against it, which shows that the hash
        // belongs to it and not just that some hash was stored.
        QVERIFY(
            PasswordKeychain::checkPassword(PasswordKeychain::read(), QStringLiteral("Tulpe42")));
        // The notification follows after Save has returned, so it is waited for.
        QTRY_COMPARE(settingsChanged.count, 1);
        // The inventory's data file is the one file written; the password and hint went to the
        // secret store.
        QCOMPARE(writes.writtenPaths(), QStringList{security.home.dataFile()});

        QTimer* timer = security.pane.messageTimer();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 2000);
        // Fires the timer's signal by name instead of waiting two seconds. The interval was
        // checked above, so both halves of the rule are covered.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QVERIFY(security.message().isEmpty());
    }

    void boxOffAndSaveRemovesPasswordAndHint()
    {
        SecurityPane security(QStringLiteral("Tulpe42"));
        // Opening with a stored password has ticked the box, so this click takes it off.
        security.pane.pwdCheck()->click();
        security.pane.saveButton()->click();
        QCOMPARE(security.message(), QStringLiteral("Password information saved successfully."));
        // Both entries go, the hint as well as the password. The empty password fields are no
        // hindrance, since they are not asked for when the box is off.
        QVERIFY(security.secrets.items.isEmpty());
        QCOMPARE(PasswordKeychain::read().status, PasswordKeychain::Status::None);
    }

    void failedStoreKeepsTheFieldsAndSaysSo()
    {
        SecurityPane security;
        WriteSeam writes;
        PostCounter settingsChanged(NotificationNames::ApPSettingsChanged);
        // From here on the fake store refuses to write, with this reason.
        security.secrets.writeError = QStringLiteral("\"secrets.json\": no space left on device");
        security.pane.pwdCheck()->click();
        security.type(QStringLiteral("Tulpe42"), QStringLiteral("Tulpe42"), QStringLiteral("h"));
        security.pane.saveButton()->click();

        QCOMPARE(security.message(), QStringLiteral("Password information could not be saved."));
        QCOMPARE(security.messageColour(), PrefSecurity_SBVC::errorColour(security.pane.palette()));
        // The line itself stays short and the store's reason is put in its tool tip.
        QVERIFY(security.pane.errorCtl()->toolTip().contains(QStringLiteral("no space left")));
        QCOMPARE(security.pane.passwordCtl()->text(), QStringLiteral("Tulpe42"));
        QCOMPARE(security.pane.password2Ctl()->text(), QStringLiteral("Tulpe42"));
        // Nothing is left half stored: after the failure there is still no password.
        QCOMPARE(PasswordKeychain::read().status, PasswordKeychain::Status::None);
        QVERIFY(!security.pane.messageTimer()->isActive());
        // The store comes before the inventory. When it fails, no inventory save may follow, and
        // one still queued would show up here.
        QCoreApplication::processEvents();
        QVERIFY(writes.writtenPaths().isEmpty());
        QCOMPARE(settingsChanged.count, 0);
    }

    void failedInventorySaveShowsItsReason()
    {
        SecurityPane security;
        WriteSeam writes;
        // This time the secret store works and the inventory file cannot be written.
        writes.failWith(QStringLiteral("No space left on device"));
        PostCounter settingsChanged(NotificationNames::ApPSettingsChanged);
        security.pane.pwdCheck()->click();
        security.type(QStringLiteral("Tulpe42"), QStringLiteral("Tulpe42"), QStringLiteral("h"));
        security.pane.saveButton()->click();
        // The notification comes even though the file was not written. Waiting for it makes sure
        // the save has been tried before the message is read.
        QTRY_COMPARE(settingsChanged.count, 1);
        QVERIFY2(security.message().contains(QStringLiteral("No space left on device")),
                 qPrintable(security.message()));
        QCOMPARE(security.messageColour(), PrefSecurity_SBVC::errorColour(security.pane.palette()));
        // The success text is gone, and its timer does not wipe the reason.
        QVERIFY(!security.pane.messageTimer()->isActive());
        // The password was stored before the save failed and is not taken back, so it is in force
        // although the message reports an error.
        QCOMPARE(PasswordKeychain::read().status, PasswordKeychain::Status::Set);
    }

    void aRefusalAfterASuccessIsNotWipedByTheTimer()
    {
        SecurityPane security;
        security.pane.pwdCheck()->click();
        security.type(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("h"));
        security.pane.saveButton()->click();
        // The first save starts the countdown that would empty the message line.
        QVERIFY(security.pane.messageTimer()->isActive());
        security.type(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("h"));
        security.pane.saveButton()->click();
        QCOMPARE(security.message(), QStringLiteral("Passwords don't match!"));
        // The refusal has to stop that countdown; left running, it would wipe the new message up
        // to two seconds later.
        QVERIFY(!security.pane.messageTimer()->isActive());
        // Lets the progress display of the first save finish before the pane is destroyed.
        QTRY_VERIFY(!security.pane.findChild<ProgressHud*>());
    }

    // Save stays under the mouse: the message line has its room before a message comes and
    // keeps it once the success text goes.
    void saveStaysPutAsMessagesComeAndGo()
    {
        // Used here for its inventory, dialogs and secret store; the pane under test is a second
        // one, placed in a window further down.
        SecurityPane security;
        security.pane.hide();
        // A pane in a window that takes its content's size, as the preferences window does.
        QWidget window;
        auto* fitting = new QVBoxLayout(&window);
        // The window follows its content's size hint exactly, so a message line that grew or
        // shrank would change the window's size and be noticed.
        fitting->setSizeConstraint(QLayout::SetFixedSize);
        auto* pane = new PrefSecurity_SBVC;
        // The layout makes the window the pane's parent, which then deletes it. The window is
        // declared after the fixture, so both go while the secret store still exists.
        fitting->addWidget(pane);
        window.show();
        pane->viewDidAppear();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPushButton* save = pane->saveButton();
        // Packs two things into one rectangle: its corner is Save's position in the window, its
        // size is the window's. With Save at 300, 200 in a window of 400 by 260 it is (300, 200,
        // 400 x 260), so a single comparison catches a moved button and a resized window.
        const auto place = [&window, save] {
            QTest::qWait(20); // the layouts settle
            return QRect(save->mapTo(&window, QPoint()), window.size());
        };
        pane->pwdCheck()->click();
        // Filled directly, since the fixture's type() would write into its own, hidden pane.
        pane->passwordCtl()->setText(QStringLiteral("Tulpe42"));
        pane->password2Ctl()->setText(QStringLiteral("Tulpe42"));
        pane->hintCtl()->setText(QStringLiteral("h"));
        // Measured with the fields filled and the message line still empty, as the user sees it
        // when reaching for Save.
        const QRect before = place();
        save->click();
        // The progress display has to be gone, so that only the message can make a difference.
        QTRY_VERIFY(!pane->findChild<ProgressHud*>());
        QVERIFY(!pane->errorCtl()->text().isEmpty());
        QCOMPARE(place(), before);
        // Empties the line at once; the place has to be the same a third time.
        QVERIFY(QMetaObject::invokeMethod(pane->messageTimer(), "timeout"));
        QVERIFY(pane->errorCtl()->text().isEmpty());
        QCOMPARE(place(), before);
    }

    // The hint's placeholder is read whole, in English and in German.
    void theHintPlaceholderFits_data()
    {
        QTest::addColumn<bool>("german");
        QTest::newRow("English") << false;
        QTest::newRow("German") << true;
    }
    void theHintPlaceholderFits()
    {
        QFETCH(bool, german);
        // Declared before the pane so that the translation is in place when the pane sets its
        // texts, and is removed only after the pane is gone. It stays null in the English row.
        std::unique_ptr<GermanTranslation> translation;
        if (german) {
            translation = std::make_unique<GermanTranslation>();
            QVERIFY(translation->installed());
        }
        SecurityPane security;
        // Until the window is exposed the field may not have its final width.
        QVERIFY(QTest::qWaitForWindowExposed(&security.pane));
        QLineEdit* hint = security.pane.hintCtl();
        // Without this, a missing translation would leave the English text to be measured and the
        // German row would prove nothing.
        if (german)
            QCOMPARE(hint->placeholderText(),
                     QStringLiteral("Erscheint nach dem zweiten falschen Passwort"));
        // The room QLineEdit paints its placeholder in.
        QStyleOptionFrame option;
        // Fills the option from the field, so the style works out its contents rectangle for the
        // real size, font and state.
        option.initFrom(hint);
        option.lineWidth = hint->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, hint);
        const QRect contents =
            hint->style()->subElementRect(QStyle::SE_LineEditContents, &option, hint);
        // Takes off the text margins and two more pixels on each side: contents 300 wide without
        // text margins leave room for 296.
        const int room =
            contents.width() - hint->textMargins().left() - hint->textMargins().right() - 2 * 2;
        QVERIFY2(hint->fontMetrics().horizontalAdvance(hint->placeholderText()) <= room,
                 qPrintable(QString::number(room)));
    }

    // The message line as painted, in either look: the success and the refusal stand out.
    void messagesCanBeReadInBothLooks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("repeated");
        // The first password is "a" in all rows, so a repeated "a" is saved and a repeated "b" is
        // refused.
        QTest::newRow("light success") << false << QStringLiteral("a");
        QTest::newRow("light refusal") << false << QStringLiteral("b");
        QTest::newRow("dark success") << true << QStringLiteral("a");
        QTest::newRow("dark refusal") << true << QStringLiteral("b");
    }
    void messagesCanBeReadInBothLooks()
    {
        QFETCH(bool, dark);
        QFETCH(QString, repeated);
        const QPalette before = QApplication::palette();
        // The palette belongs to the whole application. The guard puts it back even when a check
        // returns early, so the next row or test does not inherit the dark look.
        const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
        // Set before the pane is made, so that its message colours are chosen for this look.
        QApplication::setPalette(dark ? Appearance::darkPalette()
                                      : QApplication::style()->standardPalette());
        SecurityPane security;
        security.pane.pwdCheck()->click();
        security.type(QStringLiteral("a"), repeated, QStringLiteral("h"));
        security.pane.saveButton()->click();
        // The progress display must not be in the picture that is taken next.
        QTRY_VERIFY(!security.pane.findChild<ProgressHud*>());
        QVERIFY(!security.message().isEmpty());
        const QImage shot = security.pane.grab().toImage();
        const QRect line = security.pane.errorCtl()->geometry();
        // Text covers less of the line than the ground behind it, so the commonest colour is the
        // background.
        const QColor background = Contrast::commonest(shot, line);
        QCOMPARE(background, security.pane.palette().color(QPalette::Window));
        // The edges of letters blend into the background, so the strongest contrast on the line
        // stands for the text. It has to reach 4.5, and a failure prints the value found.
        QVERIFY2(Contrast::strongest(shot, line, background) >= 4.5,
                 qPrintable(QString::number(Contrast::strongest(shot, line, background))));
    }
};

// Provides main() with the QApplication that widgets, palettes and styles need. The moc file is
// included after it because the test class is defined here and not in a header.
QTEST_MAIN(TestSecurityPane)
#include "tst_securitypane.moc"
