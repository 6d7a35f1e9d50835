/*
 * Checks the About box, the popover at the lock button and the image fitting of AGTestView. The
 * Shell helper launches an application over a temporary inventory; openAbout() goes through the
 * menu command and then finds the box among the window's children. Most tests make a Shell of
 * their own, one uses a delegate that is not launched, and the fitting test needs just the view.
 * The version is set before each test function, so the shell starts with it.
 */
#include "ShellTesting.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AGTestView.h"
#include "app/BundleInfo.h"
#include "app/InfoAboutVC.h"
#include "app/ShellServices.h"
#include "app/TitleBar.h"
#include "app/core/IssueReport.h"
#include "platform/MakerLinks.h"
#include "platform/UserDefaults.h"
#include "ui/common/ImageView.h"
#include "ui/common/Popover.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The order of the members matters: the inventory and the dialogs are there before the delegate
// starts and outlive it, and the services are built on the delegate, so they come after it.
struct Shell {
    TempInventory home;
    ScriptedDialogs dialogs;
    AppDelegate delegate{SectionRegistry{}};
    ShellServices services{delegate};
    Shell()
    {
        // Both settings are written before launch() so that the start already finds them. The
        // version in the second key is the one init() sets; change the two together.
        UserDefaults::setValue(QStringLiteral("hideOnboarding"), true);
        UserDefaults::setValue(QStringLiteral("whatsNew_4.4.9"), true);
        launch(delegate);
    }
    // Returns null when the command made no box. The search takes the first box it finds, so a
    // test that opens twice has to wait until the old one is gone.
    InfoAboutVC* openAbout() const
    {
        delegate.menus()->action(AppMenus::Command::About)->trigger();
        return delegate.window()->findChild<InfoAboutVC*>();
    }
};

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Popover::setAnimationDuration(0); }
    void init() { QCoreApplication::setApplicationVersion(QStringLiteral("4.4.9")); }

    void showsTheVersionTheIssueReportNames()
    {
        Shell shell;
        InfoAboutVC* about = shell.openAbout();
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowModality(), Qt::WindowModal);
        QCOMPARE(about->versionNumber()->text(), QStringLiteral("4.4.9"));
        // The space in front keeps a longer number that merely ends in the same digits from
        // passing.
        QVERIFY(IssueReport::subject(BundleInfo::shortVersion())
                    .endsWith(QLatin1Char(' ') + about->versionNumber()->text()));
        QCOMPARE(about->buildNumber()->text(), BundleInfo::buildNumber());
        QVERIFY(!about->buildNumber()->text().isEmpty());
    }

    void linksLeadToTheMakersPages()
    {
        Shell shell;
        InfoAboutVC* about = shell.openAbout();
        const QList<std::tuple<QLabel*, QString, QUrl>> links = {
            {about->agHyperlink(), MakerLinks::siteName(), MakerLinks::productPage()},
            {about->privacyPolicy(), QStringLiteral("Privacy policy"),
             MakerLinks::privacyPolicy()}};
        QVERIFY(!MakerLinks::siteName().isEmpty());
        QVERIFY(!MakerLinks::siteName().contains(QLatin1Char('/')));
        for (const auto& [label, text, url] : links) {
            QVERIFY(label->isVisible());
            QVERIFY(label->openExternalLinks());
            QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
            QVERIFY(!label->textInteractionFlags().testFlag(Qt::TextEditable));
            // The address is compared in its encoded form, as it has to stand in the href. The
            // next check wants the text directly between two tags, so a link text that only
            // contains it fails.
            QVERIFY(label->text().contains(
                QStringLiteral("href=\"%1\"").arg(url.toString(QUrl::FullyEncoded))));
            QVERIFY(label->text().contains(QLatin1Char('>') + text + QLatin1Char('<')));
        }
    }

    void eachOpeningMakesANewBox()
    {
        Shell shell;
        // The QPointer turns null when the box is destroyed. That may take a turn of the event
        // loop, hence the QTRY before the second opening.
        QPointer<InfoAboutVC> first = shell.openAbout();
        first->closeBtn()->click();
        QTRY_VERIFY(!first);
        InfoAboutVC* second = shell.openAbout();
        QVERIFY(second && second->isVisible());
        QCOMPARE(shell.delegate.window()->findChildren<InfoAboutVC*>().size(), 1);
    }

    void nothingOpensBeforeASectionIsShown()
    {
        // Shell is not used here because its constructor launches the delegate, and this test
        // needs one that has not been launched.
        TempInventory home;
        AppDelegate delegate(SectionRegistry{});
        ShellServices services(delegate);
        QVERIFY(!services.infoABoutButtonHandler());
        QVERIFY(!delegate.window()->findChild<InfoAboutVC*>());
    }

    // The developer's popover at the lock button: a second call closes it, and nothing opens
    // while the lock hides the title bar's buttons.
    void testPopoverTogglesAtTheLockButton()
    {
        Shell shell;
        WindowButton* lock = shell.delegate.window()->titleBar()->button(TitleBar::Button::Lock);
        Popover* popover = shell.services.showTestView();
        QVERIFY(popover && popover->isShown());
        QCOMPARE(popover->anchorWidget(), lock);
        QCOMPARE(popover->behavior(), Popover::Transient);
        QVERIFY(qobject_cast<AGTestView*>(popover->contentWidget()));
        // The call that closes the popover returns null, and testPopover() is null from then on.
        QVERIFY(!shell.services.showTestView());
        QVERIFY(!shell.services.testPopover());

        lock->hide();
        QVERIFY(!shell.services.showTestView());
    }

    void testViewFitsTheNamedImage_data()
    {
        QTest::addColumn<int>("test");
        QTest::addColumn<QString>("log");
        // The image is 640 x 400. At a height of 300 its width becomes 640 * 300 / 400 = 480; the
        // 100 of the box does not limit it.
        QTest::newRow("by its height into 100 x 300") << 2 << "W = 480  H = 300";
        QTest::newRow("whole into 700 x 500") << 3 << "W = 700  H = 500";
    }
    void testViewFitsTheNamedImage()
    {
        QFETCH(int, test);
        QFETCH(QString, log);
        AGTestView view;
        QCOMPARE(view.textCtl()->text(), QStringLiteral("1"));
        view.textCtl()->setText(QStringLiteral("Slide_1"));
        // The number in the data row picks the handler: 2 takes test2Handler(), and the other row
        // takes test3Handler().
        test == 2 ? view.test2Handler() : view.test3Handler();
        QCOMPARE(view.logCtl()->text(), log);
        view.test1Handler();
        QCOMPARE(view.imageView()->image().size(), QSize(640, 400));
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
