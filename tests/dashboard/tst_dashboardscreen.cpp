/*
 * Drives the real dashboard screen against a small seeded inventory and checks what it displays,
 * stores and opens. A fixture fills the store and registers a fake shell, and the controller is
 * built later, in show(), so a test can alter records, saved settings or the lock in between and
 * have the screen start from them. Most tests then press buttons, post notifications or call
 * handlers, and read the result back from widgets, from the store's snapshot list or from the
 * counters in the shell. Row 0 stands for March 2024 and row 1 for February 2024 throughout,
 * unless a test removes or adds a snapshot.
 */
#include "support/RefetchCounter.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/EnglishPlurals.h"
#include "support/ui/ScriptedDialogs.h"

#include "dashboard/DashboardController2.h"
#include "dashboard/DashboardWelcomeView.h"
#include "dashboard/NoCategoriesWarningViewController.h"
#include "dashboard/views/QNEntryViewController.h"
#include "platform/ApplicationDelegate.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/AskDeleteContentViewController.h"
#include "ui/common/AutosaveSplitter.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Counts what the screen asks of the shell.
class FakeShell : public ApplicationDelegate {
public:
    // Registers itself as the shared delegate, so code that looks up the shell reaches these
    // counters. The destructor clears the pointer again, which keeps a later lookup from reaching
    // a destroyed object.
    FakeShell() { ApplicationDelegate::setShared(this); }
    ~FakeShell() override { ApplicationDelegate::setShared(nullptr); }
    void enableManuItems() override { ++enabled; }
    void closePreferencesWindow() override { ++closed; }
    void fileLog(const QString&) override {}
    bool isLocked() const override { return locked; }
    // Set before show() when a test needs the application locked; isLocked() reads it at the time
    // of the call.
    bool locked = false;
    int enabled = 0;
    int closed = 0;
};

// An inventory of two items (Piano 4,000, Sofa 900) and snapshots of March and February 2024,
// the newest first; and the screen.
struct Screen {
    // Members are destroyed in reverse order: the controller goes first, while the shell, the
    // store and the temporary inventory it was built on still exist. Keep the controller last when
    // adding members.
    TempInventory home;
    StoreFixture store;
    FakeShell shell;
    // Null until show() is called, so the helpers below that go through it need show() first.
    // stored() reads the store instead and works without a screen.
    std::unique_ptr<DashboardController2> screen;

    // With withItems false the snapshots are still made, with values for I1 and I2 that no
    // inventory item backs. An inventory with neither needs the snapshot list cleared as well.
    Screen(bool withItems = true)
    {
        // Fixes the number and month formats the tests compare as text, such as "$1,100" and
        // "MAR", whatever the locale of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Without an animation, opening and closing a popover adds no animation time to the
        // checks.
        Popover::setAnimationDuration(0);
        if (withItems) {
            // The first element spells out std::tuple because the list's element type is deduced
            // from it; the braces of the second are then converted to that type.
            for (auto [id, name, price] : {std::tuple("I1", "Piano", 4000), {"I2", "Sofa", 900}}) {
                auto item = store.item(QLatin1String(id), QLatin1String(name));
                item->purchasePrice = price;
                item->trackValues = true;
            }
        }
        store.snapshot(2024, 3, {{"I1", 3500}, {"I2", 800}});
        store.snapshot(2024, 2, {{"I1", 3600}, {"I2", 850}});
        // The first record is March, so February stays without a note and serves as the case with
        // an empty comment.
        store.model().qnLogArray->first()->note = QStringLiteral("After the move");
    }
    // Builds a fresh controller at a fixed width of 1200 and the given height. Whatever the screen
    // is to find when it starts has to be in place before this call.
    DashboardController2& show(int height = 800)
    {
        screen = std::make_unique<DashboardController2>();
        screen->resize(1200, height);
        screen->show();
        return *screen;
    }
    // Asks the table's own delegate for the cell, so tests see the fields as they would be
    // painted. The cast holds only while the table uses a RecordCellDelegate for QNCellView, and
    // the row has to exist. The result is a copy.
    QNCellView cell(int row) const
    {
        auto* table = screen->tableView();
        auto* cells = static_cast<RecordCellDelegate<QNCellView>*>(table->itemDelegate());
        return *cells->cellFor(table->model()->index(row, 0));
    }
    // Replaces the selection with the whole row through the selection model, without a mouse
    // event. The current index is left as it was.
    void select(int row) const
    {
        auto* table = screen->tableView();
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect |
                                            QItemSelectionModel::Rows);
    }
    // Lists the stored snapshots as plain (year, month) pairs in store order. Being values, a list
    // taken earlier does not change with the model, so it can be compared after a deletion. Year
    // and month are dereferenced and cast to int, so both must be present and in range.
    QList<std::pair<int, int>> stored() const
    {
        QList<std::pair<int, int>> out;
        for (const auto& log : std::as_const(*store.model().qnLogArray))
            out.append({int(*log->year), int(*log->month)});
        return out;
    }
    // Gives the editor only while its popover is on screen, and null when there is no popover or
    // it is closed. Tests therefore poll for null to wait until the editor has closed.
    QNEntryViewController* editor() const
    {
        Popover* popover = screen->qnEntryPopover();
        return popover && popover->isShown() ? popover->findChild<QNEntryViewController*>()
                                             : nullptr;
    }
    // Presses OK on the confirmation directly, then runs the event loop until no progress display
    // is left under the screen, so callers can look at the finished deletion. The delete button
    // must have been clicked before. If the wait times out, the failure is recorded and this
    // helper returns, but the calling test continues.
    void confirmDelete() const
    {
        screen->askDelete()->okButtonClick();
        QTRY_VERIFY(!screen->findChild<ProgressHud*>());
    }
};

using Months = QList<std::pair<int, int>>;

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one named like it. Tests build their own fixture, so records changed in one do not carry over;
// user defaults are the state to reset by hand.
class TestDashboardScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected texts contain counted nouns such as "3 items", which rest on the English plural
    // forms being installed before any screen is built.
    void initTestCase() { QVERIFY(EnglishPlurals::install()); }
    // Runs before each test and each data row, so the welcome setting starts out absent, even if
    // the previous test stored it.
    void init() { UserDefaults::removeObjectForKey(DashboardWelcomeView::showStartFormKey); }
    // Removes the key once more, so the last test leaves no setting behind.
    void cleanupTestCase() { init(); }

    void theSummaryShowsTheTotalWithTheAmountAloneStyled()
    {
        Screen screen;
        // With no snapshot left the total comes from the purchase prices: 4,000 + 900 - 6,000 =
        // -1,100, shown in parentheses as a negative amount.
        screen.store.model().qnLogArray->clear();
        screen.store.item("I3")->purchasePrice = -6000;
        screen.show();
        // The label holds rich text. Parsing it into a document allows the plain text and the
        // formatting to be checked apart, without depending on the exact markup.
        QTextDocument document;
        document.setHtml(screen.screen->CurrentInventoryValue()->text());
        QCOMPARE(document.toPlainText(), QString("($1,100) (for 3 items)"));
        const QTextBlock block = document.firstBlock();
        QVERIFY(block.blockFormat().alignment().testFlag(Qt::AlignHCenter));
        QString styled;
        // Bold marks the amount. Its fragments are joined, since a document may split a run of
        // text, and the result must be the amount alone; the item count must not carry the
        // amount's colour.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const bool amount = format.fontWeight() == QFont::Bold;
            if (amount) {
                styled += it.fragment().text();
                QCOMPARE(format.fontPointSize(), 27.0);
                QCOMPARE(format.foreground().color(), QColor(0xFF, 0xAA, 0x00));
            } else {
                QVERIFY(format.foreground().color() != QColor(0xFF, 0xAA, 0x00));
            }
        }
        QCOMPARE(styled, QString("($1,100)"));
    }

    void anEmptyInventoryShowsZero()
    {
        Screen screen(false);
        // Leaving out the items is not enough, as the fixture's snapshots would still supply a
        // total.
        screen.store.model().qnLogArray->clear();
        screen.show();
        QTextDocument document;
        document.setHtml(screen.screen->CurrentInventoryValue()->text());
        QCOMPARE(document.toPlainText(), QString("$0 (for 0 items)"));
    }

    void theSplitDefaultsApplyWithoutSavedFrames_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("position");
        // A third of 600 is 200, below the minimum of 234, so 234 applies. A third of 900 is 300,
        // which is used as it is.
        QTest::newRow("a third less than 234") << 600 << 234;
        QTest::newRow("a third") << 900 << 300;
    }
    void theSplitDefaultsApplyWithoutSavedFrames()
    {
        QFETCH(int, height);
        QFETCH(int, position);
        Screen screen;
        screen.show(height);
        // Polls, because the sizes may settle only once the event loop has run after show(). The
        // other two splits are then compared directly.
        QTRY_COMPARE(screen.screen->hSplit()->sizes().first(), position);
        QCOMPARE(screen.screen->vSplit()->sizes().first(), 350);
        QCOMPARE(screen.screen->itemSplit()->sizes().first(),
                 DashboardController2::itemSplitPosition);
    }

    void savedFramesAreLeftAlone()
    {
        Screen screen;
        // The frames must be stored before show() builds the splitters. An entry reads x, y,
        // width, height: the first pane of the horizontal split is 150 high, and that of the
        // vertical split is 500 wide. Both differ from the defaults of 300 and 350 that would
        // apply at this height.
        UserDefaults::setValue(AutosaveSplitter::autosaveKey("dash_hsplit_as"),
                               QStringList{"0, 0, 1200, 150, NO", "0, 151, 1200, 500, NO"});
        UserDefaults::setValue(AutosaveSplitter::autosaveKey("dash_vsplit_as"),
                               QStringList{"0, 0, 500, 150, NO", "501, 0, 699, 150, NO"});
        screen.show(900);
        QTRY_COMPARE(screen.screen->hSplit()->sizes().first(), 150);
        QCOMPARE(screen.screen->vSplit()->sizes().first(), 500);
        // Later screens would otherwise open with these frames instead of the defaults.
        UserDefaults::removeObjectForKey(AutosaveSplitter::autosaveKey("dash_hsplit_as"));
        UserDefaults::removeObjectForKey(AutosaveSplitter::autosaveKey("dash_vsplit_as"));
    }

    void allFiveBarsFollowTheAppearance()
    {
        Screen screen;
        screen.show();
        // Simulates a dark appearance through the palette alone: a dark window colour with light
        // text. The bars have to pick this up while the screen is showing.
        QPalette dark = screen.screen->palette();
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, Qt::white);
        screen.screen->setPalette(dark);
        QList<CommandBarView*> bars{screen.screen->valueBar()};
        for (int tab = 0; tab < DashboardController2::ListTabCount; ++tab)
            bars << screen.screen->listBar(DashboardController2::ListTab(tab));
        for (CommandBarView* bar : bars) {
            QCOMPARE(bar->noiseOpacity(), 0.3);
            QCOMPARE(bar->background(), screen.screen->valueBar()->background());
        }
        // A default palette takes the screen back to the application's colours, so the bars must
        // return to the light value and not keep the dark one.
        screen.screen->setPalette(QPalette());
        for (CommandBarView* bar : bars)
            QCOMPARE(bar->noiseOpacity(), 0.03);
    }

    void aSnapshotRowShowsNetValueMonthYearAndNote()
    {
        Screen screen;
        auto& march = *screen.store.model().qnLogArray->first();
        // The net value is 1,500 - 2,000 = -500. The values are set before show(), and the row
        // must show the negative amount in parentheses.
        march.assets = 1500;
        march.liabilities = 2000;
        screen.show();
        const QNCellView cell = screen.cell(0);
        QCOMPARE(cell.qnField.text, QString("($500)"));
        QCOMPARE(cell.monthField.text, QString("MAR"));
        QCOMPARE(cell.yearField.text, QString("2024"));
        QCOMPARE(cell.commentField.text, QString("After the move"));
        QCOMPARE(cell.commentField.toolTip, QString("After the move"));
        // February has no note, so it must not get a tooltip either.
        QVERIFY(screen.cell(1).commentField.toolTip.isEmpty());
        QCOMPARE(screen.screen->tableView()->verticalHeader()->defaultSectionSize(), 60);
        QVERIFY(!screen.screen->editButton()->isEnabled());
        QVERIFY(!screen.screen->deleteButton()->isEnabled());
        screen.select(1);
        QVERIFY(screen.screen->editButton()->isEnabled());
        QVERIFY(screen.screen->deleteButton()->isEnabled());
        // Clearing the selection has to disable the buttons again, not just selecting a row enable
        // them.
        screen.screen->tableView()->clearSelection();
        QVERIFY(!screen.screen->editButton()->isEnabled());
    }

    // A net value of a trillion is shown whole: the value column widens for it, in every row.
    void aLargeNetValueFitsItsColumn()
    {
        Screen screen;
        auto& march = *screen.store.model().qnLogArray->first();
        march.assets = 1e12;
        march.liabilities = 0;
        screen.show();
        QTableView* table = screen.screen->tableView();
        // The measuring font is the table's, at 16 pixels and bold, so the text width below is
        // that of the amount as this test expects it to be drawn.
        QFont font = table->font();
        font.setPixelSize(16);
        font.setBold(true);
        // Finds the amount's rectangle by the address of the field, so the layout has to come from
        // the very cell object passed in; a copy would have another address. It gives an empty
        // rectangle if the field is not laid out.
        const auto amountRect = [&](int row, const QNCellView& cell) {
            const CellPainter::Layout places =
                cell.layout(table->visualRect(table->model()->index(row, 0)));
            for (const CellPainter::Place& place : places)
                if (place.text == &cell.qnField)
                    return place.rect;
            return QRect();
        };
        const QNCellView first = screen.cell(0);
        QCOMPARE(first.qnField.text, QString("$1,000,000,000,000"));
        const QRect wide = amountRect(0, first);
        QVERIFY(wide.width() >= QFontMetrics(font).horizontalAdvance(first.qnField.text));
        // The wider column must still begin more than 100 pixels into the row, leaving room at the
        // left for the other fields.
        QVERIFY(wide.left() > table->visualRect(table->model()->index(0, 0)).left() + 100);
        // The second row has a far shorter amount but must get the same width, so the columns stay
        // aligned.
        QCOMPARE(amountRect(1, screen.cell(1)).width(), wide.width());
    }

    // A month and year no date has read as absent ones, and the editor opens without either.
    void aSnapshotOutOfRangeShowsAsUndatedAndOpensUnchosen()
    {
        Screen screen;
        auto& march = *screen.store.model().qnLogArray->first();
        // 1e300 fits no int, so the screen has to test the range before converting. February has
        // its year and month removed, and the two rows must then show the same month text.
        march.year = 1e300;
        march.month = 1e300;
        auto& february = *screen.store.model().qnLogArray->at(1);
        february.year.reset();
        february.month.reset();
        screen.show();
        QCOMPARE(screen.cell(0).monthField.text, screen.cell(1).monthField.text);
        screen.select(0);
        screen.screen->editButton()->click();
        QNEntryViewController* editor = screen.editor();
        QVERIFY(editor);
        QVERIFY(!editor->selectedYear());
        QVERIFY(!editor->selectedMonth());
    }

    void theSnapshotModelIsSound()
    {
        Screen screen;
        screen.show();
        // The tester listens to the model's signals and reports broken rules as test failures. It
        // has to exist before the rows change, so that the refresh from two to three snapshots is
        // watched too.
        QAbstractItemModelTester tester(screen.screen->tableView()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        screen.store.snapshot(2023, 12, {});
        screen.screen->qnDataReFetchedHandler();
        QCOMPARE(screen.screen->tableView()->model()->rowCount(), 3);
    }

    void theMenuNeedsASnapshotUnderIt()
    {
        Screen screen;
        screen.show();
        QMenu* menu = screen.screen->valueContextMenu();
        // Emits the table's signal directly instead of sending a mouse event. The point (5, 5)
        // lies in the first row.
        screen.screen->tableView()->customContextMenuRequested(QPoint(5, 5));
        for (QAction* entry : menu->actions())
            QVERIFY(entry->isEnabled());
        menu->hide();
        // Two rows of 60 pixels end at 120, so y = 400 is below the last one and the entries must
        // be disabled. This also shows that the state is worked out anew at each opening.
        screen.screen->tableView()->customContextMenuRequested(QPoint(5, 400));
        for (QAction* entry : menu->actions())
            QVERIFY(!entry->isEnabled());
        menu->hide();
    }

    void addSeedsTheEditorAndAddAgainClosesIt()
    {
        Screen screen;
        screen.show();
        screen.screen->addButton()->click();
        QNEntryViewController* editor = screen.editor();
        QVERIFY(editor);
        // Until it is saved, a new entry must not be in the store: the editor has either no record
        // or one outside the list.
        QVERIFY(!editor->qnLogRecord() ||
                !screen.store.model().qnLogArray->contains(editor->qnLogRecord()));
        const QDate today = QDate::currentDate();
        QCOMPARE(editor->selectedYear().value_or(0), today.year());
        QCOMPARE(editor->selectedMonth().value_or(0), today.month());
        QCOMPARE(editor->assetRecords().size(), 2);
        // The seed is the newest snapshot's value for the first item, March's 3,500, and not its
        // purchase price of 4,000.
        QCOMPARE(editor->assetRecords().first().categoryValue, 3500.0);
        // The same button works as a toggle: a second click closes the open editor instead of
        // starting another entry.
        screen.screen->addButton()->click();
        QTRY_VERIFY(!screen.editor());
    }

    void editOpensTheTargetedSnapshotAndASaveClosesIt()
    {
        Screen screen;
        screen.show();
        screen.select(1);
        screen.screen->editButton()->click();
        QNEntryViewController* editor = screen.editor();
        QVERIFY(editor);
        // Compares the record itself, so an editor opened on a copy with the same month would not
        // pass.
        QCOMPARE(editor->qnLogRecord(), screen.store.model().qnLogArray->at(1));
        // Posts the notification without saving anything, so this checks just that the editor
        // closes in response to it.
        NotificationCenter::defaultCenter()->post(NotificationNames::qnRecordSave);
        QTRY_VERIFY(!screen.editor());
    }

    void withoutItemsTheWarningShowsAndEditAndDeleteStillWork()
    {
        Screen screen(false);
        screen.show();
        // Calls the handler behind adding a record. Without items it must show the warning in
        // place of the editor.
        screen.screen->addNewRecordClickHandler();
        QVERIFY(!screen.editor());
        Popover* warning = screen.screen->noItemsPopover();
        QVERIFY(warning && warning->isShown());
        QVERIFY(warning->findChild<NoCategoriesWarningViewController*>());
        warning->findChild<NoCategoriesWarningViewController*>()->closeButton()->click();
        QTRY_VERIFY(!warning->isShown());
        // The snapshots exist even without items, so editing and deleting them must go on working.
        // The second click on the edit button closes the editor before the deletion is tried.
        screen.select(0);
        screen.screen->editButton()->click();
        QVERIFY(screen.editor());
        screen.screen->editButton()->click();
        QTRY_VERIFY(!screen.editor());
        screen.select(0);
        screen.screen->deleteButton()->click();
        screen.confirmDelete();
        QCOMPARE(screen.stored(), Months({{2024, 2}}));
    }

    void addNewRecordOpensTheEditorAtTheAddButtonUnlessLocked_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("unlocked") << false;
        QTest::newRow("locked") << true;
    }
    void addNewRecordOpensTheEditorAtTheAddButtonUnlessLocked()
    {
        QFETCH(bool, locked);
        Screen screen;
        // The lock is set before the screen is built, and the notification then has to be ignored.
        // Unlocked, the same notification opens the editor.
        screen.shell.locked = locked;
        screen.show();
        NotificationCenter::defaultCenter()->post(NotificationNames::AddNewRecord);
        QCOMPARE(bool(screen.editor()), !locked);
    }

    void deleteNamesTheSnapshotAndRemovesExactlyTheConfirmedOne()
    {
        Screen screen;
        screen.show();
        screen.select(0);
        screen.screen->deleteButton()->click();
        QVERIFY(screen.screen->askDeletePopover()->isShown());
        QCOMPARE(screen.screen->askDelete()->itemsNameCtl()->text(), QString("Mar 2024"));
        // The selection moves on while the confirmation is open.
        screen.select(1);
        // Both helpers are created just before confirming, so they count the deletion's own write
        // and refetch and not those of the setup.
        WriteSeam seam;
        RefetchCounter refetched;
        screen.confirmDelete();
        QCOMPARE(screen.stored(), Months({{2024, 2}}));
        QCOMPARE(seam.writtenPaths().size(), 1);
        // Polls, since the refetch may arrive after the progress display has gone. Exactly one is
        // expected.
        QTRY_COMPARE(refetched.count, 1);
        QVERIFY(!screen.screen->askDeletePopover()->isShown());
        // The next newest feeds the total; with none left the prices do.
        QCOMPARE(screen.screen->totals().totalAssets, 3600.0 + 850.0);
        screen.select(0);
        screen.screen->deleteButton()->click();
        screen.confirmDelete();
        QVERIFY(screen.stored().isEmpty());
        // With no snapshots left the total falls back to the prices, 4,000 + 900; with February
        // still there it was 3,600 + 850 = 4,450.
        QCOMPARE(screen.screen->totals().totalAssets, 4900.0);
    }

    void aConfirmationClosedWithoutOkForgetsTheSnapshot()
    {
        Screen screen;
        screen.show();
        screen.select(0);
        screen.screen->deleteButton()->click();
        // The second click closes the confirmation without OK. The remembered snapshot must be
        // dropped with it, so that a later confirmation cannot delete it.
        screen.screen->deleteButton()->click();
        QTRY_VERIFY(!screen.screen->askDeletePopover()->isShown());
        QVERIFY(!screen.screen->deleteQNLog());
        // Another screen's confirmation deletes nothing here.
        AskDeleteContentViewController other;
        other.okButtonClick();
        QCOMPARE(screen.stored().size(), 2);
    }

    void aSnapshotGoneMeanwhileDeletesNothing()
    {
        Screen screen;
        screen.show();
        screen.select(0);
        screen.screen->deleteButton()->click();
        // Takes March out of the store while its confirmation is open. Confirming must not fall
        // back to the row now in first place, so February has to remain.
        screen.store.model().qnLogArray->removeFirst();
        screen.confirmDelete();
        QCOMPARE(screen.stored(), Months({{2024, 2}}));
    }

    void aFailedDeleteSaveIsShownAndTakenBack()
    {
        Screen screen;
        screen.show();
        // Taken before the deletion, to compare both the content and the order of the list once
        // the failed save has been undone.
        const auto before = screen.stored();
        screen.select(0);
        screen.screen->deleteButton()->click();
        // The failure has to be set up before confirming, after the delete button has merely
        // opened the confirmation. The scripted dialogs must also be in place by then, to record
        // the error message.
        WriteSeam seam;
        seam.failWith(QStringLiteral("The disk is full"));
        ScriptedDialogs dialogs;
        screen.confirmDelete();
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests()[0].text.startsWith("ERROR: "));
        QVERIFY(dialogs.requests()[0].text.contains("The disk is full"));
        QCOMPARE(screen.stored(), before);
    }

    void eachAppearanceEnablesTheMenusAndEachDisappearanceClosesPreferences()
    {
        Screen screen;
        screen.show();
        // Showing the screen counts as one appearance and leaves the preferences window alone.
        // Hiding it closes preferences once, and the second showing enables the menus again, which
        // makes two.
        QCOMPARE(screen.shell.enabled, 1);
        QCOMPARE(screen.shell.closed, 0);
        screen.screen->hide();
        QCOMPARE(screen.shell.closed, 1);
        screen.screen->show();
        QCOMPARE(screen.shell.enabled, 2);
    }

    void theSnapshotOfAMonthIsFound()
    {
        Screen screen;
        // The lookup reads the shared store, so no screen is shown here. A month without a
        // snapshot, such as April 2024, gives null.
        QCOMPARE(DashboardController2::getSelectedQNLogItemFromYear(2024, 2),
                 screen.store.model().qnLogArray->at(1));
        QVERIFY(!DashboardController2::getSelectedQNLogItemFromYear(2024, 4));
    }
    // ---- The welcome ---------------------------------------------------------------------

    void theWelcomeShowsAtTheFirstShowingUnlessSwitchedOff_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("shown");
        // An invalid QVariant stands for a setting that was never stored, and the test then writes
        // nothing. An absent setting must behave like true.
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("yes") << QVariant(true) << true;
        QTest::newRow("no") << QVariant(false) << false;
    }
    void theWelcomeShowsAtTheFirstShowingUnlessSwitchedOff()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, shown);
        Screen screen;
        if (stored.isValid())
            UserDefaults::setValue(DashboardWelcomeView::showStartFormKey, stored);
        DashboardWelcomeView* welcome = screen.show().welcomeView();
        QCOMPARE(welcome->isVisible(), shown);
        QCOMPARE(welcome->showAtStartBox()->isChecked(), shown);
        if (shown) // above the summary
            QVERIFY(welcome->geometry().bottom() < screen.screen->itemSplit()->y());
    }

    // The box stores its state and nothing else: the welcome stays until it is closed.
    void theShowAtStartBoxStoresItsState()
    {
        Screen screen;
        DashboardWelcomeView* welcome = screen.show().welcomeView();
        QCheckBox* box = welcome->showAtStartBox();
        // The box starts checked because the setting is absent, so the first click stores false.
        box->click();
        QCOMPARE(UserDefaults::value(DashboardWelcomeView::showStartFormKey), QVariant(false));
        QVERIFY(welcome->isVisible());
        // The next start shows no welcome, nor the content screen's overlay.
        QVERIFY(!DashboardWelcomeView::showsAtStart());
        // A second controller over the same store stands in for the next start of the application;
        // the first one stays open with its welcome still showing.
        DashboardController2 next;
        next.show();
        QVERIFY(!next.welcomeView()->isVisible());
        QVERIFY(!next.welcomeView()->showAtStartBox()->isChecked());
        box->click();
        QCOMPARE(UserDefaults::value(DashboardWelcomeView::showStartFormKey), QVariant(true));
    }

    void closingTheWelcomeKeepsItClosedUntilTheNextStart()
    {
        Screen screen;
        DashboardWelcomeView* welcome = screen.show().welcomeView();
        QVERIFY(welcome->isVisible());
        welcome->closeButton()->click();
        QVERIFY(!welcome->isVisible());
        // Hiding and showing the same controller is another appearance but not a new start, so the
        // welcome must stay closed.
        screen.screen->hide();
        screen.screen->show();
        QVERIFY(!welcome->isVisible());
        // Closing stores nothing: the box decides the next start.
        QVERIFY(!UserDefaults::contains(DashboardWelcomeView::showStartFormKey));
    }
};

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDashboardScreen)
#include "tst_dashboardscreen.moc"
