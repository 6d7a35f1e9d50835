/*
 * Launches the application shell and checks the sheets a user meets there: the welcome sheet with
 * its slides, setting boxes and sample-data offer, and the what's-new sheet. A test that launches
 * first declares a TempInventory, then seeds UserDefaults or the data file, and only then
 * constructs a Start, whose constructor runs the launch that reads them. From there it drives the
 * sheets through button clicks, menu actions and direct calls, and compares the widgets with what
 * ended up in UserDefaults, QNData and the recorded dialogs. Tests about later launches build one
 * Start after another over the same TempInventory, so that settings carry over.
 */
#include "ShellTesting.h"
#include "support/RefetchCounter.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppLanguage.h"
#include "app/AskSampleData.h"
#include "app/OnboardingSheet.h"
#include "app/PrivacyPolicyVC.h"
#include "app/ShellServices.h"
#include "app/SlideView.h"
#include "app/UsageReporter.h"
#include "app/WelcomeSheets.h"
#include "app/WelcomeSlide.h"
#include "app/WhatsNewSheet.h"
#include "app/WhatsnewManager.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTranslator>

namespace {

// One start of the application with its sheets, as main() makes it.
struct Start {
    // Members are built in this order and destroyed in reverse. The services hold on to the
    // delegate, so they must follow it, and the scripted dialogs are in place before the launch
    // and outlive both.
    ScriptedDialogs dialogs;
    AppDelegate delegate{SectionRegistry{}};
    ShellServices services{delegate};
    // The launch runs as soon as the three members exist, so whatever it should find (settings,
    // data file, language, version) has to be set before a Start is declared.
    Start() { launch(delegate); }
    WelcomeSheets* welcome() const { return services.welcome(); }
    OnboardingSheet* onboarding() const { return welcome()->onboardingSheet(); }
    // The pointer is tested before isVisible(), so a launch that made no onboarding sheet reads as
    // "not shown" instead of dereferencing null.
    bool welcomeShown() const { return onboarding() && onboarding()->isVisible(); }
    bool whatsNewShown() const
    {
        return welcome()->whatsNewSheet() && welcome()->whatsNewSheet()->isVisible();
    }
    // Fires the menu's own action, so the test covers the connection from the command to its sheet
    // without opening a menu.
    void trigger(AppMenus::Command command) const { delegate.menus()->action(command)->trigger(); }
};

// Reads the shared store in memory, not the file on disk. A nameless item adds an empty string, so
// the list's size is also the number of items, archived ones included.
QStringList itemNames()
{
    QStringList names;
    for (const auto& item : *QNData::shared()->appData()->assetscat)
        names.append(item->Name.value_or(QString()));
    return names;
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. init() and cleanup() run around every such row, not just around every slot.
class TestWelcomeSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The popover tests ask isShown() straight after a click, so no animation may stand between
    // the click and the final state.
    void initTestCase() { Popover::setAnimationDuration(0); }
    // The tests spell out the key "whatsNew_4.4.9", which is built from this version. It is set
    // again before every test because some of them change or empty it.
    void init() { QCoreApplication::setApplicationVersion(QStringLiteral("4.4.9")); }
    void cleanup()
    {
        // AppLanguage::install(qApp) may leave a translator behind, which would turn the next
        // test's texts German. This relies on translators being children of the application
        // object. findChildren() returns a list of its own, so deleting while looping over it does
        // not disturb the loop.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // The slide test changes the process-wide default locale, which would otherwise leak into
        // later number formatting.
        QLocale::setDefault(QLocale::system());
    }

    // The slides' words come from the translation, their numbers in the locale's form; the
    // pictures under them hold no words.
    void slidesSpeakTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("titles");
        // Two neighbouring texts on the first slide: an item's name and its number. The same 1250
        // reads "1,250" in the American form and "1.250" in the German one, so the row checks
        // translation and locale together.
        QTest::addColumn<QStringList>("firstRow");
        QTest::newRow("English") << "en"
                                 << QStringList{"Everything you own, in one place",
                                                "Photos, receipts and documents",
                                                "Rooms, places and collections",
                                                "Values, charts and reports",
                                                "Safe backups, and your phone along"}
                                 << QStringList{"Road bicycle", "1,250"};
        QTest::newRow("German") << "de"
                                << QStringList{"Alles, was Sie besitzen, an einem Ort",
                                               "Fotos, Belege und Dokumente",
                                               "Räume, Orte und Sammlungen",
                                               "Werte, Diagramme und Berichte",
                                               "Sicher gesichert – und Ihr Telefon ist dabei"}
                                << QStringList{"Rennrad", "1.250"};
    }
    void slidesSpeakTheUsersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, firstRow);
        TempInventory home;
        // The preferred language has to be stored before install() looks for it. The return value
        // is expected to be true for "de" and false for "en".
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{language});
        QCOMPARE(AppLanguage::install(qApp), language == QLatin1String("de"));
        // The number format follows the default locale, not the translation, so it is fixed here
        // rather than left to the machine running the test. It must be set before Start builds the
        // slides.
        QLocale::setDefault(
            QLocale(language == QLatin1String("de") ? QLocale::German : QLocale::English,
                    language == QLatin1String("de") ? QLocale::Germany : QLocale::UnitedStates));
        Start start;
        QList<WelcomeSlide*> slides = start.onboarding()->findChildren<WelcomeSlide*>();
        // findChildren() follows the object tree, which need not be the slide order. Sorting by
        // number() lines the slides up with the titles by index.
        std::sort(slides.begin(), slides.end(), [](const WelcomeSlide* a, const WelcomeSlide* b) {
            return a->number() < b->number();
        });
        // QCOMPARE returns from the test on failure, so the loop below cannot index past the end
        // of titles.
        QCOMPARE(slides.size(), titles.size());
        for (qsizetype i = 0; i < slides.size(); ++i) {
            QVERIFY(!slides.at(i)->image().isNull());
            QCOMPARE(slides.at(i)->shownTexts().first(), titles.at(i));
        }
        // Entry 0 is the title checked above. mid(2, 2) skips entry 1 and takes entries 2 and 3,
        // the name and the number.
        QCOMPARE(slides.first()->shownTexts().mid(2, 2), firstRow);
    }

    void slidePicturesHoldNoWords()
    {
        for (const QString& name : OnboardingSheet::slideNames()) {
            QFile picture(QStringLiteral(":/images/%1.svg").arg(name));
            QVERIFY2(picture.open(QIODevice::ReadOnly), qPrintable(name));
            // Searches the SVG source for the start of a text element. Leaving off the closing
            // bracket also catches elements that carry attributes. Words drawn by the picture
            // itself would stay untranslated.
            QVERIFY2(!picture.readAll().contains("<text"), qPrintable(name));
        }
    }

    // The usage and crash reports are off until the user allows them.
    void firstLaunchShowsTheWelcomeSheetWithTheReportsOff()
    {
        TempInventory home;
        Start start;
        QVERIFY(start.welcomeShown());
        QVERIFY(!start.whatsNewShown());
        QCOMPARE(start.onboarding()->parentWidget(), start.delegate.window());
        QCOMPARE(start.onboarding()->windowModality(), Qt::WindowModal);
        // Despite its name, this box is checked when the welcome sheet is to appear at start;
        // unchecking it is what sets "hideOnboarding".
        QVERIFY(start.onboarding()->hideWelcomeWindow()->isChecked());
        QVERIFY(start.onboarding()->notifyOnUpdatesCheck()->isChecked());
        QVERIFY(!start.onboarding()->collectDataCheck()->isChecked());
        QVERIFY(!UsageReporter::shared().servicesEnabled());
        QCOMPARE(start.onboarding()->onboardSliderView()->count(), 5);
        // Setting the boxes wrote nothing, and the welcome sheet is no what's-new sheet.
        QVERIFY(!UserDefaults::contains(QStringLiteral("hideOnboarding")));
        QVERIFY(!UserDefaults::contains(QStringLiteral("dontUseHockeyApp")));
        // Showing the welcome sheet must not use up the what's-new sheet for this version, which
        // is still due at a later start.
        QVERIFY(WhatsnewManager::shared()->needsDisplay());
    }

    // With the welcome box off, the next start shows what's new, and the one after nothing.
    void whatsNewComesOncePerVersionOnceTheWelcomeIsOff()
    {
        TempInventory home;
        {
            // Each block ends its Start before the next begins, as quitting and relaunching would,
            // while the settings live on in the surrounding TempInventory.
            Start first;
            // The box starts checked, so a single click unchecks it and stores true.
            first.onboarding()->hideWelcomeWindow()->click();
            QCOMPARE(UserDefaults::value(QStringLiteral("hideOnboarding")), QVariant(true));
        }
        {
            Start second;
            QVERIFY(!second.welcomeShown());
            QVERIFY(second.whatsNewShown());
            // The launch itself records the version as shown, before the user closes the sheet.
            // That record keeps the third start quiet.
            QCOMPARE(UserDefaults::value(QStringLiteral("whatsNew_4.4.9")), QVariant(true));
            QVERIFY(second.welcome()->whatsNewSheet()->whatsNewWV()->toPlainText().contains(
                "What's New in Stowbook"));
            second.welcome()->whatsNewSheet()->reject();
        }
        {
            Start third;
            QVERIFY(!third.welcomeShown());
            QVERIFY(!third.whatsNewShown());
        }
        // The record is kept per version: "whatsNew_4.4.9" is set, but nothing is stored for 4.5,
        // so the sheet is due again. The welcome sheet stays off through "hideOnboarding".
        QCoreApplication::setApplicationVersion(QStringLiteral("4.5"));
        Start newVersion;
        QVERIFY(newVersion.whatsNewShown());
    }

    // The menu shows the page whether due or not; a missing page shows nothing and is not
    // counted as shown.
    void whatsNewFromTheMenu_data()
    {
        QTest::addColumn<bool>("pageMissing");
        QTest::newRow("page") << false;
        QTest::newRow("page missing") << true;
    }
    void whatsNewFromTheMenu()
    {
        QFETCH(bool, pageMissing);
        TempInventory home;
        // With both settings in place the launch shows neither sheet, so whatever appears later
        // comes from the menu.
        UserDefaults::setValue(QStringLiteral("hideOnboarding"), true);
        UserDefaults::setValue(QStringLiteral("whatsNew_4.4.9"), true);
        Start start;
        QVERIFY(!start.whatsNewShown());
        // Makes the page due again without a new launch, so that needsDisplay() below reveals
        // whether the menu command recorded it as shown.
        UserDefaults::removeObjectForKey(QStringLiteral("whatsNew_4.4.9"));
        if (pageMissing)
            start.welcome()->setWhatsNewPage(QDir::temp().filePath("no-such-page.html"));

        start.trigger(AppMenus::Command::WhatsNew);
        QCOMPARE(start.whatsNewShown(), !pageMissing);
        // A page that was shown is no longer due; a missing one stays due, so the user can still
        // get it later.
        QCOMPARE(WhatsnewManager::shared()->needsDisplay(), pageMissing);
        if (pageMissing)
            return;
        // Shown again, the page is read again.
        start.welcome()->closeWhatsnewSheet();
        QVERIFY(!start.whatsNewShown());
        start.trigger(AppMenus::Command::WhatsNew);
        QVERIFY(start.whatsNewShown());
        QVERIFY(start.welcome()->whatsNewSheet()->whatsNewWV()->toPlainText().contains(
            "What's New in Stowbook"));
    }

    // The page is written in the language of the texts and names the menu items as the menus
    // show them.
    void whatsNewSpeaksTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("otherTitle");
        QTest::newRow("English") << "en"
                                 << "What's New in Stowbook"
                                 << "Neues in Stowbook";
        QTest::newRow("German") << "de"
                                << "Neues in Stowbook"
                                << "What's New in Stowbook";
    }
    void whatsNewSpeaksTheUsersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, otherTitle);
        TempInventory home;
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{language});
        QCOMPARE(AppLanguage::install(qApp), language == QLatin1String("de"));
        UserDefaults::setValue(QStringLiteral("hideOnboarding"), true);
        Start start;
        start.trigger(AppMenus::Command::WhatsNew);
        QVERIFY(start.whatsNewShown());

        const QString page = start.welcome()->whatsNewSheet()->whatsNewWV()->toPlainText();
        // The other language's title must be absent too, which rules out a page that carries both
        // languages.
        QVERIFY2(page.startsWith(title) && !page.contains(otherTitle), qPrintable(page));
        const QAction* welcome = start.delegate.menus()->action(AppMenus::Command::Welcome);
        // This relies on the action being a direct child of its menu. With another parent the cast
        // gives null and the check below fails before help is used.
        const QMenu* help = qobject_cast<QMenu*>(welcome->parent());
        QVERIFY(help && welcome->isVisible());
        // A menu title may hold an ampersand marking its shortcut letter, as in "&Help", which the
        // page's plain text would not contain. The action's text is compared as it stands.
        for (const QString& named : {welcome->text(), help->title().remove(QLatin1Char('&'))})
            QVERIFY2(page.contains(named), qPrintable(named));
    }

    void withoutAVersionWhatsNewIsNeverDue()
    {
        TempInventory home;
        QCoreApplication::setApplicationVersion(QString());
        // Without a version the key would be the bare "whatsNew_", shared by all unversioned runs.
        // So nothing is due, and shown() must not write that key either.
        QVERIFY(!WhatsnewManager::shared()->needsDisplay());
        WhatsnewManager::shared()->shown();
        QVERIFY(!UserDefaults::contains(QStringLiteral("whatsNew_")));
    }

    void reopeningShowsTheSameFiveSlides()
    {
        TempInventory home;
        Start start;
        OnboardingSheet* sheet = start.onboarding();
        start.onboarding()->closeButton()->click();
        QVERIFY(!start.welcomeShown());
        // Changed behind the closed sheet's back, to see whether reopening reads the settings
        // again.
        UserDefaults::setValue(QStringLiteral("dontNotifyOnUpdate"), true);

        start.trigger(AppMenus::Command::Welcome);
        // The same object is shown again instead of a second sheet being built, so its boxes must
        // be refreshed and its slides must not be added twice.
        QCOMPARE(start.onboarding(), sheet);
        QVERIFY(start.welcomeShown());
        QCOMPARE(sheet->onboardSliderView()->count(), 5);
        // The setting is the negative of the box: "dontNotifyOnUpdate" is true, so the box is
        // unchecked.
        QVERIFY(!sheet->notifyOnUpdatesCheck()->isChecked());
        start.welcome()->closeOnboardingSheet();
        // Closing a sheet that is already closed must do no harm, so the call is made twice.
        start.welcome()->closeOnboardingSheet();
        QVERIFY(!start.welcomeShown());
    }

    void dotsAndArrowsChooseTheSlide()
    {
        TempInventory home;
        Start start;
        SlideView* slides = start.onboarding()->onboardSliderView();
        QCOMPARE(slides->currentIndex(), 0);
        // Dots count from 0, so dot(3) is the fourth slide.
        slides->dot(3)->click();
        QCOMPARE(slides->currentIndex(), 3);
        QTest::keyClick(slides, Qt::Key_Right);
        // The first key press moves from 3 to 4, the last of five slides. This second one must
        // stay there rather than wrap round to 0.
        QTest::keyClick(slides, Qt::Key_Right);
        QCOMPARE(slides->currentIndex(), 4);
        QTest::keyClick(slides, Qt::Key_Left);
        QCOMPARE(slides->currentIndex(), 3);
    }

    // Each box writes its setting the way round the setting is named.
    void boxesWriteTheirSettings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("show at start") << "hideOnboarding";
        QTest::newRow("notify on updates") << "dontNotifyOnUpdate";
        QTest::newRow("usage data") << "dontUseHockeyApp";
    }
    void boxesWriteTheirSettings()
    {
        QFETCH(QString, key);
        TempInventory home;
        Start start;
        const QHash<QString, QCheckBox*> boxes = {
            {"hideOnboarding", start.onboarding()->hideWelcomeWindow()},
            {"dontNotifyOnUpdate", start.onboarding()->notifyOnUpdatesCheck()},
            {"dontUseHockeyApp", start.onboarding()->collectDataCheck()}};
        QCheckBox* box = boxes.value(key);
        box->click();
        // Clicking twice sees both values whatever the box started as. The notify box, for
        // instance, starts checked: the first click unchecks it and stores true, the second checks
        // it and stores false.
        QCOMPARE(UserDefaults::value(key), QVariant(!box->isChecked()));
        box->click();
        QCOMPARE(UserDefaults::value(key), QVariant(!box->isChecked()));
        // A click may write only its own key. Storing all the boxes at once would turn mere
        // defaults into choices the user never made.
        QCOMPARE(UserDefaults::contains(QStringLiteral("hideOnboarding")), key == "hideOnboarding");
    }

    void privacyBoxSwitchesTheReportingAtOnce()
    {
        TempInventory home;
        Start start;
        QVERIFY(!UsageReporter::shared().servicesEnabled());
        // The services must follow the click within the same Start, without waiting for a
        // relaunch, and the stored value must agree with them.
        start.onboarding()->collectDataCheck()->click();
        QVERIFY(UsageReporter::shared().servicesEnabled());
        QCOMPARE(UserDefaults::value(QStringLiteral("dontUseHockeyApp")), QVariant(false));
        start.onboarding()->collectDataCheck()->click();
        QVERIFY(!UsageReporter::shared().servicesEnabled());
        QCOMPARE(UserDefaults::value(QStringLiteral("dontUseHockeyApp")), QVariant(true));
    }

    // The help button and the sample-data button each toggle their popover; its buttons only
    // close it, apart from the sample question's OK.
    void popoversOpenAndCloseFromTheirButtons_data()
    {
        QTest::addColumn<bool>("sampleData");
        QTest::newRow("privacy note") << false;
        QTest::newRow("sample-data question") << true;
    }
    void popoversOpenAndCloseFromTheirButtons()
    {
        QFETCH(bool, sampleData);
        TempInventory home;
        Start start;
        WelcomeSheets* welcome = start.welcome();
        QPushButton* button = sampleData ? start.onboarding()->useSampleDataBtn()
                                         : start.onboarding()->collectDataHelpButton();
        // Asks the sheets afresh at each call, because the popover is replaced or gone after it
        // closes.
        const auto popover = [&] {
            return sampleData ? welcome->UseSampleDataWarningPopover()
                              : welcome->privacyPolicyPopover();
        };
        // Counts from here on, after the launch, so that any refetch seen comes from the popovers.
        // Cancelling must cause none.
        RefetchCounter refetches;

        button->click();
        // A QPointer turns null when its object is destroyed, which lets the test watch the
        // popover's end without holding a dangling pointer.
        QPointer<Popover> first = popover();
        QVERIFY(first && first->isShown());
        QCOMPARE(first->anchorWidget(), button);
        QCOMPARE(first->behavior(), Popover::Transient);
        if (sampleData)
            QVERIFY(qobject_cast<AskSampleData*>(first->contentWidget()));
        else
            QVERIFY(qobject_cast<PrivacyPolicyVC*>(first->contentWidget()));
        // Calls the handler a second time while the popover is open, which must close it rather
        // than open another.
        sampleData ? welcome->useSampleDataClickHandler() : welcome->collectDataHelpClicked();
        QVERIFY(!popover());
        // The accessor is null at once, but the object itself may be deleted later from the event
        // loop, so this check keeps processing events until it is gone.
        QTRY_VERIFY(!first);

        // The sample question's OK would load the sample, so only its Cancel is tried here. The
        // privacy note is closed with both buttons, which also shows that it opens again after the
        // first.
        const QList<bool> closers = sampleData ? QList<bool>{false} : QList<bool>{false, true};
        for (const bool ok : closers) {
            button->click();
            auto* content = static_cast<QuestionContent*>(popover()->contentWidget());
            (ok ? content->okButton() : content->cancelButton())->click();
            // Closing through a button hides the popover but leaves it reachable at this moment,
            // so isShown() is asked rather than whether the pointer is null.
            QVERIFY(!popover()->isShown());
            QVERIFY(start.welcomeShown());
        }
        QCOMPARE(refetches.count, 0);
        QVERIFY(start.dialogs.requests().isEmpty());
    }

    // At start the sample is offered over an empty primary inventory only; from the menu it is
    // offered always, and over items the question says how many and defaults to Cancel.
    void theSampleIsOfferedOverItemsOnlyWhenAskedFor_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("archived");
        QTest::addColumn<QString>("named"); // how the question names them
        QTest::addColumn<bool>("offeredAtStart");
        // The null string marks the case in which the question should mention no items; the checks
        // below test isNull() for it.
        QTest::newRow("empty") << 0 << 0 << QString() << true;
        QTest::newRow("one item") << 1 << 0 << "which holds 1 item(s)." << false;
        QTest::newRow("302 items") << 302 << 0 << "which holds 302 item(s)." << false;
        QTest::newRow("2 items and 1 archived")
            << 2 << 1 << "which holds 2 item(s) and 1 archived item(s)." << false;
        // Archived items alone are enough to count the inventory as not empty, so the sample is
        // not offered at start.
        QTest::newRow("archived alone") << 0 << 1 << "which holds 1 archived item(s)." << false;
    }
    void theSampleIsOfferedOverItemsOnlyWhenAskedFor()
    {
        QFETCH(int, items);
        QFETCH(int, archived);
        QFETCH(QString, named);
        QFETCH(bool, offeredAtStart);
        TempInventory home;
        QStringList records;
        // The first records are active and the rest archived. With 2 items and 1 archived, I0 and
        // I1 get false and I2 gets true.
        for (int n = 0; n < items + archived; ++n)
            records.append(QStringLiteral(R"({"ID":"I%1","name":"Item %1","archived":%2})")
                               .arg(n)
                               .arg(n < items ? "false" : "true"));
        // Every row also has one entry in the separate "l_cat" list. It must not count: the empty
        // row still expects the offer, and the totals in the question leave it out.
        home.write(QStringLiteral("Stowbook.json"),
                   QStringLiteral(R"({"a_cat":[%1],"l_cat":[{"ID":"L1","name":"Loan"}]})")
                       .arg(records.join(u','))
                       .toUtf8());
        Start start;
        QVERIFY(start.welcomeShown());
        QCOMPARE(start.onboarding()->useSampleDataBtn()->isVisible(), offeredAtStart);
        start.welcome()->closeOnboardingSheet();

        start.trigger(AppMenus::Command::Welcome);
        QVERIFY(start.welcomeShown());
        QVERIFY(start.onboarding()->useSampleDataBtn()->isVisible());
        start.onboarding()->useSampleDataBtn()->click();
        auto* question = static_cast<AskSampleData*>(
            start.welcome()->UseSampleDataWarningPopover()->contentWidget());
        const QString text = question->messageCtl()->text();
        QVERIFY2(named.isNull() ? !text.contains("which holds") : text.contains(named),
                 qPrintable(text));
        // Over existing items Enter must land on Cancel, so that replacing them takes a deliberate
        // choice. Over an empty inventory OK is the default.
        QCOMPARE(question->cancelButton()->isDefault(), !named.isNull());
        QCOMPARE(question->okButton()->isDefault(), named.isNull());
        question->cancelButton()->click();
        // Cancel leaves the inventory as it was, archived items included.
        QCOMPARE(itemNames().size(), items + archived);
    }

    // The welcome sheet's "show at start" choice holds across starts, whatever the inventory.
    void theShowAtStartChoiceIsKept()
    {
        TempInventory home;
        // An inventory with an item in it withholds the sample offer at start, but must not hold
        // back the welcome sheet itself.
        home.write(QStringLiteral("Stowbook.json"), R"({"a_cat":[{"ID":"A","name":"Lamp"}]})");
        {
            Start first;
            QVERIFY(first.welcomeShown());
            QVERIFY(first.onboarding()->hideWelcomeWindow()->isChecked());
        }
        {
            Start second;
            QVERIFY(second.welcomeShown());
            second.onboarding()->hideWelcomeWindow()->click();
        }
        Start third;
        QVERIFY(!third.welcomeShown());
    }

    void theSampleQuestionNamesTheCopyKeptFirst()
    {
        // The question can be built alone, without a launch. It has to name both the data file and
        // the start of the copy's suffix, the same pattern the next test looks for on disk.
        AskSampleData question;
        const QString text = question.messageCtl()->text();
        QVERIFY(text.contains(QStringLiteral("\"Stowbook.json\"")));
        QVERIFY(text.contains(QStringLiteral(".before-sample-")));
    }

    // OK closes the welcome sheet and loads the sample inventory, after keeping the user's
    // data file, and says where it is.
    void sampleDataReplaceTheInventoryAfterACopy()
    {
        TempInventory home;
        Start start;
        QNData::shared()->insertNewAssetCategory(QStringLiteral("My own bicycle"), {});
        // saveData() returns null on success. Saving puts the user's item into the file, whose
        // bytes are then the reference for the copy.
        QVERIFY(QNData::shared()->saveData(false).isNull());
        const QByteArray mine = home.read(QStringLiteral("Stowbook.json"));
        RefetchCounter refetches;
        QPointer<Popover> popover;
        bool questionShownWithTheResult = false;
        // The callback runs while a dialog is being asked, inside the OK click below. It captures
        // by reference, so popover may be filled in after the callback is registered.
        start.dialogs.whileAsked([&](const Dialogs::Request&) {
            questionShownWithTheResult = popover && popover->isVisible();
        });

        start.onboarding()->useSampleDataBtn()->click();
        popover = start.welcome()->UseSampleDataWarningPopover();
        auto* question = static_cast<AskSampleData*>(popover->contentWidget());
        question->okButton()->click();

        QVERIFY(!start.welcomeShown());
        QVERIFY(refetches.count >= 1);
        QVERIFY(!itemNames().isEmpty());
        // The sample replaces the inventory rather than being merged into it.
        QVERIFY(!itemNames().contains(QStringLiteral("My own bicycle")));
        const QStringList kept = QDir(home.documentsFolder())
                                     .entryList({QStringLiteral("Stowbook.json.before-sample-*")});
        QCOMPARE(kept.size(), 1);
        // The copy must match the saved file byte for byte, the user's own item included.
        QCOMPARE(home.read(kept.first()), mine);
        QCOMPARE(start.dialogs.requests().size(), 1);
        QCOMPARE(start.dialogs.requests().first().kind, Dialogs::Kind::Information);
        // The message has to give the copy's actual file name, and the menu path for putting it
        // back, since the user's items are no longer in the open inventory.
        QVERIFY(start.dialogs.requests().first().informativeText.contains(kept.first()));
        QVERIFY(start.dialogs.requests().first().informativeText.contains(
            QStringLiteral("\"Put Back Earlier Data\" in File > Manage Inventory Files.")));
        // The question went with its answer, not with the message that tells the outcome.
        QVERIFY(!questionShownWithTheResult);
    }
};

// Supplies a main() that creates the application object and runs the class. The moc file is
// included after it because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestWelcomeSheets)
#include "tst_welcomesheets.moc"
