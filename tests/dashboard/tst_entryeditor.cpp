/*
 * Drives the snapshot editor with key and mouse events and checks what it shows, what it stores
 * and which notifications it posts. An Editor sets up the clock, the inventory and three items; a
 * test may then alter the store before it opens the editor, either as a window of its own or
 * inside a popover. Typing and choosing go through helpers that wait for the focus or scroll to
 * the row first, and save waits until the progress display is gone. Results are read back from the
 * editor's rows, from the saved record and, in one test, from the data file.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "dashboard/views/QNCategoryLogCellView.h"
#include "dashboard/views/QNDateListView.h"
#include "dashboard/views/QNEntryViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/HoverEditTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/QNTableTextField.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// Keeps the names in the order they arrive, so a test can check the sequence as well as the set.
// What was posted before it was created is missing, which is why several tests create it after
// opening the editor: opening posts a notification of its own.
struct Heard : QObject {
    QStringList names;
    Heard()
    {
        for (const QString& name :
             {QString(NotificationNames::dataReFetched), QString(NotificationNames::qnRecordSave),
              QString(NotificationNames::ExchangeRateFetchAgain)})
            NotificationCenter::defaultCenter()->observe(
                name, this,
                [this](const NotificationCenter::Notification& n) { names.append(n.name); });
    }
};

// An inventory in June 2024 with three tracked items (A 10, B 20, C 30), and the editor shown
// in a window, or in a popover over a window as the dashboard shows it.
struct Editor {
    // Members are destroyed in reverse order, so the window goes first, while the store, the
    // inventory and the clock its widgets may still use exist.
    FakeClock clock{QDateTime(QDate(2024, 6, 15), QTime(12, 0))};
    TempInventory home;
    StoreFixture store;
    std::unique_ptr<QWidget> window; // the editor, or the window the popover opens over
    // Both pointers own nothing: the widgets are deleted with the window. The popover stays null
    // when the editor was opened by open.
    QNEntryViewController* editor = nullptr;
    Popover* popover = nullptr;

    // The prices add up to 60, the total a new snapshot proposes when nothing is depreciated.
    Editor()
    {
        for (const auto& [id, price] : {std::pair{"A", 10.0}, {"B", 20.0}, {"C", 30.0}}) {
            auto item = store.item(id, QString("Item %1").arg(id));
            item->trackValues = true;
            item->purchasePrice = price;
        }
    }

    // Fills the editor before showing it. With no record it starts a new snapshot, and the
    // previous one may supply values. The result must be checked, because typed keys need an
    // active window.
    bool open(std::shared_ptr<QNP_QNLog> record = {}, std::shared_ptr<QNP_QNLog> previous = {})
    {
        editor = new QNEntryViewController;
        window.reset(editor);
        fill(record, previous);
        editor->show();
        editor->activateWindow();
        return QTest::qWaitForWindowActive(editor);
    }

    bool openInPopover(std::shared_ptr<QNP_QNLog> record = {})
    {
        window = std::make_unique<QWidget>();
        window->setGeometry(0, 0, 1200, 900);
        auto* anchor = new QPushButton(QStringLiteral("Add"), window.get());
        anchor->setGeometry(20, 20, 80, 30);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        // Without an animation the popover opens and closes at once. The duration is set on the
        // class, so it also holds for popovers opened later.
        Popover::setAnimationDuration(0);
        popover = new Popover(window.get());
        editor = new QNEntryViewController;
        popover->setContentWidget(editor);
        popover->setDefaultProperties_ItemEdit();
        // Connected before the popover is shown, or the signal would pass unheard and the editor
        // would stay empty. The lambda holds its own reference to the record.
        QObject::connect(popover, &Popover::popoverWillShow, editor,
                         [this, record] { fill(record, {}); });
        popover->showRelativeTo({}, anchor, Qt::RightEdge);
        return QTest::qWaitForWindowActive(popover);
    }

    // The previous snapshot matters only for a new record, and it has to be set before the values
    // are filled in.
    void fill(const std::shared_ptr<QNP_QNLog>& record, const std::shared_ptr<QNP_QNLog>& previous)
    {
        if (!record)
            editor->setPreviousEntry(previous);
        editor->setValuesForQNLog(record, 0, 0);
    }

    HoverEditTableView* table() const { return editor->assetsTableView(); }
    QNTableTextField* field() const { return editor->cells()->valueLabel(); }

    // Opens row's value field, types text and ends with the key (none: leaves it open).
    void type(int row, const QString& text, Qt::Key key = Qt::Key_unknown,
              Qt::KeyboardModifiers modifiers = {})
    {
        table()->startEditModeForRow(row);
        // The field opens with a delay, so this waits until it exists and has the focus. When the
        // wait fails, the macro leaves this helper but not the calling test, which goes on to its
        // own checks.
        QTRY_VERIFY(field() && field()->hasFocus());
        // The typed text replaces the old amount instead of being added to it.
        field()->selectAll();
        QTest::keyClicks(field(), text);
        if (key != Qt::Key_unknown)
            QTest::keyClick(field(), key, modifiers);
    }

    // Chooses the row as a person does, with a press on it.
    static void choose(QNDateListView* list, int row)
    {
        const QModelIndex index = list->model()->index(row, 0);
        // The press has to land on a visible row, and the rectangle is taken after scrolling
        // because scrolling moves it.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    // Rows count from 0, so July, month 7, is row 6.
    void chooseMonth(int month) { choose(editor->monthTableView(), month - 1); }
    void chooseYear(int year) { choose(editor->yearTableView(), year - editor->firstYear()); }

    // Calls the handler directly instead of pressing the button. A refused save returns quickly,
    // as there is then no progress display to wait for.
    void save()
    {
        editor->saveButtonHandler();
        QTRY_VERIFY(!editor->findChild<ProgressHud*>());
    }

    // A hidden label counts as no error, even if it still holds an old text.
    QString error() const
    {
        return editor->errorLabel()->isHidden() ? QString() : editor->errorLabel()->text();
    }

    // Reads the editor's full set of records, so rows hidden by a search and values of deleted
    // items appear too.
    QStringList values() const
    {
        QStringList lines;
        for (const EntryCategoryValue& row : editor->assetRecords())
            lines.append(QString("%1=%2").arg(row.categoryID).arg(row.categoryValue));
        return lines;
    }

    // Each entry must have both an ID and a value, since neither is checked before it is read.
    static QStringList entries(const QNP_QNLog& snapshot)
    {
        QStringList lines;
        for (const auto& entry : *snapshot.assetLogs)
            lines.append(QString("%1=%2").arg(*entry->categoryID).arg(*entry->value));
        return lines;
    }
};

} // namespace

class TestEntryEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void newSnapshotStartsAtTheCurrentMonth()
    {
        // Created before the editor so that it hears what opening posts.
        Heard heard;
        Editor e;
        QVERIFY(e.open());
        QCOMPARE(e.editor->selectedYear(), 2024);
        QCOMPARE(e.editor->selectedMonth(), 6);
        QCOMPARE(e.editor->titleLabel()->text(), QString("NEW"));
        QCOMPARE(e.values(), QStringList({"A=10", "B=20", "C=30"}));
        QCOMPARE(e.editor->totalAssetLabel()->text(), QString("$60.00"));
        QCOMPARE(heard.names, QStringList({"ExchangeRateFetchAgain"}));
    }

    void takenMonthIsRefusedThenAFreeMonthSaves()
    {
        Editor e;
        // June serves twice here: it is the month already taken and the source of the proposals. A
        // comes from it as 1, while B and C, which it lacks, get their prices.
        auto june = e.store.snapshot(2024, 6, {{"A", 1}});
        QVERIFY(e.open({}, june));
        Heard heard;
        e.save();
        QCOMPARE(e.error(), QString("ERROR: A total value record for this period already exists."));
        QCOMPARE(e.store.model().qnLogArray->size(), 1);
        QVERIFY(heard.names.isEmpty());
        // The record stays null until a save succeeds, so other tests use it as the sign that
        // something was saved.
        QVERIFY(!e.editor->qnLogRecord());

        e.chooseMonth(7);
        e.type(1, "25", Qt::Key_Tab);
        QTRY_COMPARE(e.values(), QStringList({"A=1", "B=25", "C=30"}));
        e.editor->noteLabel()->setText("July");
        e.save();
        QCOMPARE(heard.names, QStringList({"dataReFetched", "qnRecordSave"}));
        const auto saved = e.editor->qnLogRecord();
        QVERIFY(saved);
        QCOMPARE(saved->month, 7.0);
        QCOMPARE(saved->year, 2024.0);
        // 1 + 25 + 30. With no liabilities the net figure below is the same.
        QCOMPARE(saved->assets, 56.0);
        QCOMPARE(saved->qn, 56.0);
        QCOMPARE(saved->liabilities, 0.0);
        QCOMPARE(Editor::entries(*saved), QStringList({"A=1", "B=25", "C=30"}));
        // The error stays until the popover closes.
        QVERIFY(!e.error().isEmpty());

        // Reads the file itself to show that the save reached the disk. The new July snapshot
        // stands ahead of June.
        const QJsonArray logs =
            QJsonDocument::fromJson(e.home.read(QNData::DataFileName))["qn_logs"].toArray();
        QCOMPARE(logs.size(), 2);
        QCOMPARE(logs.at(0)["month"].toInt(), 7);
        QCOMPARE(logs.at(0)["note"].toString(), QString("July"));
    }

    void monthChangeRecomputesOnlyBeforeAnEdit()
    {
        Editor e;
        auto item = e.store.model().assetscat->first();
        // Half the value goes per year, and the clock stands one year after the purchase month, so
        // A starts at 10 × (1 − 0.5 × 1) = 5.
        item->isDepreciable = true;
        item->depreciationRate = 0.5;
        item->purchaseTS = QDateTime(QDate(2023, 6, 1), QTime(0, 0));
        QVERIFY(e.open());
        QCOMPARE(e.values().first(), QString("A=5"));
        e.editor->searchField()->setText("Item C");
        QCOMPARE(e.editor->listedItems().size(), 1);
        // In June 2023 no time has passed since the purchase, so A is back at 10. The search lists
        // just C at this point, yet the hidden rows are recomputed as well.
        e.chooseYear(2023);
        QCOMPARE(e.values(), QStringList({"A=10", "B=20", "C=30"}));
        QCOMPARE(e.editor->assetsTotal(), 60.0);
        // Row 0 is C because the search hides the others.
        e.type(0, "31", Qt::Key_Return);
        QTRY_COMPARE(e.values().last(), QString("C=31"));
        QVERIFY(e.editor->anyValueHasChanged());
        // Recomputing would bring A back to 5. After an edit the values stay as they are, so the
        // total is 10 + 20 + 31 = 61.
        e.chooseYear(2024);
        QCOMPARE(e.values(), QStringList({"A=10", "B=20", "C=31"}));
        QCOMPARE(e.editor->assetsTotal(), 61.0);
    }

    // The proposals follow the month chosen last, by a press or by a key, and Save writes
    // them into that month. A is bought in June 2023 and loses half its value a year:
    // 10 × (1 − 0.5 × years), the years counted from June 2023 to the chosen month.
    void proposalsFollowTheMonthChosen_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("mouse") << true;
        QTest::newRow("keys") << false;
    }
    void proposalsFollowTheMonthChosen()
    {
        QFETCH(bool, byMouse);
        Editor e;
        auto item = e.store.model().assetscat->first();
        item->isDepreciable = true;
        item->depreciationRate = 0.5;
        item->purchaseTS = QDateTime(QDate(2023, 6, 1), QTime(0, 0));
        QVERIFY(e.open());
        QNDateListView* months = e.editor->monthTableView();
        const auto chooseMonth = [&](int month) {
            if (byMouse) {
                e.chooseMonth(month);
                return;
            }
            // Each press moves up one row, so the months in between are chosen on the way. This
            // works towards earlier months only; the loop ends at once for a later one.
            months->setFocus();
            while (e.editor->selectedMonth() > month)
                QTest::keyClick(months, Qt::Key_Up);
        };
        // The expected amounts show the years rounded to two places: 305 days are about 0.836
        // years and count as 0.84, which gives 5.8 and not 5.82.
        chooseMonth(4); // 305 days: 0.84 years
        QCOMPARE(e.editor->selectedMonth(), 4);
        QCOMPARE(e.values(), QStringList({"A=5.8", "B=20", "C=30"}));
        chooseMonth(2); // 245 days: 0.67 years
        QCOMPARE(e.values(), QStringList({"A=6.65", "B=20", "C=30"}));
        // Going back to a later month shows that the proposal is computed afresh from the price
        // and not from the last proposal. The key helper cannot go that way.
        if (byMouse) {
            e.chooseMonth(4);
            QCOMPARE(e.values(), QStringList({"A=5.8", "B=20", "C=30"}));
            QCOMPARE(e.editor->totalAssetLabel()->text(), QString("$55.80"));
        }
        e.save();
        const auto saved = e.editor->qnLogRecord();
        QVERIFY(saved);
        QCOMPARE(saved->month, byMouse ? 4.0 : 2.0);
        QCOMPARE(Editor::entries(*saved), byMouse ? QStringList({"A=5.8", "B=20", "C=30"})
                                                  : QStringList({"A=6.65", "B=20", "C=30"}));
        QCOMPARE(saved->assets, byMouse ? 55.8 : 56.65);
    }

    void tabWrapsAround()
    {
        Editor e;
        QVERIFY(e.open());
        // Row 2 is the last one, so Tab has to go on at row 0.
        e.type(2, "7", Qt::Key_Tab);
        QTRY_COMPARE(e.table()->currentIndex().row(), 0);
        // The next key goes to the field, so it must have opened on the new row before the key is
        // sent.
        QTRY_VERIFY(e.field() && e.field()->hasFocus());
        QTest::keyClick(e.field(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(e.table()->currentIndex().row(), 2);
        QTRY_VERIFY(e.field() && e.field()->hasFocus());
        QCOMPARE(e.values(), QStringList({"A=10", "B=20", "C=7"}));
    }

    void valueBeingTypedIsSaved()
    {
        Editor e;
        QVERIFY(e.open());
        // No closing key is sent, so the 55 is still in the open field when the save begins.
        e.type(0, "55");
        e.save();
        QVERIFY(e.editor->qnLogRecord());
        QCOMPARE(Editor::entries(*e.editor->qnLogRecord()), QStringList({"A=55", "B=20", "C=30"}));
    }

    void unreadableValueKeepsTheOldOneAndNamesTheItem()
    {
        Editor e;
        QVERIFY(e.open());
        e.type(1, "abc", Qt::Key_Return);
        QTRY_COMPARE(e.error(), QString("ERROR: Item B is not a valid amount!"));
        // The refused text leaves B at 20, and the next attempt on the same row is accepted.
        QCOMPARE(e.values(), QStringList({"A=10", "B=20", "C=30"}));
        e.type(1, "1200", Qt::Key_Return);
        QTRY_COMPARE(e.values().at(1), QString("B=1200"));
    }

    void editedSnapshotMovesOnlyToAFreeMonth()
    {
        Editor e;
        // GONE names no item in the inventory. Its value is kept among the records but is not
        // listed as an item, hence four values and three listed items below.
        auto march = e.store.snapshot(2024, 3, {{"A", 1}, {"GONE", 2}}, {{"L", 5}});
        e.store.snapshot(2024, 4, {{"A", 2}});
        const auto liabilities = march->liabilityLogs;
        QVERIFY(e.open(march));
        QCOMPARE(e.editor->titleLabel()->text(), QString("EDIT"));
        QCOMPARE(e.editor->selectedMonth(), 3);
        // An existing snapshot shows 0 for items it has no entry for; their prices are proposed
        // only for a new one.
        QCOMPARE(e.values(), QStringList({"A=1", "B=0", "C=0", "GONE=2"}));
        QCOMPARE(e.editor->listedItems().size(), 3);
        e.chooseMonth(4);
        Heard heard;
        e.save();
        QCOMPARE(e.error(), QString("ERROR: A total value record for this period already exists."));
        // A refused save must leave the record's month as it was.
        QCOMPARE(march->month, 3.0);
        QVERIFY(heard.names.isEmpty());
        // The snapshot's own month does not count as taken, so it can be saved in place.
        e.chooseMonth(3);
        e.save();
        QCOMPARE(heard.names, QStringList({"dataReFetched", "qnRecordSave"}));
        QCOMPARE(Editor::entries(*march), QStringList({"A=1", "B=0", "C=0", "GONE=2"}));
        // Compares the pointers: the snapshot must keep the very same list of liabilities.
        QCOMPARE(march->liabilityLogs, liabilities);
        QCOMPARE(march->liabilities, 0.0);
    }

    // Saving an old snapshot unchanged keeps what it recorded of items deleted since, so the
    // value history stays as it was.
    void deletedItemsKeepTheirRecordedValues_data()
    {
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<QString>("told");
        QTest::newRow("one deleted")
            << QStringList({"A", "C"}) << "Also keeps the recorded values of 1 deleted item(s).";
        QTest::newRow("all deleted")
            << QStringList() << "Also keeps the recorded values of 3 deleted item(s).";
        QTest::newRow("none deleted") << QStringList({"A", "B", "C"}) << QString();
    }
    void deletedItemsKeepTheirRecordedValues()
    {
        QFETCH(QStringList, remaining);
        QFETCH(QString, told);
        Editor e;
        auto march = e.store.snapshot(2024, 3, {{"A", 1000}, {"B", 14365}, {"C", 0.5}});
        // 1000 + 14365 + 0.5, the total that must survive opening and saving whichever items are
        // deleted.
        march->assets = march->qn = 15365.5;
        auto& items = *e.store.model().assetscat;
        // Items go before the editor opens, so it meets entries whose items are already missing.
        items.removeIf([&](const auto& item) { return !remaining.contains(*item->ID); });
        QVERIFY(e.open(march));
        QCOMPARE(e.editor->assetsTotal(), 15365.5);
        QCOMPARE(e.editor->deletedItemsLabel()->isVisible(), !told.isEmpty());
        if (!told.isEmpty())
            QCOMPARE(e.editor->deletedItemsLabel()->text(), told);
        e.save();
        QVERIFY(e.error().isEmpty());
        QCOMPARE(march->assets, 15365.5);
        QCOMPARE(march->qn, 15365.5);
        QStringList saved = Editor::entries(*march);
        // Sorted because the order of kept entries against those of remaining items is not part of
        // this check.
        saved.sort();
        QCOMPARE(saved, QStringList({"A=1000", "B=14365", "C=0.5"}));
    }

    // The dashboard's popover gives the editor its own size, so names show whole.
    void popoverGivesTheEditorItsOwnSize()
    {
        Editor e;
        e.store.model().assetscat->first()->Name = QStringLiteral("Folding Bicycle Helmet");
        QVERIFY(e.openInPopover());
        QVERIFY2(e.editor->width() >= 680 && e.editor->height() >= 520,
                 qPrintable(QString("%1x%2").arg(e.editor->width()).arg(e.editor->height())));
        const QRect cell = e.table()->visualRect(e.table()->model()->index(0, 0));
        QFont font = e.table()->font();
        font.setPixelSize(13); // the names' size
        // Measures the longest name in the font it is drawn with; the label must be wider than the
        // text or the name would be cut.
        QVERIFY(QNCategoryLogCellView::layout(cell).categoryLabel.width() >
                QFontMetrics(font).horizontalAdvance("Folding Bicycle Helmet"));
    }

    // Save reads the value still being typed; one that is no amount stops it with its error
    // shown, whether Return ended it before or the press on Save does, and Save stays under
    // the mouse. Typed again as an amount, it saves.
    void aValueThatDoesNotReadStopsTheSave_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("returnFirst");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("saved");
        QTest::newRow("ended by Save") << "en_US"
                                       << "abc" << false << "1200"
                                       << "B=1200";
        QTest::newRow("ended by Return") << "en_US"
                                         << "abc" << true << "1200"
                                         << "B=1200";
        // In German the comma separates decimals, so 12.5 is refused and 12,5 is read as twelve
        // and a half.
        QTest::newRow("German, a point") << "de_DE"
                                         << "12.5" << false << "12,5"
                                         << "B=12.5";
    }
    void aValueThatDoesNotReadStopsTheSave()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(bool, returnFirst);
        QFETCH(QString, amount);
        QFETCH(QString, saved);
        QLocale::setDefault(QLocale(locale));
        // Restores the locale even when a failed check leaves the test early, so later tests still
        // read amounts in English.
        const auto english = qScopeGuard([] { QLocale::setDefault(QLocale("en_US")); });
        Editor e;
        QVERIFY(e.openInPopover());
        Heard heard;
        e.type(1, typed, returnFirst ? Qt::Key_Return : Qt::Key_unknown);
        QPushButton* save = e.editor->saveButton();
        // Taken before the press in screen coordinates. If the error label pushed the button away
        // as it appeared, the release would miss it.
        const QPoint pressedAt = save->mapToGlobal(save->rect().center());
        // Press and release are sent apart so that the error can appear and the layout can move in
        // between, as with a real click.
        QTest::mousePress(save, Qt::LeftButton, {}, save->rect().center());
        QTRY_COMPARE(e.error(), QString("ERROR: Item B is not a valid amount!"));
        QTest::qWait(50); // the layouts settle
        QCOMPARE(save->mapToGlobal(save->rect().center()), pressedAt);
        QTest::mouseRelease(save, Qt::LeftButton, {}, save->rect().center());
        QTest::qWait(50);
        QVERIFY(!e.editor->qnLogRecord());
        QVERIFY(heard.names.isEmpty());
        QVERIFY(e.popover->isShown());
        QCOMPARE(e.error(), QString("ERROR: Item B is not a valid amount!"));

        e.type(1, amount);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(e.editor->qnLogRecord());
        // The text is built with %1, which ignores the default locale, so B reads 12.5 in the
        // German case too.
        QCOMPARE(Editor::entries(*e.editor->qnLogRecord()), QStringList({"A=10", saved, "C=30"}));
    }

    // Return in a value field ends that value, as Tab does; it saves nothing.
    void returnInAValueEndsItWithoutSaving()
    {
        Editor e;
        QVERIFY(e.openInPopover());
        Heard heard;
        e.type(0, "55", Qt::Key_Return);
        QTRY_COMPARE(e.values().at(0), QString("A=55"));
        // Gives a wrongly started save time to show up before the checks that nothing happened.
        QTest::qWait(50);
        QVERIFY(!e.editor->qnLogRecord());
        QVERIFY(heard.names.isEmpty());
        QVERIFY(e.popover->isShown());
    }

    // Escape closes an untouched editor at once; one with a value, the note or the month
    // changed asks, and stays as it was when the user keeps editing.
    void escapeAsksBeforeChangesAreDiscarded_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("nothing") << "";
        QTest::newRow("value") << "value";
        QTest::newRow("note") << "note";
        QTest::newRow("month") << "month";
    }
    void escapeAsksBeforeChangesAreDiscarded()
    {
        QFETCH(QString, change);
        ScriptedDialogs dialogs;
        Editor e;
        QVERIFY(e.openInPopover());
        if (change == "value")
            e.type(0, "55", Qt::Key_Return);
        else if (change == "note")
            QTest::keyClicks(e.editor->noteLabel(), "Typed");
        else if (change == "month")
            e.chooseMonth(3);
        // The key is sent to the note field, whichever widget the change before it left with the
        // focus.
        e.editor->noteLabel()->setFocus();
        // The answer is set before the key, as the question may come up while the key is handled.
        // In the untouched case no question is asked and the answer goes unused.
        dialogs.answerButton(QMessageBox::Cancel);
        QTest::keyClick(e.editor->noteLabel(), Qt::Key_Escape);
        if (change.isEmpty()) {
            QTRY_VERIFY(!e.popover->isShown());
            QVERIFY(dialogs.requests().isEmpty());
            return;
        }
        QTRY_COMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().text, QString("Discard your changes?"));
        // The popover must still be open after the Cancel answer has been handled, not just while
        // the question is shown.
        QTest::qWait(20); // the answer comes
        QVERIFY(e.popover->isShown());
        dialogs.answerButton(QMessageBox::Discard);
        QTest::keyClick(e.editor->noteLabel(), Qt::Key_Escape);
        QTRY_VERIFY(!e.popover->isShown());
        // One question per Escape: the first was cancelled, the second discarded the changes.
        QCOMPARE(dialogs.requests().size(), 2);
    }

    // The snapshot deleted, or another inventory opened, while the editor was open: Save says
    // so and saves nothing unless the user keeps the typing as a new snapshot.
    void aSnapshotGoneFromTheInventoryIsToldAndOffered_data()
    {
        QTest::addColumn<bool>("otherInventory");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("saved"); // the open inventory's snapshots, as entries
        QTest::newRow("deleted, Keep Editing")
            << false << int(QMessageBox::Cancel) << QStringList();
        QTest::newRow("deleted, Save as New")
            << false << int(QMessageBox::Save) << QStringList{"A=55,B=0,C=0"};
        QTest::newRow("another inventory, Discard")
            << true << int(QMessageBox::Discard) << QStringList();
    }
    void aSnapshotGoneFromTheInventoryIsToldAndOffered()
    {
        QFETCH(bool, otherInventory);
        QFETCH(int, answer);
        QFETCH(QStringList, saved);
        Editor e;
        auto march = e.store.snapshot(2024, 3, {{"A", 1}});
        QVERIFY(e.open(march));
        e.type(0, "55", Qt::Key_Return);
        // Filled in only after the editor has opened and a value has been typed, so the inventory
        // changes under a running edit.
        std::optional<StoreFixture> other;
        if (otherInventory)
            other.emplace();
        else
            e.store.model().qnLogArray->removeAll(march);
        ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::StandardButton(answer));
        Heard heard;
        e.save();
        QTRY_COMPARE(dialogs.requests().size(), 1);
        // Saving as a new snapshot is offered when the record was deleted, but not when a
        // different inventory is open, where the typed values do not belong.
        QCOMPARE(dialogs.requests().first().buttons.testFlag(QMessageBox::Save), !otherInventory);
        // Reads the inventory that is open now and not the editor's own store, so a value written
        // into the wrong one would be noticed.
        const auto snapshots = [] {
            QStringList lines;
            for (const auto& snapshot : *QNData::shared()->appData()->qnLogArray)
                lines.append(Editor::entries(*snapshot).join(u','));
            return lines;
        };
        QTRY_COMPARE(snapshots(), saved);
        QTRY_VERIFY(!e.editor->findChild<ProgressHud*>());
        // The typed 55 must not reach the removed record, even when it is saved as a new snapshot.
        QCOMPARE(Editor::entries(*march), QStringList{"A=1"});
        QCOMPARE(heard.names.contains("qnRecordSave"), !saved.isEmpty());
        if (answer == QMessageBox::Cancel)
            QVERIFY2(e.error().contains("no longer in the inventory"), qPrintable(e.error()));
    }

    void snapshotFiftyYearsBackOpensAndSavesInItsYear()
    {
        Editor e;
        // Fifty years before the clock's date, so the list of years has to reach back far enough
        // to select it.
        auto old = e.store.snapshot(1974, 5, {{"A", 3}});
        QVERIFY(e.open(old));
        QCOMPARE(e.editor->selectedYear(), 1974);
        QCOMPARE(e.editor->selectedMonth(), 5);
        e.save();
        QVERIFY(e.error().isEmpty());
        QCOMPARE(old->year, 1974.0);
        QCOMPARE(old->month, 5.0);
    }

    // A year no list of years can show counts as none chosen.
    void snapshotWithoutMonthOrYearWaitsForAChoice_data()
    {
        QTest::addColumn<std::optional<double>>("year");
        QTest::newRow("no year") << std::optional<double>();
        // Far beyond the range of an int, so it cannot be converted directly to a year number.
        QTest::newRow("year too large for a whole number") << std::optional(1e300);
        QTest::newRow("year of five digits") << std::optional(20000.0);
    }
    void snapshotWithoutMonthOrYearWaitsForAChoice()
    {
        QFETCH(std::optional<double>, year);
        Editor e;
        auto bare = e.store.snapshot(2024, 1, {{"A", 3}});
        bare->year = year;
        // A month of 0 counts as none chosen, just like the missing year.
        bare->month = 0;
        QVERIFY(e.open(bare));
        QVERIFY(!e.editor->selectedYear());
        QVERIFY(!e.editor->selectedMonth());
        // The lists show a current row although nothing is chosen, so the selected row must not be
        // taken for a choice.
        QCOMPARE(e.editor->monthTableView()->selectedRow(), 0);
        QVERIFY(e.editor->yearTableView()->selectedRow() >= 0);
        QCOMPARE(e.editor->yearTableView()->model()->rowCount(), 80);
        e.save();
        QCOMPARE(e.error(), QString("ERROR: Choose the month and the year of this record."));
        // The refused save leaves the odd year in the record exactly as it was.
        QCOMPARE(bare->year, year);
        // A month alone is not enough: the save is refused again and the year stays unchanged
        // until one is chosen.
        e.chooseMonth(2);
        e.save();
        QCOMPARE(bare->year, year);
        e.chooseYear(2023);
        e.save();
        QCOMPARE(bare->year, 2023.0);
        QCOMPARE(bare->month, 2.0);
    }

    void failedWriteShowsTheReasonAndPostsNothing()
    {
        Editor e;
        QVERIFY(e.open());
        // Set up after the editor has opened, so the failure hits the save and not the
        // preparation.
        WriteSeam seam;
        seam.failWith("The disk is full");
        Heard heard;
        e.save();
        QVERIFY2(e.error().contains("The disk is full"), qPrintable(e.error()));
        QVERIFY(heard.names.isEmpty());
        // The editor goes on taking edits.
        e.type(0, "12", Qt::Key_Return);
        QTRY_COMPARE(e.values().first(), QString("A=12"));
    }
};

// These tests show widgets, so they need the main function that creates a full QApplication.
QTEST_MAIN(TestEntryEditor)
#include "tst_entryeditor.moc"
