/*
 * Drives a TagTokenField with real key, mouse, wheel and clipboard input and checks the tokens,
 * cells and geometry that result. Typed or pasted text is split at commas, offered to the delegate
 * if there is one, and what the delegate returns becomes the new tokens. A token's cell takes its
 * colours from the tag of the same name and the shared colour table, unless the delegate supplies
 * a cell of its own. Input tests need a shown field with keyboard focus, which ShownField sets up;
 * tests of cells and heights use a bare field.
 */
#include "support/TempInventory.h"

#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "ui/common/TagTokenField.h"
#include "ui/common/TokenFieldDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// The colour is a key into the colour table, such as "RED", although the member is called
// hexColorString.
std::shared_ptr<QNP_Tags> tag(const QString& id, const QString& name, const QString& colour)
{
    auto record = std::make_shared<QNP_Tags>();
    record->ID = id;
    record->name = name;
    record->hexColorString = colour;
    return record;
}

QColor table(const QString& key)
{
    return QNData::shared()->tagColors.value(key);
}

// Remembers what the field asked and answers as told.
struct Delegate : TokenFieldDelegate {
    QList<QStringList> added;
    QStringList substrings;
    QStringList completions;
    int clicks = 0;
    // Empty by default, which leaves the field to build the cell from its tags.
    std::optional<TokenAttachmentCell> ownCell;

    QStringList completionsForSubstring(TokenField*, const QString& substring, int, int*) override
    {
        substrings.append(substring);
        return completions;
    }
    QStringList shouldAddObjects(TokenField*, const QStringList& tokens, int) override
    {
        added.append(tokens);
        QStringList upper;
        for (const QString& token : tokens)
            upper.append(token.toUpper());
        return upper;
    }
    std::optional<TokenAttachmentCell> attachmentCellForRepresentedObject(TokenField*,
                                                                          const QString&) override
    {
        return ownCell;
    }
    void didClickOnToken(TokenField*) override { ++clicks; }
};

// Shows the field and gives its line edit the focus, so that key presses and focus changes behave
// as they do for a user.
struct ShownField {
    TagTokenField field;
    ShownField()
    {
        field.resize(400, 30);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.activateWindow();
        field.lineEdit()->setFocus();
    }
    void click(int token)
    {
        // The click goes to the field itself, since tokenRect() is in the field's own coordinates.
        QTest::mouseClick(&field, Qt::LeftButton, {}, field.tokenRect(token).center());
    }
};

} // namespace

class TestTagTokenField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A tag must match the token exactly, so "tools" finds none. Without a tag, or with a colour
    // the table lacks, the WHITE entries are used together with WHITE_TEXT.
    void tokensTakeTheColoursOfTheirTags_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QColor>("text");
        QTest::newRow("red tag") << "Tools"
                                 << "RED" << QColor(Qt::white);
        QTest::newRow("grey tag") << "Garage"
                                  << "GRAY" << QColor(Qt::white);
        QTest::newRow("typed, no tag") << "Attic"
                                       << "WHITE" << table("WHITE_TEXT");
        QTest::newRow("case differs") << "tools"
                                      << "WHITE" << table("WHITE_TEXT");
        QTest::newRow("colour not in table") << "Odd"
                                             << "WHITE" << table("WHITE_TEXT");
    }
    void tokensTakeTheColoursOfTheirTags()
    {
        QFETCH(QString, token);
        QFETCH(QString, colour);
        QFETCH(QColor, text);
        TagTokenField field;
        // Two tags share the name Tools: the first one wins, so the row expects RED and not GREEN.
        // PURPLE is the colour missing from the table.
        field.setCategoryTags({tag("T1", "Tools", "RED"), tag("T2", "Garage", "GRAY"),
                               tag("T3", "Tools", "GREEN"), tag("T4", "Odd", "PURPLE")});
        field.setObjectValue({token});

        const TokenAttachmentCell cell = field.cellForToken(token);
        QCOMPARE(cell.stringValue, token);
        QCOMPARE(cell.fillColor, table(colour));
        // The edge has its own table entry, named after the fill: "RED" for the fill goes with
        // "RED_LINE" for the stroke.
        QCOMPARE(cell.strokeColor, table(colour + "_LINE"));
        QCOMPARE(cell.textColor, text);
        QCOMPARE(cell.strokeWeight, 1.0);
        QCOMPARE(cell.baselineOffset, 2.0);
        QCOMPARE(cell.textFont.weight(), QFont::Light);
        QCOMPARE(cell.textFont.pointSize(), 11);
    }

    // The mark is kept as the token's text, not its index, and there is one at a time: clicking
    // Tools puts Garage back to the light font and the edge of 1.0.
    void theClickedTokenIsBoldAndHeavierUntilAnotherIsClicked()
    {
        ShownField shown;
        Delegate delegate;
        TagTokenField& field = shown.field;
        field.setDelegate(&delegate);
        field.showTags({tag("T1", "Tools", "RED"), tag("T2", "Garage", "GRAY")});
        field.setObjectValue({"Tools", "Garage", "Attic"});
        QCOMPARE(field.objectValue(), QStringList({"Tools", "Garage", "Attic"}));

        shown.click(1);
        QCOMPARE(field.selectedCellName(), QString("Garage"));
        QCOMPARE(field.selectedTokenIndex(), 1);
        QCOMPARE(delegate.clicks, 1);
        QCOMPARE(field.cellForToken("Garage").textFont.weight(), QFont::Bold);
        QCOMPARE(field.cellForToken("Garage").strokeWeight, 3.0);
        QCOMPARE(field.cellForToken("Tools").textFont.weight(), QFont::Light);

        shown.click(0);
        QCOMPARE(field.selectedCellName(), QString("Tools"));
        QCOMPARE(field.cellForToken("Tools").strokeWeight, 3.0);
        QCOMPARE(field.cellForToken("Garage").textFont.weight(), QFont::Light);
        QCOMPARE(field.cellForToken("Garage").strokeWeight, 1.0);

        // An untagged token turns bold but keeps the thin white edge.
        shown.click(2);
        QCOMPARE(field.cellForToken("Attic").textFont.weight(), QFont::Bold);
        QCOMPARE(field.cellForToken("Attic").strokeWeight, 1.0);

        // The mark outlives a new value that shows the same text.
        field.setObjectValue({"Attic"});
        QCOMPARE(field.cellForToken("Attic").textFont.weight(), QFont::Bold);
        // Three clicks were made; setting a value does not count as one.
        QCOMPARE(delegate.clicks, 3);
    }

    // The typed "b" is turned into a token before the click takes effect. It goes to the end of
    // the list, so index 0 still means the clicked "A".
    void aClickEndsTheTypingInProgress()
    {
        ShownField shown;
        Delegate delegate;
        TagTokenField& field = shown.field;
        field.setDelegate(&delegate);
        field.setObjectValue({"A"});
        QTest::keyClicks(field.lineEdit(), "b");
        shown.click(0);
        QCOMPARE(field.objectValue(), QStringList({"A", "B"}));
        QCOMPARE(field.selectedTokenIndex(), 0);
        QVERIFY(field.lineEdit()->text().isEmpty());
    }

    void typedTextBecomesTokensThroughTheDelegate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pressReturn");
        // One inner list per call to the delegate, so this checks how the tokens were grouped as
        // well as what they were.
        QTest::addColumn<QList<QStringList>>("asked");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QString>("left");
        QTest::newRow("comma") << "kit," << false << QList<QStringList>{{"kit"}}
                               << QStringList{"Old", "KIT"} << "";
        QTest::newRow("return") << "attic" << true << QList<QStringList>{{"attic"}}
                                << QStringList{"Old", "ATTIC"} << "";
        // Keys arrive one by one, so each comma ends what stands before it: " a " is trimmed to
        // "a", the blank between the next two commas is dropped without asking the delegate, and
        // "b" follows. No comma comes after "c", so it stays in the line edit.
        QTest::newRow("blank parts dropped")
            << " a , ,b,c" << false << QList<QStringList>{{"a"}, {"b"}}
            << QStringList{"Old", "A", "B"} << "c";
        // Return on an empty line must not reach the delegate, and no empty token may appear.
        QTest::newRow("return on nothing")
            << "" << true << QList<QStringList>{} << QStringList{"Old"} << "";
    }
    void typedTextBecomesTokensThroughTheDelegate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pressReturn);
        QFETCH(QList<QStringList>, asked);
        QFETCH(QStringList, tokens);
        QFETCH(QString, left);
        ShownField shown;
        Delegate delegate;
        shown.field.setDelegate(&delegate);
        shown.field.setObjectValue({"Old"});
        QTest::keyClicks(shown.field.lineEdit(), typed);
        if (pressReturn)
            QTest::keyClick(shown.field.lineEdit(), Qt::Key_Return);
        QCOMPARE(delegate.added, asked);
        QCOMPARE(shown.field.objectValue(), tokens);
        QCOMPARE(shown.field.lineEdit()->text(), left);
    }

    // A paste changes the text in one step, so the delegate gets one call with three tokens, where
    // typing the same text would give three calls. The closing comma ends the last token too.
    void aPasteOfSeveralTokensIsHandedOverAtOnce()
    {
        ShownField shown;
        Delegate delegate;
        shown.field.setDelegate(&delegate);
        QApplication::clipboard()->setText("Tools, Garage, Attic,");
        QTest::keyClick(shown.field.lineEdit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(delegate.added, QList<QStringList>({{"Tools", "Garage", "Attic"}}));
        QCOMPARE(shown.field.objectValue(), QStringList({"TOOLS", "GARAGE", "ATTIC"}));
    }

    void leavingTheFieldEndsTheToken()
    {
        QWidget window;
        auto* field = new TagTokenField(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), "Loft");
        // Moving the focus to another widget is what ends the token. No delegate is set, so the
        // text is taken as typed.
        other->setFocus();
        QCOMPARE(field->objectValue(), QStringList({"Loft"}));
    }

    // Removal takes two steps when no token is selected: the first Backspace selects C, the second
    // deletes it. After a click the token is already selected, so a single Delete is enough. The
    // keys go to the line edit, and the field acts on them while no text is typed.
    void backspaceSelectsTheLastTokenThenRemovesIt()
    {
        ShownField shown;
        shown.field.setObjectValue({"A", "B", "C"});
        QLineEdit* line = shown.field.lineEdit();
        QTest::keyClick(line, Qt::Key_Backspace);
        QCOMPARE(shown.field.selectedTokenIndex(), 2);
        QCOMPARE(shown.field.objectValue().size(), 3);
        QTest::keyClick(line, Qt::Key_Backspace);
        QCOMPARE(shown.field.objectValue(), QStringList({"A", "B"}));
        shown.click(0);
        QTest::keyClick(line, Qt::Key_Delete);
        QCOMPARE(shown.field.objectValue(), QStringList({"B"}));
        // With text typed, Backspace edits the text.
        QTest::keyClicks(line, "xy");
        QTest::keyClick(line, Qt::Key_Backspace);
        QCOMPARE(line->text(), QString("x"));
        QCOMPARE(shown.field.objectValue(), QStringList({"B"}));
    }

    void completionsComeFromTheDelegateAndChoosingOneMakesAToken()
    {
        ShownField shown;
        Delegate delegate;
        delegate.completions = {"Kitchen", "Kit bag"};
        shown.field.setDelegate(&delegate);
        QTest::keyClicks(shown.field.lineEdit(), "kit");
        // The delegate is asked again after each key, with the whole text typed so far.
        QCOMPARE(delegate.substrings, QStringList({"k", "ki", "kit"}));
        // The completer may be a child of the line edit or of the field, so both are searched.
        QCompleter* completer = shown.field.lineEdit()->findChild<QCompleter*>();
        if (!completer)
            completer = shown.field.findChild<QCompleter*>();
        QVERIFY(completer);
        // The popup may open a little after the last key, so this waits for it.
        QTRY_VERIFY(completer->popup()->isVisible());
        QCOMPARE(completer->completionCount(), 2);
        // Emitting the signal stands for picking a row in the popup. The choice passes through the
        // delegate, which makes it upper case, and replaces the typed "kit", so no second token
        // appears.
        emit completer->activated(QStringLiteral("Kitchen"));
        QCOMPARE(shown.field.objectValue(), QStringList({"KITCHEN"}));
        QVERIFY(!completer->popup()->isVisible());
    }

    // A RED tag named Tools exists, so the magenta cell shows that the delegate's answer goes
    // before the tag lookup.
    void theDelegatesOwnCellIsUsedUnchanged()
    {
        Delegate delegate;
        TokenAttachmentCell own;
        own.stringValue = "mine";
        own.fillColor = Qt::magenta;
        delegate.ownCell = own;
        TagTokenField field;
        field.setDelegate(&delegate);
        field.setCategoryTags({tag("T1", "Tools", "RED")});
        const TokenAttachmentCell cell = field.cellForToken("Tools");
        QCOMPARE(cell.stringValue, QString("mine"));
        QCOMPARE(cell.fillColor, QColor(Qt::magenta));
    }

    // The result follows the list of ids, not the model: T2 comes first, so Garage stands before
    // Tools. An id without a tag, such as GONE, is skipped, and of two tags with the ID T1 the
    // first is taken. A null list gives no tags.
    void anItemsTagsAreLookedUpInItsOrder()
    {
        TempInventory home;
        auto model = std::make_shared<QNP_Model>();
        model->allocateEmptyArrays();
        model->tags->append(
            {tag("T1", "Tools", "RED"), tag("T2", "Garage", "GRAY"), tag("T1", "Shadow", "BLUE")});
        // tagsForIDs() is given nothing but ids and finds the tags through the shared data, so the
        // model has to be in place before the call.
        QNData::shared()->setAppData(model);
        auto ids = makeIdList();
        *ids = {"T2", "GONE", "T1"};

        TagTokenField field;
        // showTags() sets both the tags and the tokens, which is why the value and categoryTags()
        // are checked after one call.
        field.showTags(TagTokenField::tagsForIDs(ids));
        QCOMPARE(field.objectValue(), QStringList({"Garage", "Tools"}));
        QCOMPARE(field.categoryTags().size(), 2);
        QCOMPARE(field.cellForToken("Tools").fillColor, table("RED"));
        QVERIFY(TagTokenField::tagsForIDs(nullptr).isEmpty());
    }

    void aFieldThatIsNotEditableOnlyShows()
    {
        TagTokenField field;
        field.setEditable(false);
        field.setObjectValue({"Tools", "Garage"});
        field.resize(300, 30);
        // A child of a hidden widget is not visible either, so the field must be shown before the
        // check on the line edit means anything.
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QVERIFY(!field.lineEdit()->isVisible());
        QVERIFY(field.tokenRect(0).right() < field.tokenRect(1).left());
    }

    // The height is asked for before the field has that size, as a layout would do. The token
    // rectangles depend on the real width, so they are read after the resize.
    void tokensWrapOntoNewLinesInANarrowField()
    {
        TagTokenField field;
        field.setObjectValue({"A long tag name", "Another long tag", "Third"});
        const int narrow = field.heightForWidth(120);
        const int wide = field.heightForWidth(800);
        QVERIFY2(narrow > wide, qPrintable(QString("%1 <= %2").arg(narrow).arg(wide)));
        field.resize(120, narrow);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QVERIFY(field.tokenRect(1).top() > field.tokenRect(0).top());
    }

    // Forty tags would make the field, and the editor around it, taller than the screen.
    void manyTokensScrollWithTheTypingLineInView()
    {
        QStringList many;
        for (int index = 1; index <= 40; ++index)
            many << QStringLiteral("Tag number %1").arg(index);
        TagTokenField field;
        field.setObjectValue({"Tools"});
        // The height with one token is the yardstick: forty tokens must take more than twice that
        // and at most five times.
        const int fewLines = field.heightForWidth(300);
        field.setObjectValue(many);
        const int height = field.heightForWidth(300);
        QVERIFY2(height <= 5 * fewLines && height > 2 * fewLines,
                 qPrintable(QString("%1, one line %2").arg(height).arg(fewLines)));
        field.resize(300, height);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        // The search is limited to direct children, so scroll bars deeper down, such as those of a
        // popup, are not found.
        auto* scrollBar = field.findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(scrollBar && scrollBar->isVisible());
        // The first and the last token cannot both be in view, whichever end the field starts at.
        QVERIFY(!field.rect().contains(field.tokenRect(0)) ||
                !field.rect().contains(field.tokenRect(39)));

        // Typing brings the typing line, and a new token, into view.
        field.activateWindow();
        field.lineEdit()->setFocus();
        QTest::keyClicks(field.lineEdit(), "Attic,");
        QCOMPARE(field.objectValue().last(), QString("Attic"));
        QVERIFY(field.rect().contains(field.lineEdit()->geometry()));
        // Index 40 is the new, forty-first token. Rectangles move with the scrolling, so the first
        // token now lies above the field with a negative bottom.
        QVERIFY(field.rect().contains(field.tokenRect(40)));
        QVERIFY(field.tokenRect(0).bottom() < 0);

        // The wheel scrolls back to the first tags, a page a turn at most; a click there still
        // hits its token.
        for (int turn = 0; turn < 10 && scrollBar->value() > 0; ++turn) {
            // An angle delta of 480 is four notches of 120, and positive means up. The limit of
            // ten turns ends the loop even if the bar does not move, and the check after it then
            // fails.
            QWheelEvent wheel(QPointF(10, 10), field.mapToGlobal(QPointF(10, 10)), {}, {0, 480},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&field, &wheel);
        }
        QCOMPARE(scrollBar->value(), 0);
        // The hit test has to take the scroll position into account just as tokenRect() does.
        QCOMPARE(field.tokenAt(field.tokenRect(0).center()), 0);
    }

    // Without editing there is no limit on the height: the same width of 300 must give enough room
    // for the last token, with no scroll bar.
    void aFieldThatIsNotEditableShowsEveryLine()
    {
        TagTokenField field;
        field.setEditable(false);
        QStringList many;
        for (int index = 1; index <= 40; ++index)
            many << QStringLiteral("Tag %1").arg(index);
        field.setObjectValue(many);
        const int height = field.heightForWidth(300);
        field.resize(300, height);
        auto* scrollBar = field.findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
        // The field is not shown in this test, so isVisible() would be false in any case;
        // isHidden() tells whether the bar itself was hidden.
        QVERIFY(!scrollBar || scrollBar->isHidden());
        QVERIFY(field.tokenRect(39).bottom() <= height);
    }
};

QTEST_MAIN(TestTagTokenField)
#include "tst_tagtokenfield.moc"
