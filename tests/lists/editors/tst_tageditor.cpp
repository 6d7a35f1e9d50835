/*
 * Tests the tag editor and the tag delete confirmation, each alone and as opened from a small
 * screen. An edit goes from the fields and colour buttons through Save into the tag record, then
 * to the data file and out as two notifications, and the tests look at each of these stages.
 * Refused, failed and cancelled edits must stop before anything is posted. The inventory is built
 * and saved first, then the screen, then the listeners, so that what they hear comes from the
 * editor. The confirmation only announces the user's answer, and the tags stay as they are until
 * someone acts on it.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "lists/editors/TagAskDeleteControl.h"
#include "lists/editors/TagEditControl.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An open inventory with the tags "Garage" (RED) and "Attic" (BLUE), saved.
struct Tags {
    // The order of these members matters: garage and attic are initialised by calling tag(), which
    // uses store, so store has to be constructed before them. Garage is added first and is
    // therefore the first tag in the model and in the file.
    TempInventory home;
    StoreFixture store;
    std::shared_ptr<QNP_Tags> garage = tag("T1", "Garage", "RED");
    std::shared_ptr<QNP_Tags> attic = tag("T2", "Attic", "BLUE");

    Tags()
    {
        Popover::setAnimationDuration(0);
        // Writes both tags to disk, the baseline for the tests that check what a later save
        // changed or left alone.
        QVERIFY(QNData::shared()->saveData(false).isNull());
    }
    // Adds to the model without saving. The colour is stored as a name such as "RED", whatever the
    // field's name suggests.
    std::shared_ptr<QNP_Tags> tag(const QString& id, const QString& name, const QString& colour)
    {
        auto tag = store.add(&QNP_Model::tags, id, name);
        tag->hexColorString = colour;
        return tag;
    }
    // Returns a copy of the list, so its size does not follow later changes, but the pointers in
    // it lead to the same tags as the model's.
    QList<std::shared_ptr<QNP_Tags>> tags() const { return *store.model().tags; }
    // Reads the file anew on each call. A file that cannot be opened gives an empty array, which
    // fails the size checks.
    QJsonArray saved() const
    {
        QFile file(home.dataFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value("tags").toArray();
    }
};

// Opens the tag editor and the delete confirmation as the tags screen does.
class TagScreen : public QWidget {
public:
    QPushButton* addButton = new QPushButton(QStringLiteral("Add"));
    EditorOpener* editor = new EditorOpener(this);
    // The prompt is given the name TagDelete, the same notification that this control posts when
    // OK is pressed.
    ConfirmationPrompt* askDelete =
        new ConfirmationPrompt(this, new TagAskDeleteControl, NotificationNames::TagDelete);

    TagScreen()
    {
        (new QVBoxLayout(this))->addWidget(addButton);
        resize(600, 500);
        show();
        QVERIFY(QTest::qWaitForWindowExposed(this));
    }
    // Without a tag the editor opens for a new one.
    TagEditControl* open(std::shared_ptr<QNP_Tags> tag = nullptr)
    {
        return editor->open<TagEditControl>(addButton, {}, std::move(tag), {});
    }
};

// The names posted, in order.
struct Posts : QObject {
    QStringList heard;

    // Listens for these two names alone, so other notifications cannot upset the exact comparisons
    // in the tests.
    Posts()
    {
        for (const QString name :
             {NotificationNames::dataReFetched, NotificationNames::TagRecordSave})
            NotificationCenter::defaultCenter()->observe(
                name, this,
                [this](const NotificationCenter::Notification& n) { heard.append(n.name); });
    }
};

// Returns once the progress display is gone or the editor itself has been deleted, so the checks
// after it see the outcome of the save.
void save(TagEditControl* editor)
{
    // A successful save can delete the editor while the loop below waits; the QPointer then reads
    // as null instead of dangling.
    const QPointer<TagEditControl> shown = editor;
    editor->saveButtonClick();
    QTRY_VERIFY(!shown || !shown->findChild<ProgressHud*>());
}

// The colours whose buttons are on, in the editor's button order.
QStringList onColours(const TagEditControl& editor)
{
    QStringList on;
    // The colour is taken from the object's name: "redButton" without its last six letters is
    // "red", which becomes "RED".
    for (const QToolButton* button : editor.findChildren<QToolButton*>())
        if (button->isChecked())
            on.append(button->objectName().chopped(6).toUpper()); // "...Button"
    return on;
}

// The reverse of the naming above: "GREEN" leads to the child called "greenButton". An unknown
// colour gives a null pointer.
QToolButton* button(const TagEditControl& editor, const QString& colour)
{
    return editor.findChild<QToolButton*>(colour.toLower() + "Button");
}

} // namespace

class TestTagEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the buttons to click, then a colour to set by code, where a null string means
    // none, and then the buttons and the name expected.
    void theColourButtons_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("setColour");
        QTest::addColumn<QStringList>("on");
        QTest::addColumn<QString>("name");
        // An editor that nobody has touched starts with white switched on.
        QTest::newRow("freshly loaded")
            << QStringList() << QString() << QStringList{"WHITE"} << "WHITE";
        // The buttons exclude each other, so pressing ORANGE switches GREEN off.
        QTest::newRow("two presses")
            << QStringList{"GREEN", "ORANGE"} << QString() << QStringList{"ORANGE"} << "ORANGE";
        // Pressing the button that is already on must not switch it off, as a plain checkable
        // button would.
        QTest::newRow("the same twice")
            << QStringList{"PINK", "PINK"} << QString() << QStringList{"PINK"} << "PINK";
        QTest::newRow("set PINK") << QStringList{"RED"} << "PINK" << QStringList{"PINK"} << "PINK";
        // A colour that has no button switches all of them off, RED included, and the name then
        // falls back to WHITE.
        QTest::newRow("set purple") << QStringList{"RED"} << "purple" << QStringList() << "WHITE";
        // The colour is matched with regard to case: "red" finds no button and even switches off
        // the white one that was on at the start.
        QTest::newRow("set in other case") << QStringList() << "red" << QStringList() << "WHITE";
    }
    void theColourButtons()
    {
        QFETCH(QStringList, presses);
        QFETCH(QString, setColour);
        QFETCH(QStringList, on);
        QFETCH(QString, name);
        TempInventory home;
        TagEditControl editor;
        // The clicks below are sent as mouse events to the buttons, so the editor is put on screen
        // first.
        editor.show();
        for (const QString& colour : presses)
            QTest::mouseClick(button(editor, colour), Qt::LeftButton);
        // Null means that the row sets no colour by code.
        if (!setColour.isNull())
            editor.setButtonForColor(setColour);
        QCOMPARE(onColours(editor), on);
        QCOMPARE(editor.getColorName(), name);
    }

    void getColorNameKeepsItsOrder()
    {
        TempInventory home;
        TagEditControl editor;
        editor.allButtonsOff();
        // With no button on, the editor still has to name a colour to store.
        QCOMPARE(editor.getColorName(), QString("WHITE"));
        // Two on at once, which only code can do: RED is tested before BLUE.
        editor.blueButton()->setChecked(true);
        editor.redButton()->setChecked(true);
        QCOMPARE(editor.getColorName(), QString("RED"));
        editor.allButtonsOff();
        // Orange is switched on first here, and blue was first above, yet gray and red are
        // reported. With one fixed order for testing the buttons, the time of switching plays no
        // part.
        editor.orangeButton()->setChecked(true);
        editor.grayButton()->setChecked(true);
        QCOMPARE(editor.getColorName(), QString("GRAY"));
    }

    // The first four rows must be refused with the given text, and those with a null error must be
    // saved.
    void theSaveChecksTheName_data()
    {
        QTest::addColumn<bool>("editGarage");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        const QString empty = "A tag name name cannot be empty!";
        const QString taken = "A tag with the same name already exists!";
        // A name made up of blanks counts as empty, although blanks around other text are kept.
        QTest::newRow("blank") << false << "   " << empty;
        QTest::newRow("empty") << true << "" << empty;
        QTest::newRow("another tag's name") << false << "Attic" << taken;
        QTest::newRow("renamed to another tag's") << true << "Attic" << taken;
        // "attic" is accepted for Garage although a tag "Attic" exists, because case makes names
        // different.
        QTest::newRow("only the case differs") << true << "attic" << QString();
        // The tag being edited is left out of the search for duplicates.
        QTest::newRow("unchanged") << true << "Garage" << QString();
        // The blanks count in the comparison, so this name does not clash with "Garage".
        QTest::newRow("blanks kept") << false << " Garage " << QString();
        QTest::newRow("new in other case") << false << "GARAGE" << QString();
    }
    void theSaveChecksTheName()
    {
        QFETCH(bool, editGarage);
        QFETCH(QString, name);
        QFETCH(QString, error);
        Tags inventory;
        TagScreen screen;
        Posts posts;
        TagEditControl* editor = screen.open(editGarage ? inventory.garage : nullptr);
        QCOMPARE(editor->titleLabel()->text(),
                 QString(editGarage ? "Edit inventory tag" : "Add a new inventory tag"));
        editor->tagNameCtl()->setText(name);
        save(editor);

        // An edit or a refused save leaves the two tags of the fixture, and an accepted new tag
        // makes three.
        const qsizetype count = editGarage || !error.isNull() ? 2 : 3;
        QCOMPARE(inventory.tags().size(), count);
        if (!error.isNull()) {
            // The plain pointer can still be used here, because a refused save leaves the editor
            // open.
            QVERIFY(editor->errorLabel()->isVisible());
            QCOMPARE(editor->errorLabel()->text(), error);
            QCOMPARE(inventory.garage->name, QString("Garage"));
            QVERIFY(posts.heard.isEmpty());
            QVERIFY(screen.editor->isShown());
            return;
        }
        // A new tag is appended, so it is the last in the list.
        const auto saved = editGarage ? inventory.garage : inventory.tags().last();
        QCOMPARE(saved->name, name);
        QCOMPARE(inventory.saved().size(), count);
        QCOMPARE(posts.heard, QStringList({"dataReFetched", "TagRecordSave"}));
        // After a successful save the popover closes by itself, which may take a few turns of the
        // event loop.
        QTRY_VERIFY(!screen.editor->popover());
    }

    void aStoredNameWithBlanksSavesUnchanged()
    {
        Tags inventory;
        // Changed in memory after the fixture's save, so the file still says "Garage" without
        // blanks until the editor saves.
        inventory.garage->name = " Garage ";
        TagScreen screen;
        const QPointer<TagEditControl> editor = screen.open(inventory.garage);
        // The field must show the name with its blanks, since saving takes the name from there.
        QCOMPARE(editor->tagNameCtl()->text(), QString(" Garage "));
        save(editor);
        // Both outcomes are fine: the editor has closed, or it is still there and shows no error.
        QVERIFY(!editor || !editor->errorLabel()->isVisible());
        // Garage was added first, so it is also the first in the file.
        QCOMPARE(inventory.saved().first()["name"].toString(), QString(" Garage "));
    }

    void aNewTagIsInsertedOnceWithItsFields()
    {
        Tags inventory;
        TagScreen screen;
        Posts posts;
        TagEditControl* editor = screen.open();
        editor->tagNameCtl()->setText("   ");
        // Refused for its blank name, and it must not leave a tag behind that the next save would
        // add to.
        save(editor);
        QCOMPARE(inventory.tags().size(), 2);
        // Mended, the second Save creates the tag, once.
        editor->tagNameCtl()->setText("Shed");
        editor->tagDescCtl()->setText("Behind the house");
        save(editor);
        QCOMPARE(inventory.tags().size(), 3);
        const auto shed = inventory.tags().last();
        // A new tag receives its ID on the way to the store.
        QVERIFY(shed->ID && !shed->ID->isEmpty());
        QCOMPARE(shed->desc, QString("Behind the house"));
        // No colour touched: white.
        QCOMPARE(shed->hexColorString, QString("WHITE"));
        const QJsonObject stored = inventory.saved().last().toObject();
        QCOMPARE(stored["name"].toString(), QString("Shed"));
        QCOMPARE(stored["hexColorString"].toString(), QString("WHITE"));
        // Two names for two presses of Save: the refused one posted nothing.
        QCOMPARE(posts.heard, QStringList({"dataReFetched", "TagRecordSave"}));
    }

    void anEditShowsTheTagAndSavesInPlace()
    {
        Tags inventory;
        // Set after the fixture's save, so the editor must take the description from the record
        // and not from the file.
        inventory.attic->desc = "Up the ladder";
        TagScreen screen;
        TagEditControl* editor = screen.open(inventory.attic);
        QCOMPARE(editor->tagNameCtl()->text(), QString("Attic"));
        QCOMPARE(editor->tagDescCtl()->text(), QString("Up the ladder"));
        QCOMPARE(onColours(*editor), QStringList{"BLUE"});
        // One click replaces BLUE, since just one colour can be on.
        QTest::mouseClick(editor->yellowButton(), Qt::LeftButton);
        save(editor);
        QCOMPARE(inventory.tags().size(), 2);
        QCOMPARE(inventory.attic->hexColorString, QString("YELLOW"));
        // Attic is the second of two tags and thus the last in the file; an edit must not move it
        // or add another.
        QCOMPARE(inventory.saved().last()["hexColorString"].toString(), QString("YELLOW"));
    }

    void anUnknownColourOpensWithNoButtonAndSavesWhite()
    {
        Tags inventory;
        // A colour that none of the buttons stands for.
        inventory.garage->hexColorString = "purple";
        TagScreen screen;
        TagEditControl* editor = screen.open(inventory.garage);
        QVERIFY(onColours(*editor).isEmpty());
        // Nothing was clicked, so no button is on and the name to store falls back to WHITE.
        // Saving such a tag therefore replaces its unknown colour.
        save(editor);
        QCOMPARE(inventory.garage->hexColorString, QString("WHITE"));
    }

    void aFailedWriteShowsItsReasonAndPostsNothing()
    {
        Tags inventory;
        TagScreen screen;
        Posts posts;
        // Created after the fixture, whose own save has to succeed, and before the editor's save,
        // which has to fail.
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        TagEditControl* editor = screen.open(inventory.garage);
        editor->tagNameCtl()->setText("Workshop");
        save(editor);
        QVERIFY(editor->errorLabel()->isVisible());
        QVERIFY(editor->errorLabel()->text().contains("No space left on device"));
        QVERIFY(posts.heard.isEmpty());
        // The popover stays open after the failure, so the user can read the reason and try again.
        QVERIFY(screen.editor->isShown());
        // The file must still hold the old name; a failed write may not damage what was there.
        QCOMPARE(inventory.saved().first()["name"].toString(), QString("Garage"));
    }

    void cancelChangesNothing()
    {
        Tags inventory;
        TagScreen screen;
        Posts posts;
        TagEditControl* editor = screen.open(inventory.garage);
        editor->tagNameCtl()->setText("Workshop");
        // Changes the colour as well as the name, to prove that neither reaches the record before
        // Save.
        QTest::mouseClick(editor->pinkButton(), Qt::LeftButton);
        editor->cancelButtonClick();
        QTRY_VERIFY(!screen.editor->isShown());
        QCOMPARE(inventory.garage->name, QString("Garage"));
        // The record itself is checked, not the file, because an editor that wrote into it while
        // typing would show up here.
        QCOMPARE(inventory.garage->hexColorString, QString("RED"));
        QCOMPARE(inventory.tags().size(), 2);
        QVERIFY(posts.heard.isEmpty());
        // Opened again: the stored values.
        editor = screen.open(inventory.garage);
        // Reopening must load from the record, with nothing left over from the cancelled edit.
        QCOMPARE(editor->tagNameCtl()->text(), QString("Garage"));
        QCOMPARE(onColours(*editor), QStringList{"RED"});
    }

    void okPostsTagDeleteAndLeavesThePopoverOpen()
    {
        Tags inventory;
        TagScreen screen;
        // Built without the prompt, to show what the control does alone.
        auto* confirmation = new TagAskDeleteControl;
        Popover popover(&screen);
        popover.setContentWidget(confirmation);
        popover.showRelativeTo({}, screen.addButton, Qt::TopEdge);
        QTRY_VERIFY(popover.isShown());
        QObject* poster = nullptr;
        QObject context;
        // The handler keeps the sender, which the notification carries as its object. Since the
        // lambda's parameter is auto, the call to value needs the word template.
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::TagDelete, &context,
            [&poster](const auto& n) { poster = n.object.template value<QObject*>(); });
        confirmation->okButtonClick();
        QCOMPARE(poster, confirmation);
        // Pressing OK posts and does nothing more: closing the popover and deleting the tag are
        // left to whoever listens.
        QVERIFY(popover.isShown());
        QCOMPARE(inventory.tags().size(), 2);
    }

    void theScreenActsOnItsConfirmationsOk()
    {
        Tags inventory;
        TagScreen screen;
        bool confirmed = false;
        // The text contains markup on purpose, and the function passed last is what should run
        // when OK is pressed.
        screen.askDelete->ask("<b>Garage</b>", screen.addButton, {}, [&] { confirmed = true; });
        // A null result from the cast would mean that the prompt shows some other control.
        auto* confirmation = qobject_cast<TagAskDeleteControl*>(screen.askDelete->confirmation());
        QVERIFY(confirmation);
        // A tag's name is shown as text, never as markup.
        QCOMPARE(confirmation->itemNameCtl()->text(), QString("<b>Garage</b>"));
        QCOMPARE(confirmation->itemNameCtl()->textFormat(), Qt::PlainText);
        confirmation->okButtonClick();
        // The flag is set by the function given to ask(), so the OK has travelled from the control
        // through the prompt to the screen.
        QVERIFY(confirmed);
    }

    void cancelClosesTheConfirmation()
    {
        Tags inventory;
        TagScreen screen;
        bool confirmed = false;
        screen.askDelete->ask("Garage", screen.addButton, {}, [&] { confirmed = true; });
        screen.askDelete->confirmation()->cancelButtonClick();
        QTRY_VERIFY(!screen.askDelete->popover()->isVisible());
        // Cancelling must also drop the pending question, so that a later TagDelete cannot run the
        // function given for this tag.
        QVERIFY(!screen.askDelete->isWaiting());
        QVERIFY(!confirmed);
        QCOMPARE(inventory.tags().size(), 2);
    }
};

// Provides main() for this test program; the .moc include after it belongs to the Q_OBJECT class
// above.
QTEST_MAIN(TestTagEditor)
#include "tst_tageditor.moc"
