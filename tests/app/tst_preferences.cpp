/*
 * Drives the application's preferences window as a user would and checks what shows up in the
 * fields, the model, the user defaults and the written files. A fixture sets up a temporary
 * inventory, scripted dialogs and an application delegate, then opens the window, and the tests
 * reach a pane through it by type. Values take two routes: labels and the weight unit go into the
 * open inventory's model and are written when the pane goes, while the segments and the other
 * switches go straight to the user defaults. Stored values are set before the pane is shown,
 * because showing it is what fills its controls. The palette, locale and user defaults are shared
 * by the whole process, so tests set or restore the ones they rely on.
 */
#include "PaneTesting.h"
#include "support/RefetchCounter.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppDelegate.h"
#include "app/AppPreferences.h"
#include "app/Appearance.h"
#include "app/MainWindow.h"
#include "app/PrefGeneric_SBVC.h"
#include "app/PrefItems_SBVC.h"
#include "app/PreferencesWindowController.h"
#include "app/PrivacyPolicyVC.h"
#include "app/UsageReporter.h"
#include "files/Backup_SBVC.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "store/records/QNP_Model.h"
#include "ui/common/Popover.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// A pane that records what the window tells it.
class RecordingPane : public PreferencePane {
public:
    // The same identifier as the real backup pane, so the window can treat this one as its
    // replacement.
    QString identifier() const override { return QStringLiteral("Backup_SBVC"); }
    QString toolbarItemImage() const override { return QStringLiteral("BackupPref"); }
    QString toolbarItemLabel() const override { return QStringLiteral("Backup"); }
    void viewWillAppear() override { calls << "willAppear"; }
    void viewDidAppear() override
    {
        // The suffix records whether the widget was already visible at the time of the call, so a
        // didAppear sent too early would leave a bare "didAppear" in the list.
        calls << QStringLiteral("didAppear") + (isVisible() ? "/shown" : "");
    }
    void viewWillDisappear() override { calls << "willDisappear"; }
    void viewDidDisappear() override { calls << "didDisappear"; }
    QStringList calls;
};

// The preferences of an application whose open inventory is loaded.
class Preferences {
public:
    // With load set to false no inventory is opened, and model() must not be called until the test
    // has opened one itself.
    explicit Preferences(bool load = true)
    {
        if (load) {
            QVERIFY(QNData::shared()->getApplicationData().isNull());
            // Delivers what the load posted before the preferences exist, so that it cannot arrive
            // later in the middle of a test and upset its counters.
            QCoreApplication::sendPostedEvents();
        }
        preferences = new AppPreferences(&delegate);
    }

    // Shows the window on every call, so reading a pane through here also brings a closed window
    // back.
    PreferencesWindowController* open()
    {
        preferences->showPreferences();
        return preferences->preferencesWindowController();
    }
    // Gives the first pane that is of the asked type, or null when the window has none. It opens
    // the window on the way, since the panes are taken from there.
    template <class Pane> Pane* pane()
    {
        for (PreferencePane* pane : open()->panes())
            if (auto* found = dynamic_cast<Pane*>(pane))
                return found;
        return nullptr;
    }
    // Selects the pane as a click in the toolbar would, which makes the previous pane disappear
    // and, with typed labels pending, save them.
    template <class Pane> Pane* show()
    {
        Pane* found = pane<Pane>();
        open()->selectPane(found);
        return found;
    }
    // Dereferences the open inventory without a check, so one has to be loaded. The reference is
    // fetched anew on each call and should not be kept across the opening of another inventory.
    QNP_Model& model() { return *QNData::shared()->appData(); }

    // Declared first and therefore built first and destroyed last: the delegate below lives
    // entirely within the temporary inventory and the scripted dialogs.
    TempInventory home;
    ScriptedDialogs dialogs;
    AppDelegate delegate{SectionRegistry{}};
    AppPreferences* preferences;
};

// The palette belongs to the application and not to a window, so a dark one left behind would
// colour the tests that follow.
void restoreSystemPalette()
{
    QApplication::setPalette(Appearance::systemPalette());
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With no animation time the popovers need no waiting before a test can ask whether they are
    // shown.
    void initTestCase() { Popover::setAnimationDuration(0); }
    // Qt Test calls this after each test function and after each data row, also when one has
    // failed.
    void cleanup() { restoreSystemPalette(); }

    void windowHoldsTheFourPanesInOrder()
    {
        Preferences prefs;
        // Goes through the menu command and not through showPreferences(), so that the wiring from
        // menu to window is covered as well.
        QAction* command = prefs.delegate.menus()->action(AppMenus::Command::Preferences);
        QVERIFY(command->isEnabled());
        command->trigger();
        PreferencesWindowController* window = prefs.preferences->preferencesWindowController();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->parentWidget(), prefs.delegate.window());

        QStringList identifiers, images, labels;
        for (const PreferencePane* pane : window->panes()) {
            identifiers << pane->identifier();
            images << pane->toolbarItemImage();
            labels << pane->toolbarItemLabel();
        }
        // The order matters beyond looks: other tests pick panes and toolbar actions by index, for
        // example 2 for Security and 3 for Backup.
        QCOMPARE(identifiers, QStringList({"PrefGeneric_SBVC", "PrefItems_SBVC",
                                           "PrefSecurity_SBVC", "Backup_SBVC"}));
        QCOMPARE(images,
                 QStringList({"GeneralPref", "InventoryPref", "SecurityPref", "BackupPref"}));
        QCOMPARE(labels, QStringList({"General", "Inventory Items", "Security", "Backup"}));
        // Four panes, then the flexible space.
        const QList<QAction*> items = window->toolbar()->actions();
        QCOMPARE(items.size(), 5);
        QCOMPARE(items.at(1)->text(), QStringLiteral("Inventory Items"));
        QVERIFY(qobject_cast<QWidget*>(window->toolbar()->widgetForAction(items.last())));

        // With no pane remembered from before, the first one is selected and gives the window its
        // title.
        QCOMPARE(window->selectedPane(), window->panes().first());
        QCOMPARE(window->windowTitle(), QStringLiteral("General"));
        // Made once and kept.
        prefs.preferences->showPreferences();
        QCOMPARE(prefs.preferences->preferencesWindowController(), window);
    }

    void lastPaneShownComesBackAfterARestart()
    {
        Preferences prefs;
        PreferencesWindowController* window = prefs.open();
        // Index 2 is the third toolbar item, Security.
        window->toolbar()->actions().at(2)->trigger();
        QCOMPARE(window->selectedPane()->identifier(), QStringLiteral("PrefSecurity_SBVC"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Security"));
        // The window takes the size its content asks for after a change of pane.
        QCOMPARE(window->size(), window->sizeHint());
        prefs.preferences->closePreferencesWindow();
        QVERIFY(!window->isVisible());
        QCOMPARE(prefs.open()->selectedPane()->identifier(), QStringLiteral("PrefSecurity_SBVC"));

        // A second delegate with its own preferences stands for the restarted application. It
        // shares no window with the first, so the pane it selects has to come from what was
        // stored.
        AppDelegate next{SectionRegistry{}};
        AppPreferences nextPreferences(&next);
        nextPreferences.showPreferences();
        QCOMPARE(nextPreferences.preferencesWindowController()->selectedPane()->identifier(),
                 QStringLiteral("PrefSecurity_SBVC"));
    }

    void backupPaneIsFourthAndRemembered()
    {
        Preferences prefs;
        PreferencesWindowController* window = prefs.open();
        // The cast checks the class of the pane itself, where the identifier alone could also come
        // from a replacement such as RecordingPane.
        QVERIFY(qobject_cast<Backup_SBVC*>(window->panes().at(3)));
        window->toolbar()->actions().at(3)->trigger();
        QCOMPARE(window->windowTitle(), QStringLiteral("Backup"));
        prefs.preferences->closePreferencesWindow();

        AppDelegate next{SectionRegistry{}};
        AppPreferences nextPreferences(&next);
        nextPreferences.showPreferences();
        QCOMPARE(nextPreferences.preferencesWindowController()->selectedPane()->identifier(),
                 QStringLiteral("Backup_SBVC"));
    }

    void panesAreToldWhenTheyComeAndGo()
    {
        Preferences prefs;
        RecordingPane* backup = nullptr;
        // Set before the window is first opened, because the panes are made with the window and
        // the window is then kept.
        prefs.preferences->setBackupPaneFactory([&] { return backup = new RecordingPane; });
        PreferencesWindowController* window = prefs.open();
        QVERIFY(backup && window->panes().last() == backup);
        // Being created is not an appearance: the window opens on the first pane, so the backup
        // pane has heard nothing yet.
        QVERIFY(backup->calls.isEmpty());

        window->selectPane(backup);
        // Selecting the pane that is already shown must send nothing. Together with the repeated
        // close below, six calls give two full rounds of four messages, eight in all.
        window->selectPane(backup);
        window->selectPane(window->panes().first());
        window->selectPane(backup);
        prefs.preferences->closePreferencesWindow();
        prefs.preferences->closePreferencesWindow();
        QCOMPARE(backup->calls,
                 QStringList({"willAppear", "didAppear/shown", "willDisappear", "didDisappear",
                              "willAppear", "didAppear/shown", "willDisappear", "didDisappear"}));
    }

    // The British row is there because QLocale counts en_GB as imperial in its UK form, not as
    // metric, and the weight is still expected in kilograms. A test for "not metric" would wrongly
    // give pounds.
    void generalPaneDefaultsWithoutSettings_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("weightUnit");
        QTest::newRow("metric") << "de_DE"
                                << "kg";
        QTest::newRow("imperial") << "en_US"
                                  << "lb";
        QTest::newRow("imperial UK") << "en_GB"
                                     << "kg";
    }
    void generalPaneDefaultsWithoutSettings()
    {
        QFETCH(QString, locale);
        QFETCH(QString, weightUnit);
        // Has to be in place before the pane is filled, since the default weight unit is derived
        // from the default locale.
        QLocale::setDefault(QLocale(locale));
        Preferences prefs;
        auto* general = prefs.show<PrefGeneric_SBVC>();
        // The default locale is process-wide, so it is set to the C locale as soon as the pane has
        // its texts and before a check can leave the function.
        QLocale::setDefault(QLocale::c());

        // Without settings the appearance and the language stand on their first segment, but the
        // start view on its second, so a missing start view must not be read as 0.
        QCOMPARE(general->appearanceSegment()->selectedSegment(), 0);
        QCOMPARE(general->languageSegment()->selectedSegment(), 0);
        QCOMPARE(general->startViewSegment()->selectedSegment(), 1);
        for (QCheckBox* box : {general->showWelcomePage(), general->checkForUpdatesCtl(),
                               general->setTrackValues(), general->companionExchange()})
            QVERIFY2(box->isChecked() && box->isVisible(), qPrintable(box->text()));
        // The usage and crash reports are off until the user allows them.
        QVERIFY(!general->usageReportsCtl()->isChecked() &&
                general->usageReportsCtl()->isVisible());
        QVERIFY(general->helpButton()->isVisible());
        general->helpButton()->click();
        QVERIFY(general->privacyPolicyPopover());
        QVERIFY(qobject_cast<PrivacyPolicyVC*>(general->privacyPolicyPopover()->contentWidget()));
        // A second click on the button closes the note again, so that it does not stay open over
        // the remaining checks.
        general->helpButton()->click();
        QCOMPARE(general->weightUnit()->text(), weightUnit);
        QVERIFY(!general->unitBasedPurchsePrice()->isChecked());
        for (const QLineEdit* field : general->customLabelFields())
            QVERIFY(field->text().isEmpty());
        // Shown only: nothing is written until the user types.
        QVERIFY(!prefs.model().weightUnit);
        // Filling in the default unit sets the field's text from code, and that must not count as
        // an edit.
        QVERIFY(!general->needsSaving());
    }

    void generalPaneShowsWhatIsStored()
    {
        Preferences prefs;
        prefs.model().customA = QStringLiteral("Shelf");
        // Set but null, unlike an optional without a value. Both have to show as an empty field.
        prefs.model().customC = QString();
        prefs.model().weightUnit = QStringLiteral("stone");
        prefs.model().unitPrice = true;
        // The three keys beginning with "hide" and "dont" hold the opposite of their box, so true
        // unticks it, while the last two hold the state of the box directly. With these values all
        // five boxes end up unticked.
        const QVariantMap stored = {
            {"SelectedAppearance", 1},  {"UserLanguageKey", 2},
            {"StartupForm", 0},         {"hideOnboarding", true},
            {"dontUseHockeyApp", true}, {"dontNotifyOnUpdate", true},
            {"setTrackValues", false},  {"companionExchangeEnabled", false}};
        // Written before the pane is first shown, since the window and its controls are only made
        // then.
        for (auto it = stored.begin(); it != stored.end(); ++it)
            UserDefaults::setValue(it.key(), it.value());
        auto* general = prefs.show<PrefGeneric_SBVC>();

        QCOMPARE(general->customLabelFields().at(0)->text(), QStringLiteral("Shelf"));
        QCOMPARE(general->customLabelFields().at(2)->text(), QString());
        QCOMPARE(general->weightUnit()->text(), QStringLiteral("stone"));
        QVERIFY(general->unitBasedPurchsePrice()->isChecked());
        QCOMPARE(general->appearanceSegment()->selectedSegment(), 1);
        QCOMPARE(general->languageSegment()->selectedSegment(), 2);
        QCOMPARE(general->startViewSegment()->selectedSegment(), 0);
        for (QCheckBox* box :
             {general->showWelcomePage(), general->checkForUpdatesCtl(), general->usageReportsCtl(),
              general->setTrackValues(), general->companionExchange()})
            QVERIFY2(!box->isChecked(), qPrintable(box->text()));
    }

    // The appearance shown is the one the pane has, whatever was stored.
    void storedAppearanceIsShownAsThePaneLooks_data()
    {
        // The segments are 0 for system, 1 for light and 2 for dark. A stored 1 or 2 gives way to
        // the palette in use, so 2 under a light palette shows 1, but a stored 0 stays 0 even
        // under a dark one.
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("darkPalette");
        QTest::addColumn<int>("shown");
        QTest::newRow("dark stored, light look") << 2 << false << 1;
        QTest::newRow("light stored, dark look") << 1 << true << 2;
        QTest::newRow("dark stored, dark look") << 2 << true << 2;
        QTest::newRow("system stored") << 0 << true << 0;
    }
    void storedAppearanceIsShownAsThePaneLooks()
    {
        QFETCH(int, stored);
        QFETCH(bool, darkPalette);
        QFETCH(int, shown);
        Preferences prefs;
        UserDefaults::setValue(QStringLiteral("SelectedAppearance"), stored);
        // Without this the palette stays as the system has it, and the first row counts on that
        // being a light one.
        if (darkPalette)
            QApplication::setPalette(Appearance::darkPalette());
        auto* general = prefs.show<PrefGeneric_SBVC>();
        QCOMPARE(general->appearanceSegment()->selectedSegment(), shown);
    }

    void typedLabelIsSavedOnceWhenThePaneGoes()
    {
        Preferences prefs;
        // Created after the inventory has been loaded, so only writes made from here on are
        // recorded.
        WriteSeam writes;
        PostCounter settingsChanged(NotificationNames::ApPSettingsChanged);
        auto* general = prefs.show<PrefGeneric_SBVC>();
        // Typing reaches the model at once. Only the write to disk waits until the pane goes,
        // which the check for no written paths below confirms.
        QTest::keyClicks(general->customLabelFields().at(1), QStringLiteral("Shelf"));
        QCOMPARE(prefs.model().customB, std::optional<QString>(QStringLiteral("Shelf")));
        // The field already holds the default unit, so it is selected first and the typing
        // replaces it instead of adding to it.
        general->weightUnit()->selectAll();
        QTest::keyClicks(general->weightUnit(), QStringLiteral("st"));
        QCOMPARE(prefs.model().weightUnit, std::optional<QString>(QStringLiteral("st")));
        QVERIFY(general->needsSaving());
        QVERIFY(writes.writtenPaths().isEmpty());

        // Leaving for another pane triggers the save. Two fields were edited, yet one write and
        // one notification are expected.
        prefs.show<PrefItems_SBVC>();
        QTRY_COMPARE(settingsChanged.count, 1);
        QCOMPARE(writes.writtenPaths(), QStringList{prefs.home.dataFile()});
        QVERIFY(!general->needsSaving());

        // Coming back and leaving again without typing must not save a second time, and neither
        // must closing the window.
        prefs.show<PrefGeneric_SBVC>();
        prefs.show<PrefItems_SBVC>();
        prefs.preferences->closePreferencesWindow();
        // The notification arrives through the event loop, so a surplus one gets its chance to
        // come in before the counts are compared.
        QCoreApplication::processEvents();
        QCOMPARE(writes.writtenPaths().size(), 1);
        QCOMPARE(settingsChanged.count, 1);
    }

    void clearedLabelIsStoredEmpty()
    {
        Preferences prefs;
        prefs.model().customD = QStringLiteral("Colour");
        auto* general = prefs.show<PrefGeneric_SBVC>();
        QLineEdit* field = general->customLabelFields().at(3);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // An optional holding an empty string is not equal to one without a value, so this tells a
        // label the user cleared from one that was never set.
        QCOMPARE(prefs.model().customD, std::optional<QString>(QString()));
    }

    void closingTheWindowSavesTypedLabelsAndAFailureIsShown()
    {
        Preferences prefs;
        WriteSeam writes;
        // Makes the write fail with this text, which then has to turn up in the dialog shown to
        // the user.
        writes.failWith(QStringLiteral("No space left on device"));
        PostCounter settingsChanged(NotificationNames::ApPSettingsChanged);
        auto* general = prefs.show<PrefGeneric_SBVC>();
        QTest::keyClicks(general->customLabelFields().at(0), QStringLiteral("Room"));
        prefs.preferences->closePreferencesWindow();
        // The change is announced even though the write failed, because the model already holds
        // the new label.
        QTRY_COMPARE(settingsChanged.count, 1);
        QCOMPARE(prefs.dialogs.requests().size(), 1);
        QCOMPARE(prefs.dialogs.requests().first().kind, Dialogs::Kind::Critical);
        QVERIFY(prefs.dialogs.requests().first().text.contains("No space left on device"));
        // The label stays for the next save.
        QCOMPARE(prefs.model().customA, std::optional<QString>(QStringLiteral("Room")));
    }

    // Escape in a field of the pane closes the window, as a close does: typed labels are saved.
    // Shift-Escape is no Escape.
    void escapeClosesTheWindow()
    {
        Preferences prefs;
        PostCounter settingsChanged(NotificationNames::ApPSettingsChanged);
        auto* general = prefs.show<PrefGeneric_SBVC>();
        PreferencesWindowController* window = prefs.preferences->preferencesWindowController();
        // Waits until the window is really on screen, so the keys go to a window that is shown and
        // the visibility checks mean something.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QLineEdit* label = general->customLabelFields().at(0);
        QTest::keyClicks(label, QStringLiteral("Room"));
        // Sent first, while the window is open: if the modifier were ignored, the window would
        // already be gone at the next check.
        QTest::keyClick(label, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(window->isVisible());
        QTest::keyClick(label, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        // The notification shows that closing by key ran the same save as the other ways of
        // closing.
        QTRY_COMPARE(settingsChanged.count, 1);
    }

    void withoutAnInventoryLabelsGoNowhere()
    {
        // No inventory is open here, so the pane has to cope with a null model both when it fills
        // its fields and when the user types.
        Preferences prefs(false);
        auto* general = prefs.show<PrefGeneric_SBVC>();
        // The default unit is shown all the same, as it does not depend on an inventory.
        QVERIFY(!general->weightUnit()->text().isEmpty());
        QTest::keyClicks(general->customLabelFields().at(0), QStringLiteral("x"));
        QVERIFY(!QNData::shared()->appData());

        // An inventory opened meanwhile is shown at the next appearance.
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        prefs.model().customA = QStringLiteral("Opened");
        // Going to another pane and back gives the general pane a new appearance, at which it
        // reads the model again.
        prefs.show<PrefItems_SBVC>();
        prefs.show<PrefGeneric_SBVC>();
        QCOMPARE(general->customLabelFields().at(0)->text(), QStringLiteral("Opened"));
    }

    // The two rows cover the two moments at which the fields can be refreshed: when the inventory
    // changes under a visible pane, and when a hidden pane comes back.
    void labelsFollowTheOpenInventory_data()
    {
        QTest::addColumn<bool>("whileShown");
        QTest::newRow("opened while the pane is shown") << true;
        QTest::newRow("shown at its next appearance") << false;
    }
    // A second inventory labels field B and never field A: once it is open, the pane shows its
    // labels and none of the first one's.
    void labelsFollowTheOpenInventory()
    {
        QFETCH(bool, whileShown);
        Preferences prefs;
        const QString second = QStringLiteral("second-inventory");
        prefs.model().customB = QStringLiteral("Colour");
        // Puts label B on disk, so that the copy made below carries it into the second inventory.
        QVERIFY(QNData::shared()->saveData(false).isNull());
        // QFile::copy creates no folders, so the target folder has to exist first.
        QVERIFY(QDir(prefs.home.documentsFolder()).mkdir(second));
        QVERIFY(QFile::copy(prefs.home.dataFile(), prefs.home.dataFile(second)));
        // Changed in memory only and after the copy. The first inventory now has A and no B, the
        // second B and no A, so a field left over from the first is noticed either way.
        prefs.model().customA = QStringLiteral("Shelf");
        prefs.model().customB.reset();
        auto* general = prefs.show<PrefGeneric_SBVC>();
        QCOMPARE(general->customLabelFields().at(0)->text(), QStringLiteral("Shelf"));

        if (!whileShown)
            prefs.show<PrefItems_SBVC>();
        FileModelStore* files = FileModelStore::shared();
        auto entry = std::make_shared<SBFileInfo>();
        // The ID is the name of the folder made above. Setting it as LastFile makes the next load
        // open that inventory.
        entry->ID = second;
        entry->Name = QStringLiteral("Keller");
        files->filesModel()->FileList.append(entry);
        files->filesModel()->LastFile = second;
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        // Delivers the news of the load to a pane that is still shown. In the other row the pane
        // is hidden and catches up when it is selected again.
        QCoreApplication::sendPostedEvents();
        if (!whileShown)
            prefs.show<PrefGeneric_SBVC>();

        QCOMPARE(general->customLabelFields().at(0)->text(), QString());
        QCOMPARE(general->customLabelFields().at(1)->text(), QStringLiteral("Colour"));
        // Refilling the fields must not mark the pane as edited, or leaving it would write the
        // second inventory for nothing.
        QVERIFY(!general->needsSaving());
    }

    void unitPriceIsSavedAtOnceAndScreensReload()
    {
        Preferences prefs;
        WriteSeam writes;
        RefetchCounter refetches;
        auto* general = prefs.show<PrefGeneric_SBVC>();
        // Unlike the labels, this box is saved by the click itself, with the pane still shown, and
        // each click also makes the screens fetch again.
        general->unitBasedPurchsePrice()->click();
        QVERIFY(prefs.model().unitPrice);
        QTRY_COMPARE(refetches.count, 1);
        QCOMPARE(writes.writtenPaths(), QStringList{prefs.home.dataFile()});
        general->unitBasedPurchsePrice()->click();
        QVERIFY(!prefs.model().unitPrice);
        QTRY_COMPARE(refetches.count, 2);
    }

    void appearanceChangesAtOnce()
    {
        Preferences prefs;
        PostCounter changed(NotificationNames::CustmAppearanceChanged);
        auto* general = prefs.show<PrefGeneric_SBVC>();
        // Taken before the first click, so the return to segment 0 can be compared with the look
        // the application started with.
        const QColor system = QApplication::palette().color(QPalette::Window);
        const QColor dark = Appearance::darkPalette().color(QPalette::Window);

        clickSegment(general->appearanceSegment(), 2);
        QCOMPARE(QApplication::palette().color(QPalette::Window), dark);
        QCOMPARE(UserDefaults::integerForKey(QStringLiteral("SelectedAppearance")), 2);
        QCOMPARE(changed.count, 1);
        // The segment is already chosen, so nothing is announced. The clicks 2, 2, 1, 0 therefore
        // give counts of 1, 1, 2 and 3.
        clickSegment(general->appearanceSegment(), 2);
        QCOMPARE(changed.count, 1);

        clickSegment(general->appearanceSegment(), 1);
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 QApplication::style()->standardPalette().color(QPalette::Window));
        clickSegment(general->appearanceSegment(), 0);
        QCOMPARE(QApplication::palette().color(QPalette::Window), system);
        QCOMPARE(UserDefaults::integerForKey(QStringLiteral("SelectedAppearance")), 0);
        QCOMPARE(changed.count, 3);
    }

    void languageIsKeptForTheNextStart()
    {
        Preferences prefs;
        auto* general = prefs.show<PrefGeneric_SBVC>();
        const QString languages = QStringLiteral("AppleLanguages");
        clickSegment(general->languageSegment(), 2);
        QCOMPARE(UserDefaults::stringListForKey(languages), QStringList{"de"});
        QCOMPARE(UserDefaults::integerForKey(QStringLiteral("UserLanguageKey")), 2);
        clickSegment(general->languageSegment(), 1);
        QCOMPARE(UserDefaults::stringListForKey(languages), QStringList{"en"});
        // Following the system means removing the language list, not storing an empty one, while
        // the chosen segment is still kept as 0.
        clickSegment(general->languageSegment(), 0);
        QVERIFY(!UserDefaults::contains(languages));
        QCOMPARE(UserDefaults::integerForKey(QStringLiteral("UserLanguageKey")), 0);
        // The segment already chosen changes nothing.
        UserDefaults::setValue(languages, QStringList{"fr"});
        clickSegment(general->languageSegment(), 0);
        QCOMPARE(UserDefaults::stringListForKey(languages), QStringList{"fr"});
    }

    void switchesWriteTheirSettings()
    {
        Preferences prefs;
        auto* general = prefs.show<PrefGeneric_SBVC>();
        clickSegment(general->startViewSegment(), 0);
        QCOMPARE(UserDefaults::integerForKey(QStringLiteral("StartupForm")), 0);
        clickSegment(general->startViewSegment(), 1);
        QCOMPARE(UserDefaults::integerForKey(QStringLiteral("StartupForm")), 1);

        // These boxes are phrased positively and their keys negatively, so the stored value is
        // always the opposite of the tick.
        const QList<std::pair<QCheckBox*, QString>> inverted = {
            {general->showWelcomePage(), "hideOnboarding"},
            {general->checkForUpdatesCtl(), "dontNotifyOnUpdate"},
            {general->usageReportsCtl(), "dontUseHockeyApp"}};
        for (const auto& [box, key] : inverted) {
            // Two clicks store both values and leave each box as it was found.
            for (int click = 0; click < 2; ++click) {
                box->click();
                // Asking for the key as well proves that a value was written, since a false could
                // otherwise come from a missing key.
                QVERIFY2(UserDefaults::contains(key) &&
                             UserDefaults::boolForKey(key) == !box->isChecked(),
                         qPrintable(key));
            }
        }
        general->setTrackValues()->click();
        // Compared as a QVariant because a missing key gives an invalid one, which is not equal to
        // a stored false.
        QCOMPARE(UserDefaults::value(QStringLiteral("setTrackValues")), QVariant(false));
        general->setTrackValues()->click();
        QVERIFY(UserDefaults::boolForKey(QStringLiteral("setTrackValues")));
    }

    void reportingBoxSwitchesTheReporterAtOnce()
    {
        Preferences prefs;
        auto* general = prefs.show<PrefGeneric_SBVC>();
        // The reporter is shared by the whole process, so it is put into a known state that
        // matches the unticked box.
        UsageReporter::shared().setServicesEnabled(false);
        general->usageReportsCtl()->click();
        QVERIFY(UsageReporter::shared().servicesEnabled());
        general->usageReportsCtl()->click();
        QVERIFY(!UsageReporter::shared().servicesEnabled());
    }

    void helpButtonOpensAndClosesThePrivacyNote()
    {
        Preferences prefs;
        int made = 0;
        // Counts how often the note's content is made. It is built anew for each opening, so two
        // openings give 2.
        prefs.preferences->setPrivacyPolicyFactory([&] {
            ++made;
            return new QLabel(QStringLiteral("What is sent"));
        });
        auto* general = prefs.show<PrefGeneric_SBVC>();
        QVERIFY(general->helpButton()->isEnabled());
        general->helpButton()->click();
        // A QPointer turns null when the popover is destroyed, which is how the test sees that
        // closing also deletes it. The deletion may come later from the event loop, hence the
        // waiting check below.
        QPointer<Popover> note = general->privacyPolicyPopover();
        QVERIFY(note && note->isShown());
        QCOMPARE(note->anchorWidget(), general->helpButton());
        QCOMPARE(note->behavior(), Popover::Transient);
        general->helpButton()->click();
        QTRY_VERIFY(!note);
        QVERIFY(!general->privacyPolicyPopover());
        general->helpButton()->click();
        QVERIFY(general->privacyPolicyPopover()->isShown());
        QCOMPARE(made, 2);
    }

    void inventoryItemsPaneStoresTheValueType()
    {
        Preferences prefs;
        UserDefaults::setValue(PrefItems_SBVC::valueTypeKey(), 2);
        RefetchCounter refetches;
        auto* items = prefs.show<PrefItems_SBVC>();
        QCOMPARE(items->valueTypeSeg()->selectedSegment(), 2);
        clickSegment(items->valueTypeSeg(), 2);
        // The value type was stored before the pane was made, so segment 2 is already chosen and
        // clicking it makes no screen fetch again.
        QCOMPARE(refetches.count, 0);
        clickSegment(items->valueTypeSeg(), 1);
        QCOMPARE(UserDefaults::integerForKey(PrefItems_SBVC::valueTypeKey()), 1);
        // Compared without waiting: the refetch has to have happened by the time the click
        // returns.
        QCOMPARE(refetches.count, 1);
    }

    void inventoryItemsPaneStartsWithThePurchasePrice()
    {
        Preferences prefs;
        auto* items = prefs.show<PrefItems_SBVC>();
        QCOMPARE(items->valueTypeSeg()->selectedSegment(), 0);
        // Showing the default must not store it, so the key stays absent until the user chooses.
        QVERIFY(!UserDefaults::contains(PrefItems_SBVC::valueTypeKey()));
    }

    void newValueSnapshotCommandAsksForOne()
    {
        Preferences prefs;
        PostCounter asked(NotificationNames::AddNewRecord);
        // The command only posts the request, and its notification has to be out when trigger()
        // returns.
        prefs.delegate.menus()->action(AppMenus::Command::AddNewRecord)->trigger();
        QCOMPARE(asked.count, 1);
    }
};

// The test class has Q_OBJECT inside a .cpp file, so the moc output is included after it. Without
// that include the program would not link.
QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
