/*
 * Drives an AppDelegate through its sections and checks which screen is current, how often screens
 * are made, which calls reach them and which sidebar buttons are on. Some tests run on a fake
 * registry whose screens record the calls made on them; others launch with standardSections() to
 * meet the application's own screens. In either case launch() comes before a section is switched,
 * and the switch then goes through the delegate, a sidebar press, a menu action or a posted
 * notification. The notification centre and QNData are process-wide, so a delegate and a temporary
 * inventory are built anew in each test.
 */
#include "ShellTesting.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppPreferences.h"
#include "app/MainWindow.h"
#include "app/PlaceholderScreen.h"
#include "app/PreferencesWindowController.h"
#include "app/Sidebar.h"
#include "app/WindowButton.h"
#include "dashboard/DashboardController2.h"
#include "dashboard/views/QNEntryViewController.h"
#include "lists/screens/PackingViewController.h"
#include "lists/screens/TagsViewController.h"
#include "places/CollectionsVC.h"
#include "places/RoomsVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "reports/ReportsViewController.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

// Makes Section known to Qt's meta-type system, which addColumn and QFETCH use to carry it in test
// data rows. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Section)

namespace {

// Null when the current view is of another class, so a test can use the result both as a check of
// what is shown and as typed access to it.
template <class Screen> Screen* shown(const AppDelegate& delegate)
{
    return dynamic_cast<Screen*>(delegate.currentView());
}

// Takes the route of any other sender in the program: the delegate is not called, only the
// notification is posted. The tests check the outcome right after the call, so they count on the
// shell having reacted by the time post() returns. An invalid QVariant stands for a jump without
// an item.
void jumpToItem(const QVariant& object)
{
    NotificationCenter::defaultCenter()->post(NotificationNames::JumpToItem, object);
}

} // namespace

class TestSections : public QObject {
    Q_OBJECT

    // A launched shell on the fake screens, with no settings: it opens on the items screen.
    struct Shell {
        // Members are built in this order and destroyed in reverse, so the delegate comes last and
        // goes first, while the inventory, the dialogs and the fake registry's owner still exist.
        TempInventory home;
        ScriptedDialogs dialogs;
        FakeSections sections;
        // Reads sections during construction, so sections has to be declared above it.
        AppDelegate delegate{sections.registry()};
        Shell() { launch(delegate); }
    };

private Q_SLOTS:
    void eachScreenIsMadeOnceAtItsFirstShowAndKept()
    {
        Shell shell;
        AppDelegate& delegate = shell.delegate;
        // The launch has already shown the items once, which accounts for the 1. Rooms has not
        // been asked for and stands at 0.
        QCOMPARE(shell.sections.made.value(Section::InventoryItems), 1);
        QCOMPARE(shell.sections.made.value(Section::Rooms), 0);
        // Asking for a screen does not make it: the answer is null until the section's first
        // showing.
        QVERIFY(!delegate.screen(Section::Rooms));

        delegate.showSection(Section::Rooms);
        QWidget* rooms = delegate.currentView();
        QCOMPARE(delegate.screen(Section::Rooms), rooms);
        // Goes away and comes back, so that the second showing of Rooms is a real switch and not a
        // repeat on the current section.
        delegate.showDashboardView();
        delegate.showSection(Section::Rooms);
        QCOMPARE(delegate.currentView(), rooms);
        QCOMPARE(delegate.currentContentViewController(), rooms);
        // Two showings, one making: the count would be 2 if the screen were built at each switch.
        QCOMPARE(shell.sections.made.value(Section::Rooms), 1);
        // A screen that is left is hidden, not deleted, so its pointer stays good and screen()
        // still returns it.
        QVERIFY(delegate.screen(Section::Dashboard));
        QVERIFY(!delegate.screen(Section::Dashboard)->isVisible());
        QVERIFY(rooms->isVisible());
    }

    void sectionsWithoutAScreenShowAPlaceholderNamingThem_data()
    {
        QTest::addColumn<Section>("section");
        QTest::addColumn<QString>("name");
        QTest::newRow("locations")
            << Section::PropertyLocations << QStringLiteral("Property Locations");
        QTest::newRow("album") << Section::Album << QStringLiteral("Photo & Document Album");
        // Reports gets a placeholder on the fake registry only; with standardSections() the same
        // section shows ReportsViewController, as a later test checks.
        QTest::newRow("reports") << Section::Reports << QStringLiteral("Reports");
    }
    void sectionsWithoutAScreenShowAPlaceholderNamingThem()
    {
        QFETCH(Section, section);
        QFETCH(QString, name);
        Shell shell;
        shell.delegate.showSection(section);
        auto* placeholder = shown<PlaceholderScreen>(shell.delegate);
        QVERIFY(placeholder);
        QCOMPARE(placeholder->sectionName(), name);
        // The placeholder takes the object name of the screen class it stands in for, read from
        // the section table, so looking a screen up by name works in both cases.
        QCOMPARE(placeholder->objectName(), QLatin1String(sectionInfo(section).screenClass));
    }

    // The application's own screens: the shell's modes are in place when their set-up reads
    // them at the first showing.
    void theRoomsAndCollectionsScreensAreSetUpInNameOrder_data()
    {
        QTest::addColumn<Section>("section");
        QTest::newRow("rooms") << Section::Rooms;
        QTest::newRow("collections") << Section::Collections;
    }
    void theRoomsAndCollectionsScreensAreSetUpInNameOrder()
    {
        QFETCH(Section, section);
        TempInventory home;
        ScriptedDialogs dialogs;
        // The application's own registry, so real screens are made over the temporary inventory.
        AppDelegate delegate(standardSections());
        launch(delegate);
        delegate.showSection(section);
        // The base class is enough for the sorting checks; the next check then tells the two
        // screens apart by their concrete class, so a mix-up of rooms and collections in the
        // registry is caught.
        auto* screen = dynamic_cast<PlaceListScreen*>(delegate.currentView());
        QVERIFY(screen);
        // Each cast is turned into a bool because the two pointer types have no common type for
        // the conditional operator.
        QVERIFY(section == Section::Rooms ? bool(dynamic_cast<RoomsVC*>(screen))
                                          : bool(dynamic_cast<CollectionsVC*>(screen)));
        QCOMPARE(screen->objectName(), QLatin1String(sectionInfo(section).screenClass));
        // Sorting and reordering by hand exclude each other here: name order is on, so reordering
        // has to be off.
        QVERIFY(screen->CanSort());
        QVERIFY(!screen->CanReorder());
        // isVisible() is true only when the button and all its parents are shown, so this also
        // needs the launched window to be up.
        QVERIFY(screen->findChild<QToolButton*>(QStringLiteral("sortOrderButton"))->isVisible());
        QVERIFY(!shown<PlaceholderScreen>(delegate));
    }

    // The tags screen sorts by name on its own; the shell sets nothing on it.
    void theTagsSectionShowsTheTagsScreen()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(standardSections());
        launch(delegate);
        delegate.showSection(Section::Tags);
        // The cast fails for a placeholder too, so a section missing from the registry already
        // stops the test at the check that follows.
        auto* screen = dynamic_cast<TagsViewController*>(delegate.currentView());
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), QLatin1String("TagsViewController"));
        QVERIFY(screen->CanSort());
        QVERIFY(!shown<PlaceholderScreen>(delegate));
    }

    void thePackingListSectionShowsThePackingListsScreen()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(standardSections());
        launch(delegate);
        delegate.showSection(Section::PackingList);
        auto* screen = dynamic_cast<PackingViewController*>(delegate.currentView());
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), QLatin1String("PackingViewController"));
        QVERIFY(screen->CanSort());
        QVERIFY(!shown<PlaceholderScreen>(delegate));
    }

    void theReportsSectionShowsTheReportScreenMadeOnce()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(standardSections());
        launch(delegate);
        delegate.showSection(Section::Reports);
        auto* reports = shown<ReportsViewController>(delegate);
        QVERIFY(reports);
        QVERIFY(!shown<PlaceholderScreen>(delegate));
        QCOMPARE(reports->objectName(), QStringLiteral("ReportsViewController"));
        QVERIFY(reports->isVisible());
        // Rooms comes in between so that the return to Reports is a real switch; the same pointer
        // afterwards shows that the first screen was reused.
        delegate.showSection(Section::Rooms);
        delegate.showSection(Section::Reports);
        QCOMPARE(delegate.currentView(), reports);
        QCOMPARE(delegate.screen(Section::Reports), reports);
    }

    // "New Value Snapshot..." before the dashboard was ever shown, from the items: the dashboard
    // is made and shown as the sidebar's current section, and its editor opens at its add
    // button; leaving the dashboard closes preferences.
    void theSnapshotCommandShowsTheDashboardWithItsEditor()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(standardSections());
        auto* preferences = new AppPreferences(&delegate);
        launch(delegate);
        // The item goes in before the dashboard is made, so the first showing finds an inventory
        // that is not empty.
        QNData::shared()->appData()->assetscat->append(std::make_shared<SB_InventoryItem>());
        QVERIFY(!delegate.screen(Section::Dashboard));
        delegate.showSection(Section::InventoryItems);
        // Switched on by hand, so that finding it off at the end proves the command changed it,
        // whatever showSection() itself does to the buttons.
        delegate.window()->sidebar()->button(Section::InventoryItems)->setChecked(true);
        // Triggers the menu's action as a user would. The checks that follow do not wait, so the
        // dashboard and its editor have to be up when trigger() returns.
        delegate.menus()->action(AppMenus::Command::AddNewRecord)->trigger();
        auto* dashboard = shown<DashboardController2>(delegate);
        QVERIFY(dashboard);
        // The sidebar names the section shown.
        QVERIFY(delegate.window()->sidebar()->button(Section::Dashboard)->isChecked());
        QVERIFY(!delegate.window()->sidebar()->button(Section::InventoryItems)->isChecked());
        // The pointer is tested first because the dashboard may have no popover at all, in which
        // case isShown() must not be called.
        QVERIFY(dashboard->qnEntryPopover() && dashboard->qnEntryPopover()->isShown());
        QVERIFY(dashboard->qnEntryPopover()->findChild<QNEntryViewController*>());
        preferences->showPreferences();
        QVERIFY(preferences->preferencesWindowController()->isVisible());
        delegate.showSection(Section::Rooms);
        QVERIFY(!preferences->preferencesWindowController()->isVisible());
    }

    // A sidebar press leaves the dashboard, and its snapshot editor closes with it: at once
    // when untouched; with typing it asks first. Keep Editing stays on the dashboard with the
    // typing, Discard goes on to the section pressed.
    void aSectionSwitchClosesTheSnapshotEditorAskingFirst()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(standardSections());
        launch(delegate);
        QNData::shared()->appData()->assetscat->append(std::make_shared<SB_InventoryItem>());
        Sidebar* sidebar = delegate.window()->sidebar();
        QTest::mouseClick(sidebar->button(Section::Dashboard), Qt::LeftButton);
        auto* dashboard = shown<DashboardController2>(delegate);
        QVERIFY(dashboard);
        // Hands back a QPointer because closing may delete the popover: the pointer then turns
        // null instead of dangling. That is why later checks accept either a null pointer or one
        // that is no longer shown.
        const auto openEditor = [dashboard] {
            QTest::mouseClick(dashboard->findChild<QWidget*>("addButton"), Qt::LeftButton);
            return QPointer<Popover>(dashboard->qnEntryPopover());
        };
        QPointer<Popover> untouched = openEditor();
        QVERIFY(untouched && untouched->isShown());
        QTest::mouseClick(sidebar->button(Section::Rooms), Qt::LeftButton);
        QVERIFY(shown<RoomsVC>(delegate));
        QVERIFY(!untouched || !untouched->isShown());
        // Nothing was typed, so the switch went through without a question.
        QVERIFY(dialogs.requests().isEmpty());

        // The dashboard screen is kept between showings, so the pointer held by openEditor is
        // still the one on view.
        QTest::mouseClick(sidebar->button(Section::Dashboard), Qt::LeftButton);
        QPointer<Popover> typed = openEditor();
        QVERIFY(typed && typed->isShown());
        auto* note = typed->findChild<QLineEdit*>("noteLabel");
        QTest::keyClicks(note, "Typed");
        // The answer is laid ready before the press, because it is the press that brings the
        // question up. Cancel is the Keep Editing choice.
        dialogs.answerButton(QMessageBox::Cancel);
        QTest::mouseClick(sidebar->button(Section::Rooms), Qt::LeftButton);
        // Retried, since the question need not be up yet when the click returns.
        QTRY_COMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().text, QString("Discard your changes?"));
        // The expected outcome is that nothing changes. A retrying check would pass before the
        // answer had arrived, so a fixed wait is used here.
        QTest::qWait(20); // the answer comes
        QVERIFY(shown<DashboardController2>(delegate));
        QVERIFY(typed && typed->isShown());
        QCOMPARE(note->text(), QString("Typed"));
        // The press was on Rooms, yet the switch was refused, so the sidebar has to name the
        // dashboard again.
        QVERIFY(sidebar->button(Section::Dashboard)->isChecked());
        QVERIFY(!sidebar->button(Section::Rooms)->isChecked());

        dialogs.answerButton(QMessageBox::Discard);
        QTest::mouseClick(sidebar->button(Section::Rooms), Qt::LeftButton);
        // The switch follows the answer, not the click, so it is waited for.
        QTRY_VERIFY(shown<RoomsVC>(delegate));
        QVERIFY(!typed || !typed->isShown());
        QVERIFY(sidebar->button(Section::Rooms)->isChecked());
        QVERIFY(!sidebar->button(Section::Dashboard)->isChecked());
    }

    void listScreensAreSortedByNameWithoutReordering_data()
    {
        QTest::addColumn<Section>("section");
        QTest::newRow("rooms") << Section::Rooms;
        QTest::newRow("collections") << Section::Collections;
        QTest::newRow("contacts") << Section::Contacts;
    }
    void listScreensAreSortedByNameWithoutReordering()
    {
        QFETCH(Section, section);
        Shell shell;
        shell.delegate.showSection(section);
        // Leaves and returns, giving the list two showings in which its set-up could run.
        shell.delegate.showDashboardView();
        shell.delegate.showSection(section);
        auto* list = dynamic_cast<FakeListScreen*>(shell.delegate.screen(section));
        // One pair of calls after two showings: the set-up is done once. The entries read as
        // sorting on, then reordering off.
        QCOMPARE(list->calls, (QStringList{"sort:1", "reorder:0"}));
    }

    void itemFiltersAreClearedAtEveryReturnFromAnotherSection()
    {
        Shell shell;
        AppDelegate& delegate = shell.delegate;
        auto* items = shown<FakeItemsScreen>(delegate);
        QVERIFY(items);
        // The launch shows the items for the first time, and that showing clears the filters once.
        QCOMPARE(items->calls, QStringList{"clear"});

        // The items are already current, so this is no return from another section and the filters
        // are left alone.
        delegate.showCategoryView();
        QCOMPARE(items->calls, QStringList{"clear"});
        delegate.showSection(Section::Tags);
        // Coming from Tags it is a return, which adds the second clear.
        delegate.showCategoryView();
        QCOMPARE(items->calls, (QStringList{"clear", "clear"}));
    }

    void pressingTheCurrentSectionsButtonKeepsItsScreen()
    {
        Shell shell;
        AppDelegate& delegate = shell.delegate;
        Sidebar* sidebar = delegate.window()->sidebar();
        QTest::mouseClick(sidebar->button(Section::Tags), Qt::LeftButton);
        QWidget* tags = delegate.currentView();
        // buttonsOn() lists the numbers of the buttons that are on: 4 for Tags here, 2 for the
        // items below.
        QCOMPARE(buttonsOn(delegate), QList<int>{4});

        // Leaves the sidebar out of step with the view. The press on Tags has to bring it back to
        // 4 alone, although the section does not change and its screen stays.
        sidebar->button(Section::Reports)->setChecked(true);
        QTest::mouseClick(sidebar->button(Section::Tags), Qt::LeftButton);
        QCOMPARE(delegate.currentView(), tags);
        QCOMPARE(buttonsOn(delegate), QList<int>{4});

        QTest::mouseClick(sidebar->button(Section::InventoryItems), Qt::LeftButton);
        QCOMPARE(buttonsOn(delegate), QList<int>{2});
    }

    void jumpToItemFromAnotherSectionClearsFiltersThenSelects()
    {
        Shell shell;
        AppDelegate& delegate = shell.delegate;
        QTest::mouseClick(delegate.window()->sidebar()->button(Section::Dashboard), Qt::LeftButton);
        // Fetched through screen(), since the dashboard is current and shown() would give null.
        auto* items = dynamic_cast<FakeItemsScreen*>(delegate.screen(Section::InventoryItems));
        // Drops the clear recorded at launch, so that what follows comes from the jump alone.
        items->calls.clear();

        jumpToItem(QStringLiteral("ITEM-7"));
        QCOMPARE(delegate.currentView(), items);
        // The order counts: the filters are cleared by the switch before the item is selected.
        QCOMPARE(items->calls, (QStringList{"clear", "select:ITEM-7"}));
        QCOMPARE(buttonsOn(delegate), QList<int>{2});
    }

    void jumpToItemWhileItemsAreShownOnlySetsTheButtons()
    {
        Shell shell;
        AppDelegate& delegate = shell.delegate;
        auto* items = shown<FakeItemsScreen>(delegate);
        items->calls.clear();
        // With every button off first, the 2 found below can only have been set by the jump.
        delegate.clearAllSidebarButtons();

        jumpToItem(QStringLiteral("ITEM-7"));
        // No switch takes place, so there is neither a clear nor a select.
        QVERIFY(items->calls.isEmpty());
        QCOMPARE(buttonsOn(delegate), QList<int>{2});
    }

    void jumpWithoutAnItemShowsTheItemsAsTheCurrentSection()
    {
        Shell shell;
        AppDelegate& delegate = shell.delegate;
        QTest::mouseClick(delegate.window()->sidebar()->button(Section::Album), Qt::LeftButton);
        auto* items = dynamic_cast<FakeItemsScreen*>(delegate.screen(Section::InventoryItems));
        items->calls.clear();

        jumpToItem(QVariant());
        QCOMPARE(delegate.currentView(), items);
        // The switch clears the filters as usual, but without an item no select follows.
        QCOMPARE(items->calls, QStringList{"clear"});
        QCOMPARE(buttonsOn(delegate), QList<int>{2});
    }

    void chartIsPlacedBeforeAndRefreshedAfterEachSwitchToIt()
    {
        Shell shell;
        AppDelegate& delegate = shell.delegate;
        delegate.showSection(Section::Charts);
        auto* chart = shown<FakeChartScreen>(delegate);
        QVERIFY(chart);
        // The top position is set first, and the refresh comes when the chart is already on view.
        QCOMPARE(chart->calls, (QStringList{"top:70", "refresh/shown"}));

        // Charts is current, so showing it again adds no calls and the two entries stay as they
        // were.
        delegate.showSection(Section::Charts);
        QCOMPARE(chart->calls.size(), 2);
        // Away and back is a new switch, so the whole pair is repeated and the list grows from two
        // entries to four.
        delegate.showSection(Section::ValueDistribution);
        delegate.showSection(Section::Charts);
        QCOMPARE(chart->calls, (QStringList{"top:70", "refresh/shown", "top:70", "refresh/shown"}));
    }

    void shownScreenStaysBesideTheSidebarWhenTheWindowIsResized()
    {
        Shell shell;
        AppDelegate& delegate = shell.delegate;
        delegate.showSection(Section::PackingList);
        QWidget* mainView = delegate.window()->mainView();
        for (const QSize size : {QSize(1000, 700), QSize(1400, 900)}) {
            delegate.window()->resize(size);
            // Lets the resize and the layouts take effect before the frame is measured.
            QApplication::processEvents();
            // The view's place is taken in the main view's coordinates, whatever widgets lie
            // between the two.
            const QRect frame(delegate.currentView()->mapTo(mainView, QPoint(0, 0)),
                              delegate.currentView()->size());
            QCOMPARE(frame.left(), Sidebar::Width);
            // QRect's right and bottom are the last pixel inside: in a main view 1000 wide the
            // right edge is 999.
            QCOMPARE(frame.right(), mainView->width() - 1);
            QCOMPARE(frame.top(), 0);
            QCOMPARE(frame.bottom(), mainView->height() - 1);
        }
    }

    void sidebarButtonsCarryTheirSectionsImagesAndToolTips()
    {
        Shell shell;
        for (const SectionInfo& info : allSections()) {
            const WindowButton* button = shell.delegate.window()->sidebar()->button(info.section);
            const QString stem = QLatin1String(info.imageStem);
            QCOMPARE(button->objectName(), QStringLiteral("sideBarBtn_%1").arg(info.number()));
            QCOMPARE(button->toolTip(), QLatin1String(info.toolTip));
            QVERIFY(button->isCheckable());
            QCOMPARE(button->imageName(WindowButton::State::Normal), stem + "N");
            QCOMPARE(button->imageName(WindowButton::State::Hover), stem + "H");
            QCOMPARE(button->imageName(WindowButton::State::Pressed), stem + "S");
            // An inactive window uses the normal image; there is no fourth file for it.
            QCOMPARE(button->imageName(WindowButton::State::Inactive), stem + "N");
            // The names above could match with no picture behind them, so each of the three is
            // also looked up. A failure prints the stem.
            for (const char state : {'N', 'H', 'S'})
                QVERIFY2(NamedImages::exists(stem + QLatin1Char(state)), qPrintable(stem));
        }
    }
};

// Provides main() with a QApplication and runs the private slots. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSections)
#include "tst_sections.moc"
