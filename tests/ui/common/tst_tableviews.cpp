/*
 * Sends key and mouse events to table and outline views and checks the signals, selections,
 * editors and pixels that result. Most tests build a TableWindow, wait for shown(), and only then
 * send events, since focus and editors depend on an active window. Keys that the table does not
 * accept travel on to the window, where the recorder notes them. makeEditable decides which
 * column-0 fields a click may open, and openEditor finds the editor through the focus. The
 * delegate is tested without a view, by painting into an image.
 */
#include "ui/common/AGOutlineView.h"
#include "ui/common/AGRowDelegate.h"
#include "ui/common/HoverEditTableView.h"
#include "ui/common/HoverEditTableView2.h"
#include "ui/common/RowPainter.h"
#include "ui/common/SystemBeep.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The fixture sets this height on the vertical header, and the expected positions of rows and
// ruled lines are calculated from it.
constexpr int rowHeight = 24;

// A window holding one table over a model of rows x 2 empty cells; records keys that the table
// passes on to its parent.
template <class Table> struct TableWindow {
    // Members are destroyed in reverse order. The recorder goes first, before the list it writes
    // to, and the window with the table goes last, after the model; a Qt view copes with its model
    // being destroyed first.
    QWidget window;
    Table* table;
    QStandardItemModel model;
    QList<int> keysReachingParent;

    explicit TableWindow(int rows) : model(rows, 2)
    {
        auto* layout = new QVBoxLayout(&window);
        table = new Table;
        layout->addWidget(table);
        table->setModel(&model);
        table->verticalHeader()->setDefaultSectionSize(rowHeight);
        window.resize(300, 300);
        window.installEventFilter(&recorder);
        recorder.keys = &keysReachingParent;
        window.show();
        window.activateWindow();
    }

    // The wait is not part of the constructor, because a failing QVERIFY there would only leave
    // the constructor and let the test run on. Tests wrap this call in QVERIFY before they send
    // events.
    bool shown() { return QTest::qWaitForWindowActive(&window); }

    QList<int> selectedRows() const
    {
        QList<int> rows;
        // selectedRows() lists a row only if all of its columns are selected, and in no promised
        // order, hence the sorting.
        for (const QModelIndex& index : table->selectionModel()->selectedRows())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Replaces the selection through the selection model without moving the current cell.
    // keyRouting relies on this: it makes row 2 current first and selects other rows afterwards.
    void select(const QList<int>& rows)
    {
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(model.index(row, 0), QItemSelectionModel::Select |
                                                                     QItemSelectionModel::Rows);
    }

    // Gives a viewport position halfway down the row. Row 2 of an unscrolled table starts at 48,
    // so y is 60. The row must exist, as Qt reports -1 for the position of an invalid one.
    QPoint pointInRow(int row, int x = 150) const
    {
        return QPoint(x, table->rowViewportPosition(row) + rowHeight / 2);
    }

    // Qt offers a key press to the parent widget when the child ignores it, so a key seen here is
    // one the table did not use. Returning false leaves the event to the window.
    struct Recorder : QObject {
        QList<int>* keys = nullptr;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                keys->append(static_cast<QKeyEvent*>(event)->key());
            return false;
        }
    } recorder;
};

// Delegate whose column-0 cells show a thumbnail in their first 20 pixels.
class ThumbnailDelegate : public AGRowDelegate {
public:
    using AGRowDelegate::AGRowDelegate;
    // With this width a click at x 10 hits the thumbnail and one at x 60 misses it.
    QRect thumbnailRect(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QRect(option.rect.topLeft(), QSize(20, option.rect.height()));
    }
};

// Qt's item views make an editor a child of the viewport and give it the focus. The result is null
// if the focus is elsewhere, so it tells that no editor is open only while the window is active.
QWidget* openEditor(QAbstractItemView* table)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->parentWidget() == table->viewport() ? focus : nullptr;
}

// Replaces the column-0 item of each row, so rows that are not listed become read-only. Column 1
// stays untouched. The model owns the new items.
void makeEditable(QStandardItemModel& model, const QList<int>& rows)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        QStandardItem* item = new QStandardItem(QStringLiteral("row %1").arg(row));
        item->setEditable(rows.contains(row));
        model.setItem(row, 0, item);
    }
}

// Counts beeps during its lifetime. The handler captures this, so the destructor has to take it
// back before the counter is gone. It leaves an empty handler, not the one that was set before.
struct BeepCounter {
    int beeps = 0;
    BeepCounter()
    {
        SystemBeep::setHandler([this] { ++beeps; });
    }
    ~BeepCounter() { SystemBeep::setHandler({}); }
};

} // namespace

// Every test builds its own views and models, so no selection, focus or open editor carries over
// into the next data row.
class TestTableViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyRouting_data();
    void keyRouting();
    void unconnectedArrowsMoveTheCurrentCell();
    void outlineRoutesKeysAndPaintsTheIndentation();

    void rightClick_data();
    void rightClick();

    void ruledEmptySpace_data();
    void ruledEmptySpace();
    void noRulesForRowHeightZero();

    void clickEditsAnEditableField();
    void modifiedClickExtendsTheSelectionWithoutEditing_data();
    void modifiedClickExtendsTheSelectionWithoutEditing();
    void startEditModeForRow_data();
    void startEditModeForRow();
    void thumbnailClicks();
    void delegateClearsEveryPaintedField();
};

// Each row connects just the one signal named in connected, because what the table does with a key
// depends on whether its signal has a receiver. The current cell is in row 2 throughout, whatever
// the selection is.
void TestTableViews::keyRouting_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("connected");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QList<int>>("selectionAfter");
    QTest::addColumn<bool>("reachesParent");

    const QList<int> none;
    QTest::newRow("space previews the selection")
        << int(Qt::Key_Space) << 0 << "preview" << QList<int>{1} << 1 << 0 << QList<int>{1}
        << false;
    QTest::newRow("shift-space is still space")
        << int(Qt::Key_Space) << int(Qt::ShiftModifier) << "preview" << QList<int>{1} << 1 << 0
        << QList<int>{1} << false;
    // The key is swallowed: the handler is not called, the current row 2 is not selected and the
    // window sees nothing.
    QTest::newRow("space without selection does nothing, not even select")
        << int(Qt::Key_Space) << 0 << "preview" << none << 0 << 0 << none << false;
    // With no receiver for the preview, Space keeps its usual meaning in a Qt view and selects the
    // current cell's row, which is row 2.
    QTest::newRow("space without a preview handler selects as a table does")
        << int(Qt::Key_Space) << 0 << "delete" << none << 0 << 0 << QList<int>{2} << false;
    // Three selected rows still give one call; the receiver reads the rows from the sender's
    // selection.
    QTest::newRow("delete with several rows asks once")
        << int(Qt::Key_Delete) << 0 << "delete" << QList<int>{0, 2, 3} << 1 << 0
        << QList<int>{0, 2, 3} << false;
    // The beep stands in for the call, and the key still counts as used, so it does not reach the
    // window.
    QTest::newRow("delete without selection beeps")
        << int(Qt::Key_Delete) << 0 << "delete" << none << 0 << 1 << none << false;
    // Without a receiver there is no beep either, although a row is selected.
    QTest::newRow("delete without a delete handler is passed on")
        << int(Qt::Key_Delete) << 0 << "preview" << QList<int>{1} << 0 << 0 << QList<int>{1}
        << true;
    // Unlike preview and delete, the arrows need no selection to be reported.
    QTest::newRow("left goes left")
        << int(Qt::Key_Left) << 0 << "left" << none << 1 << 0 << none << false;
    QTest::newRow("right goes right with a selection")
        << int(Qt::Key_Right) << 0 << "right" << QList<int>{3} << 1 << 0 << QList<int>{3} << false;
}

void TestTableViews::keyRouting()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, connected);
    QFETCH(QList<int>, selection);
    QFETCH(int, calls);
    QFETCH(int, beeps);
    QFETCH(QList<int>, selectionAfter);
    QFETCH(bool, reachesParent);

    TableWindow<HoverTableView> fixture(4);
    QVERIFY(fixture.shown());
    HoverTableView* table = fixture.table;
    table->setEditTriggers(QAbstractItemView::NoEditTriggers); // typing would edit the cells
    // NoUpdate makes row 2 current without selecting it, so a selected row 2 afterwards can only
    // come from the key press.
    table->selectionModel()->setCurrentIndex(fixture.model.index(2, 0),
                                             QItemSelectionModel::NoUpdate);
    fixture.select(selection);

    int called = 0;
    // A failing QCOMPARE leaves only this lambda, before the count, so a wrong sender shows up in
    // the number of calls as well.
    const auto count = [&called, table](QAbstractItemView* sender) {
        QCOMPARE(sender, table);
        ++called;
    };
    if (connected == "preview")
        connect(table, &AGTableView::previewFromTableView, this, count);
    if (connected == "delete")
        connect(table, &AGTableView::deleteSelectionFromTableView, this, count);
    if (connected == "left")
        connect(table, &AGTableView::goLeftFromTableView, this, count);
    if (connected == "right")
        connect(table, &AGTableView::goRightFromTableView, this, count);

    // Installed after the setup, so that only beeps caused by the key press count.
    BeepCounter beep;
    table->setFocus();
    QTest::keyClick(table, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(called, calls);
    QCOMPARE(beep.beeps, beeps);
    QCOMPARE(fixture.selectedRows(), selectionAfter);
    QCOMPARE(fixture.keysReachingParent.contains(key), reachesParent);
}

// Only the left signal has a receiver. Right therefore moves the current cell from column 0 to
// column 1 as in a plain table, while Left is reported and leaves the cell where it is.
void TestTableViews::unconnectedArrowsMoveTheCurrentCell()
{
    TableWindow<AGTableView> fixture(3);
    QVERIFY(fixture.shown());
    int called = 0;
    connect(fixture.table, &AGTableView::goLeftFromTableView, this, [&called] { ++called; });
    fixture.table->setCurrentIndex(fixture.model.index(1, 0));
    fixture.table->setFocus();

    QTest::keyClick(fixture.table, Qt::Key_Right);
    QCOMPARE(fixture.table->currentIndex(), fixture.model.index(1, 1));
    QTest::keyClick(fixture.table, Qt::Key_Left);
    QCOMPARE(called, 1);
    QCOMPARE(fixture.table->currentIndex(), fixture.model.index(1, 1));
}

void TestTableViews::outlineRoutesKeysAndPaintsTheIndentation()
{
    QStandardItemModel model;
    auto* parent = new QStandardItem;
    parent->appendRow(new QStandardItem);
    parent->appendRow(new QStandardItem);
    model.appendRow(parent);
    AGOutlineView outline;
    // On a white background a pixel of another colour must have been painted by the row.
    QPalette white;
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    outline.setPalette(white);
    outline.setRowViewClass(RowViewClass::QNTableRowView);
    outline.setModel(&model);
    outline.expandAll();
    outline.resize(300, 200);
    outline.show();
    QVERIFY(QTest::qWaitForWindowExposed(&outline));

    QList<int> deletedRows;
    connect(&outline, &AGOutlineView::deleteSelectionFromTableView, this,
            [&](QAbstractItemView* table) {
                for (const QModelIndex& index : table->selectionModel()->selectedRows())
                    deletedRows.append(index.row());
            });
    // This is the second child of the first top-level row. Row numbers in a tree count within the
    // parent, so the deletion below reports 1, although the child is the third visible line.
    const QModelIndex child = model.index(1, 0, model.index(0, 0));
    outline.selectionModel()->select(child,
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    outline.setFocus();
    QTest::keyClick(&outline, Qt::Key_Delete);
    QCOMPARE(deletedRows, QList<int>{1});

    // The selected child's row is filled from the left edge, through its indentation.
    const QRect row = outline.rowRect(child);
    // QTreeView's visualRect for a child starts after the indentation; rowRect must start at the
    // left edge.
    QCOMPARE(row.left(), 0);
    const QImage image = outline.viewport()->grab().toImage();
    const QColor fill = image.pixelColor(2, row.center().y());
    QVERIFY(fill != QColor(Qt::white));
    // The same colour halfway along column 0 shows that the indentation and the cell share one
    // fill.
    QCOMPARE(image.pixelColor(outline.columnWidth(0) / 2, row.center().y()), fill);
}

void TestTableViews::rightClick_data()
{
    QTest::addColumn<int>("clickedRow"); // -1: below the last row
    QTest::addColumn<QList<int>>("selectionAfter");
    QTest::newRow("unselected row becomes the only selection") << 3 << QList<int>{3};
    // Row 1 is inside the selection of 0 to 2, so the click must not reduce it to a single row.
    QTest::newRow("selected row keeps all three") << 1 << QList<int>{0, 1, 2};
    QTest::newRow("below the last row changes nothing") << -1 << QList<int>{0, 1, 2};
}

void TestTableViews::rightClick()
{
    QFETCH(int, clickedRow);
    QFETCH(QList<int>, selectionAfter);

    TableWindow<HoverTableView> fixture(4);
    QVERIFY(fixture.shown());
    HoverTableView* table = fixture.table;
    fixture.select({0, 1, 2});

    // With four rows of 24 the empty space starts at 96, so the click for -1 lands at y 126.
    const QPoint point = clickedRow >= 0 ? fixture.pointInRow(clickedRow)
                                         : QPoint(150, table->yPositionPastLastRow() + 30);
    QTest::mouseClick(table->viewport(), Qt::RightButton, {}, point);
    QCOMPARE(fixture.selectedRows(), selectionAfter);
}

void TestTableViews::ruledEmptySpace_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("short list") << 3;
    QTest::newRow("empty list") << 0;
}

void TestTableViews::ruledEmptySpace()
{
    QFETCH(int, rows);
    TableWindow<HoverTableView> fixture(rows);
    QVERIFY(fixture.shown());
    HoverTableView* table = fixture.table;
    // With a white base, a pixel that is not white belongs to a line. The cells are empty and
    // nothing is selected, so no text or fill gets in the way.
    QPalette white = table->palette();
    white.setColor(QPalette::Base, Qt::white);
    table->setPalette(white);
    QCOMPARE(table->yPositionPastLastRow(), rows * rowHeight);

    const QImage image = table->viewport()->grab().toImage();
    QSet<int> lines;
    // Existing rows end in a separator whose place comes from RowPainter, so the test follows its
    // rectangle and not a position of its own.
    for (int row = 0; row < rows; ++row)
        lines.insert(RowPainter::separatorRect(table->rowRect(row)).y());
    int ruled = 0;
    // The first rule lies one row height below the last row and the others follow at the same
    // distance: 96, 120, 144 for three rows, and 24, 48, 72 for none.
    for (int y = rows * rowHeight + rowHeight; y < image.height(); y += rowHeight, ++ruled)
        lines.insert(y);
    // Without a minimum the test could pass on a viewport too low to hold a rule.
    QVERIFY(ruled >= 5);
    const int middle = image.width() / 2;
    for (int y = 0; y < image.height(); ++y) {
        const bool drawn = image.pixelColor(middle, y) != QColor(Qt::white);
        // Comparing both ways catches a missing line as well as one drawn where none belongs.
        QVERIFY2(drawn == lines.contains(y), qPrintable(QStringLiteral("line at y %1").arg(y)));
    }
    // The ruled lines fade towards both ends as the separators do.
    const int firstRule = rows * rowHeight + rowHeight;
    QCOMPARE(image.pixelColor(middle, firstRule), QColor::fromRgbF(0.8f, 0.8f, 0.8f));
    QCOMPARE(image.pixelColor(0, firstRule), QColor(Qt::white));
}

// With a row height of zero, stepping down the empty space by that height would never reach the
// bottom. The grab has to return, and the viewport has to stay white.
void TestTableViews::noRulesForRowHeightZero()
{
    TableWindow<HoverTableView> fixture(0);
    QVERIFY(fixture.shown());
    HoverTableView* table = fixture.table;
    table->verticalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setDefaultSectionSize(0);
    // Makes sure that the header took the zero, without which the rest would prove nothing.
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 0);
    QPalette white = table->palette();
    white.setColor(QPalette::Base, Qt::white);
    table->setPalette(white);

    const QImage image = table->viewport()->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE(image.pixelColor(image.width() / 2, y), QColor(Qt::white));
}

void TestTableViews::clickEditsAnEditableField()
{
    TableWindow<HoverEditTableView> fixture(3);
    makeEditable(fixture.model, {0, 2});
    QVERIFY(fixture.shown());
    HoverEditTableView* table = fixture.table;

    // Row 1 is not among the editable rows, so the click selects it and opens nothing.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, fixture.pointInRow(1, 250));
    QCOMPARE(fixture.selectedRows(), QList<int>{1});
    QVERIFY(!openEditor(table));

    // A click anywhere in the row edits its column-0 field.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, fixture.pointInRow(2, 250));
    QCOMPARE(fixture.selectedRows(), QList<int>{2});
    auto* editor = qobject_cast<QLineEdit*>(openEditor(table));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("row 2"));
    // The editor has to sit on the clicked row, not merely hold its text.
    QCOMPARE(editor->geometry().top(), table->visualRect(fixture.model.index(2, 0)).top());
}

// Row 0 is clicked first (its field is not editable, so no editor is open), then row 2 with the
// modifier; row 2's field is editable.
template <class Table>
void clickRowsZeroAndTwo(Qt::KeyboardModifier modifier, const QList<int>& selected)
{
    // A failed check leaves only this function. Both callers have nothing to do after it, so no
    // test code runs on with a broken fixture.
    TableWindow<Table> fixture(3);
    makeEditable(fixture.model, {1, 2});
    QVERIFY(fixture.shown());
    QTest::mouseClick(fixture.table->viewport(), Qt::LeftButton, {}, fixture.pointInRow(0));
    QTest::mouseClick(fixture.table->viewport(), Qt::LeftButton, modifier, fixture.pointInRow(2));
    // From row 0 to row 2, Shift gives 0, 1 and 2, and Ctrl gives 0 and 2. Row 2 could be edited,
    // so it is the modifier that keeps the editor closed.
    QCOMPARE(fixture.selectedRows(), selected);
    QVERIFY(!openEditor(fixture.table));
}

void TestTableViews::modifiedClickExtendsTheSelectionWithoutEditing_data()
{
    QTest::addColumn<bool>("withThumbnails");
    QTest::addColumn<Qt::KeyboardModifier>("modifier");
    QTest::addColumn<QList<int>>("selected");
    // Both table classes have to give the same results, and the class name in the row's title
    // tells which one failed.
    for (bool thumbnails : {false, true}) {
        const char* table = thumbnails ? "HoverEditTableView2" : "HoverEditTableView";
        QTest::addRow("%s, Shift", table) << thumbnails << Qt::ShiftModifier << QList<int>{0, 1, 2};
        QTest::addRow("%s, Ctrl", table) << thumbnails << Qt::ControlModifier << QList<int>{0, 2};
    }
}

void TestTableViews::modifiedClickExtendsTheSelectionWithoutEditing()
{
    QFETCH(bool, withThumbnails);
    QFETCH(Qt::KeyboardModifier, modifier);
    QFETCH(QList<int>, selected);
    // A template argument has to be known when compiling, so the data row can only choose between
    // two written-out calls.
    if (withThumbnails)
        clickRowsZeroAndTwo<HoverEditTableView2>(modifier, selected);
    else
        clickRowsZeroAndTwo<HoverEditTableView>(modifier, selected);
}

void TestTableViews::startEditModeForRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("edits");
    QTest::newRow("editable row") << 2 << true;
    QTest::newRow("field not editable") << 1 << false;
    QTest::newRow("before the first row") << -1 << false;
    // The model has rows 0 to 2, so 3 is the first row number past the end.
    QTest::newRow("past the last row") << 3 << false;
}

void TestTableViews::startEditModeForRow()
{
    QFETCH(int, row);
    QFETCH(bool, edits);

    TableWindow<HoverEditTableView> fixture(3);
    makeEditable(fixture.model, {0, 2});
    QVERIFY(fixture.shown());
    fixture.table->setFocus();
    // Starting from a selected row 0 shows both outcomes: a successful call moves the selection to
    // the requested row, and a refused one leaves it at row 0.
    fixture.select({0});

    fixture.table->startEditModeForRow(row);
    QCOMPARE(fixture.selectedRows(), edits ? QList<int>{row} : QList<int>{0});
    QWidget* editor = openEditor(fixture.table);
    QCOMPARE(editor != nullptr, edits);
    if (edits)
        QCOMPARE(editor->geometry().top(),
                 fixture.table->visualRect(fixture.model.index(row, 0)).top());
}

void TestTableViews::thumbnailClicks()
{
    TableWindow<HoverEditTableView2> fixture(3);
    makeEditable(fixture.model, {0, 1, 2});
    // A Qt view does not take ownership of its delegate, so the table is also passed as the
    // parent, which deletes it.
    fixture.table->setItemDelegate(new ThumbnailDelegate(fixture.table));
    QVERIFY(fixture.shown());
    QSignalSpy thumbnails(fixture.table, &HoverEditTableView2::thumbnailClicked);

    QTest::mouseClick(fixture.table->viewport(), Qt::LeftButton, {}, fixture.pointInRow(1, 10));
    QCOMPARE(thumbnails.size(), 1);
    QCOMPARE(thumbnails.at(0).at(0).toModelIndex(), fixture.model.index(1, 0));
    QVERIFY(openEditor(fixture.table)); // the field is edited as well

    // x 60 lies to the right of the 20 pixels, so the row is selected while the count of thumbnail
    // clicks stays at one.
    QTest::mouseClick(fixture.table->viewport(), Qt::LeftButton, {}, fixture.pointInRow(2, 60));
    QCOMPARE(thumbnails.size(), 1);
    QCOMPARE(fixture.selectedRows(), QList<int>{2});
}

void TestTableViews::delegateClearsEveryPaintedField()
{
    // A delegate that records what each cell is painted with.
    struct Recording : AGRowDelegate {
        // Holds the option of the latest paint. It is mutable because paintCell is const.
        mutable QStyleOptionViewItem painted;
        void paintCell(QPainter*, const QStyleOptionViewItem& option,
                       const QModelIndex&) const override
        {
            painted = option;
        }
    } delegate;
    QStandardItemModel model(2, 1);
    // Row 0 fills the text, the icon, the check mark and the background, so that each of these
    // fields has something to leave behind. Row 1 has no data at all.
    model.setData(model.index(0, 0), QStringLiteral("full row"));
    model.setData(model.index(0, 0), QColor(Qt::red), Qt::DecorationRole);
    model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(0, 0), QBrush(Qt::blue), Qt::BackgroundRole);

    QImage image(100, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    // A colour has no size of its own; Qt's delegates turn it into a pixmap of this size, which is
    // what makes the icon non-null below.
    option.decorationSize = QSize(16, 16);
    option.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus |
                   QStyle::State_MouseOver;
    delegate.paint(&painter, option, model.index(0, 0));
    QCOMPARE(delegate.painted.text, QStringLiteral("full row"));
    QVERIFY(!delegate.painted.icon.isNull());

    // Painting the empty row with the option left from the full one shows none of its data.
    delegate.paint(&painter, delegate.painted, model.index(1, 0));
    // This refers to the recorder's field, which the second paint has overwritten by now.
    const QStyleOptionViewItem& empty = delegate.painted;
    QVERIFY(empty.text.isEmpty());
    QVERIFY(empty.icon.isNull());
    // The features include the flags for text, decoration and check mark, so None means that no
    // leftover flag reserves space for them.
    QCOMPARE(empty.features, QStyleOptionViewItem::None);
    QCOMPARE(empty.backgroundBrush.style(), Qt::NoBrush);
    QCOMPARE(empty.index, model.index(1, 0));
    // Selection, focus and hover must be gone from the option, while the enabled state has to
    // survive; clearing the whole state would fail the next check.
    QVERIFY(!(empty.state &
              (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver)));
    QVERIFY(empty.state & QStyle::State_Enabled);
}

// Supplies a main() that creates the QApplication the widgets need. The include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTableViews)
#include "tst_tableviews.moc"
