/*
 * Drives text fields, a length-limiting validator and a label with simulated keys, clicks and
 * clipboard text, then checks what they report, accept and draw. For fields inside a table, a
 * delegate creates the field under test as the cell editor, and a shared fixture records every
 * edit notification together with the model's contents at that moment, so the order of commit and
 * report can be checked. The current editor is found through the application's focus widget, so
 * tests wait for an active window before sending input. The default notification centre and the
 * clipboard are shared by the whole process; a test that pastes therefore sets the clipboard
 * itself first.
 */
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/common/AGRowDelegate.h"
#include "ui/common/HoverEditTableView.h"
#include "ui/common/HoverEditTableView3.h"
#include "ui/common/QNNonTabTableTextField.h"
#include "ui/common/QNTableTextField.h"
#include "ui/common/QNTextField.h"
#include "ui/common/QN_SecureTextField.h"
#include "ui/common/SBTextLabel.h"
#include "ui/common/TxtLimitFormatter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Hands out the in-table field of the given kind for every cell.
template <class Field> class FieldDelegate : public AGRowDelegate {
public:
    using AGRowDelegate::AGRowDelegate;
    // Lets a test configure an editor it cannot reach beforehand, since createEditor makes a new
    // field on every call. Leave it empty when the field needs no setup.
    std::function<void(Field*)> madeField;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override
    {
        // The field becomes a child of the parent the view passes in, which then owns it. The hook
        // runs before the field is returned, so whatever it sets is in place before the first key
        // arrives.
        auto* field = new Field(parent);
        if (madeField)
            madeField(field);
        return field;
    }
};

// One received notification, copied at the time of the report so that a test can inspect it after
// editing has moved on.
struct Posted {
    QString name;
    // Stays null when the notification's object is not a QObject pointer.
    QObject* object = nullptr;
    QVariantMap userInfo;
    QString valueInModel; // row 0..2 joined, as the model held them when the report came
};

// A window with an editable value table and another field to click into; records the edit
// notifications.
template <class Table, class Field> struct EditWindow {
    // Members go in reverse order: the observer first, then the records and the model, and the
    // window last. The window deletes the table and the line edit, because its layout makes both
    // of them its children.
    QWidget window;
    Table* table = new Table;
    QLineEdit* elsewhere = new QLineEdit;
    // The cells start empty, so values() gives "||" before anything is typed.
    QStandardItemModel model{3, 1};
    // Must be declared after the table, whose pointer it is built with. setItemDelegate() does not
    // take ownership of it.
    FieldDelegate<Field>* delegate = new FieldDelegate<Field>(table);
    QList<Posted> posted;
    QObject observer;

    EditWindow()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(table);
        layout->addWidget(elsewhere);
        table->setModel(&model);
        table->setItemDelegate(delegate);
        // Both names are watched whatever the field type is, so a report under the wrong name is
        // recorded too and shows up in the name and count checks.
        for (const QString& name : {QString(NotificationNames::CategoryValueEditFinished),
                                    QString(NotificationNames::TableTextFieldEditFinished)}) {
            // values() is read inside the callback, not afterwards; only this shows whether the
            // typed text had reached the model before the report went out. The callback captures
            // this, so the fixture has to stay where it was built.
            NotificationCenter::defaultCenter()->observe(
                name, &observer, [this](const NotificationCenter::Notification& n) {
                    posted.append({n.name, n.object.value<QObject*>(), n.userInfo, values()});
                });
        }
        window.resize(500, 300);
        window.show();
        // Activation is only a request to the window system and completes later, which is why each
        // test checks shown() before using the keyboard.
        window.activateWindow();
    }

    bool shown() { return QTest::qWaitForWindowActive(&window); }

    // Joins the rows with a bar, so three rows with 42 in the middle one read "|42|" and an empty
    // row still keeps its place.
    QString values() const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.index(row, 0).data().toString());
        return texts.join(u'|');
    }

    // Gives null when nothing has focus or the focused widget is of another class, so it also
    // serves as the test for whether a cell is being edited.
    Field* editing() const { return qobject_cast<Field*>(QApplication::focusWidget()); }

    // The result is looked up through focus and not returned by the table, so it is null if the
    // table did not move focus into a new editor of this type.
    Field* startEditing(int row)
    {
        table->startEditModeForRow(row);
        return editing();
    }
};

// Sends a press and a release for each character, as a user would, so validators and key handlers
// take part. Empty text sends nothing.
void type(QWidget* field, const QString& text)
{
    QTest::keyClicks(field, text);
}

} // namespace

// Qt Test calls the private slots in the order they are declared, and a slot with a matching _data
// slot runs once for each row. Every test builds its own widgets, so no row sees a field left
// behind by another.
class TestTextFields : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void movementOfTableField_data();
    void movementOfTableField();
    void leavingByFocusReportsNoMovement();
    void screenMovesEditingFromRowToRow();
    void clickIntoBulkTableReportsNothing();
    void fieldOutsideATableReportsNothing();
    void editDelegateTakesTheReport();
    void nonTabFieldReportsTheFieldItself();

    void lengthLimit_data();
    void lengthLimit();

    void editCommands_data();
    void editCommands();
    void flatFieldAndLabelDrawing();
    void secureFieldKeepsItsGrey();
};

// Each row gives a key and the movement it must be reported as. Shift-Tab can arrive either as
// Backtab or as Tab with Shift held, and both have to read SHIFTTAB. The keypad's Enter carries
// the keypad modifier, which must not stop it from counting as TAB.
void TestTextFields::movementOfTableField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("movement");
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << "TAB";
    QTest::newRow("return is tab") << int(Qt::Key_Return) << 0 << "TAB";
    QTest::newRow("enter is tab") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "TAB";
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "SHIFTTAB";
    QTest::newRow("shift-tab") << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << "SHIFTTAB";
}

// Types into the middle row and ends the edit with the key under test. No observer starts another
// edit here, so focus has to come back to the table itself.
void TestTextFields::movementOfTableField()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, movement);

    EditWindow<HoverEditTableView, QNTableTextField> fixture;
    QVERIFY(fixture.shown());
    QNTableTextField* field = fixture.startEditing(1);
    QVERIFY(field);
    type(field, QStringLiteral("42"));
    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Exactly one report: the editor also loses focus as it closes, and that must not be reported
    // a second time.
    QCOMPARE(fixture.posted.size(), 1);
    const Posted& report = fixture.posted.first();
    QCOMPARE(report.name, QString(NotificationNames::CategoryValueEditFinished));
    QCOMPARE(report.object, fixture.table);
    // The movement is both the key and the value of the map, so a receiver can simply ask whether
    // the map contains "TAB" or "SHIFTTAB".
    QCOMPARE(report.userInfo, (QVariantMap{{movement, movement}}));
    QCOMPARE(report.valueInModel, QStringLiteral("|42|")); // committed before the report
    QCOMPARE(QApplication::focusWidget(), fixture.table);  // editing has ended
}

// An edit ended by a mouse click is still committed and reported, but with an empty map, which is
// how a receiver tells it from one ended by a key.
void TestTextFields::leavingByFocusReportsNoMovement()
{
    EditWindow<HoverEditTableView, QNTableTextField> fixture;
    QVERIFY(fixture.shown());
    QNTableTextField* field = fixture.startEditing(0);
    QVERIFY(field);
    type(field, QStringLiteral("7"));
    // The click moves focus to the line edit, and that loss of focus is what ends the edit in row
    // 0.
    QTest::mouseClick(fixture.elsewhere, Qt::LeftButton);

    QCOMPARE(fixture.posted.size(), 1);
    QCOMPARE(fixture.posted.first().userInfo, QVariantMap());
    QCOMPARE(fixture.posted.first().valueInModel, QStringLiteral("7||"));

    // Clicking into another row of an ordinary click-to-edit table reports as well.
    field = fixture.startEditing(0);
    // visualRect() answers in viewport coordinates, so the click has to be sent to the viewport
    // and not to the table.
    QTest::mouseClick(fixture.table->viewport(), Qt::LeftButton, {},
                      fixture.table->visualRect(fixture.model.index(2, 0)).center());
    QCOMPARE(fixture.posted.size(), 2);
    QCOMPARE(fixture.posted.last().userInfo, QVariantMap());
    QVERIFY(fixture.editing()); // and row 2 is being edited now
}

// Checks that a receiver may start the next edit from inside the notification, while the previous
// one is still being wound up. It also relies on the current index still being the reported row at
// that time.
void TestTextFields::screenMovesEditingFromRowToRow()
{
    EditWindow<HoverEditTableView, QNTableTextField> fixture;
    QVERIFY(fixture.shown());
    // What the value-snapshot screen does: Tab edits the next row, Shift-Tab the previous.
    QObject screen;
    // Comes in addition to the fixture's own observer, which keeps counting the same
    // notifications.
    NotificationCenter::defaultCenter()->observe(
        NotificationNames::CategoryValueEditFinished, &screen,
        [&fixture](const NotificationCenter::Notification& n) {
            // With three rows, Tab in row 2 gives (2 + 1) % 3 = 0, and Shift-Tab in row 0 gives (0
            // + 3 - 1) % 3 = 2. Adding the row count first keeps the left operand from becoming
            // -1, whose remainder in C++ would be negative.
            const int rows = fixture.model.rowCount();
            const int row = fixture.table->currentIndex().row();
            if (n.userInfo.contains(QStringLiteral("TAB")))
                fixture.table->startEditModeForRow((row + 1) % rows);
            else if (n.userInfo.contains(QStringLiteral("SHIFTTAB")))
                fixture.table->startEditModeForRow((row + rows - 1) % rows);
        });

    // Row 0 gets 10 and Tab leads to row 1; row 1 gets 20 and Return, which also counts as TAB,
    // leads to row 2; row 2 gets 30 and Tab wraps round to row 0. The editor is fetched afresh at
    // every step, because each move replaces it.
    QVERIFY(fixture.startEditing(0));
    type(fixture.editing(), QStringLiteral("10"));
    QTest::keyClick(fixture.editing(), Qt::Key_Tab);
    QVERIFY(fixture.editing());
    type(fixture.editing(), QStringLiteral("20"));
    QTest::keyClick(fixture.editing(), Qt::Key_Return);
    type(fixture.editing(), QStringLiteral("30"));
    QTest::keyClick(fixture.editing(), Qt::Key_Tab); // past the last row: the first again
    QCOMPARE(fixture.table->currentIndex().row(), 0);
    // Row 0 is left without typing this time. That still posts a report, and the 10 entered
    // earlier has to survive the second visit.
    QTest::keyClick(fixture.editing(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(fixture.table->currentIndex().row(), 2);
    QVERIFY(fixture.editing());

    QCOMPARE(fixture.values(), QStringLiteral("10|20|30"));
    // One report for each of the four keys that ended an edit; starting the next editor from the
    // observer adds none.
    QCOMPARE(fixture.posted.size(), 4);
}

// This table differs from the click-to-edit one above: a click into another row moves the edit and
// commits the text without a report, while keys go on being reported.
void TestTextFields::clickIntoBulkTableReportsNothing()
{
    EditWindow<HoverEditTableView3, QNTableTextField> fixture;
    QVERIFY(fixture.shown());
    QNTableTextField* field = fixture.startEditing(0);
    QVERIFY(field);
    type(field, QStringLiteral("lamp"));
    QTest::mouseClick(fixture.table->viewport(), Qt::LeftButton, {},
                      fixture.table->visualRect(fixture.model.index(2, 0)).center());

    QVERIFY(fixture.posted.isEmpty());
    QCOMPARE(fixture.values(), QStringLiteral("lamp||")); // the name still reached its row
    QVERIFY(fixture.editing());

    // Tab is still reported there.
    QTest::keyClick(fixture.editing(), Qt::Key_Tab);
    // The count is one because the earlier click added nothing; this report is for the Tab alone.
    QCOMPARE(fixture.posted.size(), 1);
}

// Uses the in-table field in a plain layout. Tab must then just move focus, with neither a
// notification nor a call to the edit delegate.
void TestTextFields::fieldOutsideATableReportsNothing()
{
    QObject observer;
    int reports = 0;
    NotificationCenter::defaultCenter()->observe(NotificationNames::CategoryValueEditFinished,
                                                 &observer, [&reports](auto&) { ++reports; });
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* field = new QNTableTextField;
    auto* next = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(next);
    bool delegated = false;
    // Set on purpose, to show that outside a table even an installed delegate stays silent.
    field->setEditDelegate(&observer, [&delegated](auto&, auto&) { delegated = true; });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // hasFocus() is true only inside the active window, so focus is set after the wait.
    field->setFocus();
    QVERIFY(field->hasFocus());

    QTest::keyClick(field, Qt::Key_Tab); // the ordinary focus chain
    // The line edit was added to the window after the field, which makes it the next stop in the
    // tab order.
    QVERIFY(next->hasFocus());
    QCOMPARE(reports, 0);
    QVERIFY(!delegated);
}

// With an edit delegate set, the field hands movement and text to that callback and posts no
// notification. The owner object passed along with the callback decides how long this lasts.
void TestTextFields::editDelegateTakesTheReport()
{
    EditWindow<HoverEditTableView, QNTableTextField> fixture;
    QVERIFY(fixture.shown());
    QList<QPair<QString, QString>> reports;
    // Held by pointer so that the test can destroy it in the middle of an edit.
    auto owner = std::make_unique<QObject>();
    // Has to be set before the first startEditing(), since it is called only while an editor is
    // being created. Every later editor gets the same callback.
    fixture.delegate->madeField = [&](QNTableTextField* field) {
        field->setEditDelegate(owner.get(),
                               [&reports](const QString& movement, const QString& text) {
                                   reports.append({movement, text});
                               });
    };

    type(fixture.startEditing(0), QStringLiteral("chair"));
    QTest::keyClick(fixture.editing(), Qt::Key_Backtab, Qt::ShiftModifier);
    type(fixture.startEditing(1), QStringLiteral("desk"));
    QTest::mouseClick(fixture.elsewhere, Qt::LeftButton);
    // In order of arrival: "chair" was ended by Shift-Tab and carries its movement, "desk" was
    // ended by the click and carries none.
    const QList<QPair<QString, QString>> expected{{QStringLiteral("SHIFTTAB"), "chair"},
                                                  {QString(), "desk"}};
    QCOMPARE(reports, expected);
    // A null and an empty QString compare equal, so the list comparison cannot tell them apart and
    // the null movement needs its own check.
    QVERIFY(reports.last().first.isNull());
    QVERIFY(fixture.posted.isEmpty());

    // Once its owner is gone, the field posts again.
    QNTableTextField* field = fixture.startEditing(2);
    // The editor of row 2 is already open and was given this owner, so the field has to notice the
    // loss when it reports, not when the callback is set.
    owner.reset();
    QTest::keyClick(field, Qt::Key_Tab);
    // Still the two earlier entries: the callback was not called again, and the report went out as
    // a notification instead.
    QCOMPARE(reports.size(), 2);
    QCOMPARE(fixture.posted.size(), 1);
}

// This field posts under the other name and gives no movement. Its map has the single key "OBJ"
// with the field itself, while the notification's object is the table, as before.
void TestTextFields::nonTabFieldReportsTheFieldItself()
{
    EditWindow<HoverEditTableView, QNNonTabTableTextField> fixture;
    QVERIFY(fixture.shown());
    // Each pass opens row 1 again, since the key before it ended the edit.
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_Backtab), int(Qt::Key_Return)}) {
        QNNonTabTableTextField* field = fixture.startEditing(1);
        QVERIFY(field);
        QTest::keyClick(field, Qt::Key(key));
        const Posted& report = fixture.posted.last();
        QCOMPARE(report.name, QString(NotificationNames::TableTextFieldEditFinished));
        QCOMPARE(report.object, fixture.table);
        QCOMPARE(report.userInfo.keys(), QStringList{QStringLiteral("OBJ")});
        QCOMPARE(report.userInfo.value(QStringLiteral("OBJ")).value<QObject*>(), field);
    }
    fixture.startEditing(0);
    QTest::mouseClick(fixture.elsewhere, Qt::LeftButton);
    // Three reports from the keys and one from the loss of focus, all under the same name.
    QCOMPARE(fixture.posted.size(), 4);
    for (const Posted& report : fixture.posted)
        QCOMPARE(report.name, QString(NotificationNames::TableTextFieldEditFinished));
}

// Each row either types or pastes and leaves the other column empty. Typing is judged character by
// character, a paste as a whole.
void TestTextFields::lengthLimit_data()
{
    QTest::addColumn<int>("maxLength"); // 0: the default
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");

    // These lengths sit just below, at and a little under the default limit of 256, so that one
    // more character or a short paste decides the outcome.
    const QString s255(255, u'a');
    const QString s256(256, u'a');
    const QString s250(250, u'a');
    QTest::newRow("256th character accepted") << 0 << s255 << "b"
                                              << "" << s255 + "b";
    QTest::newRow("257th character refused") << 0 << s256 << "b"
                                             << "" << s256;
    QTest::newRow("300-character paste refused whole") << 0 << ""
                                                       << "" << QString(300, u'p') << "";
    // 250 + 10 = 260 is over 256, so none of the ten characters goes in. In the next row 250 + 6 =
    // 256 just fits.
    QTest::newRow("paste that would pass the limit refused whole") << 0 << s250 << ""
                                                                   << "0123456789" << s250;
    QTest::newRow("paste up to the limit accepted") << 0 << s250 << ""
                                                    << "012345" << s250 + "012345";
    // Each of the two pasted characters takes two UTF-16 units, so the text would be 2 + 4 = 6
    // units long, over the limit of 4. Counted as whole characters it would be 4 and would fit, so
    // this row tells the two ways of counting apart.
    QTest::newRow("counted in UTF-16 units")
        << 4 << "ab"
        << "" << QStringLiteral("\U0001F600\U0001F600") << "ab";
    // The e makes five characters and is kept; the f would make six and is refused without undoing
    // the e.
    QTest::newRow("a set limit") << 5 << "abcd"
                                 << "ef"
                                 << ""
                                 << "abcde";
}

void TestTextFields::lengthLimit()
{
    QFETCH(int, maxLength);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, after);

    QLineEdit field;
    auto* limit = new TxtLimitFormatter(&field);
    // Checked before the row's own limit is applied, so every row also confirms the default.
    QCOMPARE(limit->maxLength(), 256);
    if (maxLength > 0)
        limit->setMaxLength(maxLength);
    field.setValidator(limit);
    field.setText(before);
    // Puts the cursor behind the existing text without selecting it, so typed or pasted text is
    // appended and replaces nothing.
    field.end(false);
    type(&field, typed);
    // Rows without a paste leave the clipboard alone.
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        field.paste();
    }
    QCOMPARE(field.text(), after);
}

// The field must win plain Ctrl combinations against a window command on the same keys, while a
// further Shift or Alt hands them to the window. Cutting and copying replace the clipboard's "XY"
// with the selected "b".
void TestTextFields::editCommands_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("windowShortcutFires");

    // The field holds "abc" with "b" selected; the clipboard holds "XY".
    QTest::newRow("ctrl-v pastes") << int(Qt::Key_V) << int(Qt::ControlModifier) << "aXYc"
                                   << "XY" << false;
    QTest::newRow("ctrl-x cuts") << int(Qt::Key_X) << int(Qt::ControlModifier) << "ac"
                                 << "b" << false;
    QTest::newRow("ctrl-c copies") << int(Qt::Key_C) << int(Qt::ControlModifier) << "abc"
                                   << "b" << false;
    QTest::newRow("ctrl-shift-v goes to the window")
        << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::ShiftModifier) << "abc"
        << "XY" << true;
    QTest::newRow("ctrl-alt-v goes to the window")
        << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::AltModifier) << "abc"
        << "XY" << true;
}

void TestTextFields::editCommands()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(bool, windowShortcutFires);

    QWidget window;
    auto* field = new QNTextField(&window);
    // A window command that claims the very keys.
    auto* command = new QAction(&window);
    // Key and modifiers are combined into one shortcut, the same one the test sends, so field and
    // window really compete for it.
    command->setShortcut(QKeySequence(key | modifiers));
    command->setShortcutContext(Qt::WindowShortcut);
    window.addAction(command);
    int fired = 0;
    connect(command, &QAction::triggered, this, [&fired] { ++fired; });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    field->setText(QStringLiteral("abc"));
    // Starts at index 1 with length 1, which selects the "b".
    field->setSelection(1, 1);
    // Set again for each row, because the cut and copy rows leave "b" behind.
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));

    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(fired, windowShortcutFires ? 1 : 0);

    // Selecting all belongs to the same group of commands. It is checked against whatever text the
    // command left, for example "ac" after the cut.
    if (!windowShortcutFires) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(field->selectedText(), field->text());
    }
}

// Samples single pixels of the rendered widgets. Both are 120 by 24, so (0, 12) lies halfway down
// the left edge, (60, 0) halfway along the top, and a coordinate of 2 is already inside the
// border.
void TestTextFields::flatFieldAndLabelDrawing()
{
    QWidget window;
    // A plain white window gives the field's translucent background a known colour to blend with.
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);
    auto* field = new QNTextField(&window);
    field->setGeometry(10, 10, 120, 24);
    auto* label = new SBTextLabel(&window);
    label->setGeometry(10, 50, 120, 24);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // While edited, the focus ring lies over the border.
    QCOMPARE(field->grab().toImage().pixelColor(1, 12).rgba(),
             field->palette().color(QPalette::Highlight).rgba());
    // Without focus the ring disappears, and the border beneath it can be sampled.
    field->clearFocus();
    QImage image = field->grab().toImage();
    QCOMPARE(image.pixelColor(0, 12).rgba(), QNTextField::defaultBorderColor().rgba());
    QCOMPARE(image.pixelColor(60, 0).rgba(), QNTextField::defaultBorderColor().rgba());
    QCOMPARE(image.pixelColor(60, 2).rgba(),
             QColor(Qt::white).rgba()); // translucent white over white

    // A colour found empty is drawn as its default.
    field->setQnBorderColor(Qt::red);
    QCOMPARE(field->grab().toImage().pixelColor(0, 12).rgba(), QColor(Qt::red).rgba());
    field->setQnBorderColor(QColor());
    QCOMPARE(field->grab().toImage().pixelColor(0, 12).rgba(),
             QNTextField::defaultBorderColor().rgba());
    // The getter gives the default as well, not the invalid colour that was set.
    QCOMPARE(field->qnBorderColor(), QNTextField::defaultBorderColor());

    label->setSBBackground(Qt::blue);
    QVERIFY(!label->UseBorder());
    image = label->grab().toImage();
    QCOMPARE(image.pixelColor(0, 12).rgba(),
             QColor(Qt::blue).rgba()); // no border line, only background
    // The same edge pixel that was blue now shows the border, while the background is unchanged
    // two pixels in.
    label->setUseBorder(true);
    image = label->grab().toImage();
    QCOMPARE(image.pixelColor(0, 12).rgba(), QNTextField::defaultBorderColor().rgba());
    QCOMPARE(image.pixelColor(2, 12).rgba(), QColor(Qt::blue).rgba());
}

// Tries to recolour the text through the palette and expects grey again after two different
// triggers: gaining focus, and typing.
void TestTextFields::secureFieldKeepsItsGrey()
{
    QWidget window;
    auto* secure = new QN_SecureTextField(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Built from fractions because QColor compares 16-bit channels: 0.5 is stored as about 32768,
    // whereas an 8-bit 128 becomes 32896 and would not compare equal.
    const QColor grey = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    QCOMPARE(secure->echoMode(), QLineEdit::Password);
    QCOMPARE(secure->palette().color(QPalette::Text), grey);

    QPalette red = secure->palette();
    red.setColor(QPalette::Text, Qt::red);
    secure->setPalette(red);
    // Focus goes elsewhere first, so that the next call is a real change of focus and not a call
    // without effect.
    other->setFocus();
    secure->setFocus();
    QCOMPARE(secure->palette().color(QPalette::Text), grey);
    // Red is set again with the focus already in place, so this time only the typing can bring the
    // grey back.
    secure->setPalette(red);
    type(secure, QStringLiteral("x"));
    QCOMPARE(secure->palette().color(QPalette::Text), grey);
    QCOMPARE(secure->text(), QStringLiteral("x"));
}

// Creates a full QApplication, which widgets need.
QTEST_MAIN(TestTextFields)
#include "tst_textfields.moc"
