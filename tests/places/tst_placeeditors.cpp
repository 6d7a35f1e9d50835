/*
 * Drives the room editor and the collection editor through their widgets and checks what a save, a
 * refusal or a failed write leaves behind. A test builds a two-record store, starts listening for
 * notifications, opens an editor on one record or on a new one, types and saves. It then reads the
 * error label, the records in memory, the notifications heard and, in some tests, the data file.
 * The bool "rooms" picks the kind, so that one test body covers both. Listening starts after the
 * store is filled, so the lists hold what the editor caused.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/DiscardQuestion.h"
#include "support/ui/ScriptedDialogs.h"

#include "places/editors/EditCollection.h"
#include "places/editors/EditRoomsCtl.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

Q_DECLARE_METATYPE(PlaceEditor*)

namespace {

// What an editor's kind gives the table below.
struct Kind {
    QString noun;
    QString emptyName;
    QString nameInUse;
    // Expected after dataReFetched when a save of this kind succeeds.
    QString saveNotification;
};

// A room or a collection named "Garage" (ID "G") beside "Attic" (ID "A"), at positions 0 and
// 1, and an editor for the kind.
struct Inventory {
    // Declared before the store, so it is built first and destroyed last; the store lives wholly
    // within its lifetime.
    TempInventory home;
    StoreFixture store;
    bool rooms;

    explicit Inventory(bool rooms) : rooms(rooms)
    {
        // The first element fixes the tuple type and the braced one converts to it. "G" comes
        // first in the array and has position 0, so array order and positions agree at the start.
        for (const auto& [id, name, position] : {std::tuple{"G", "Garage", 0}, {"A", "Attic", 1}}) {
            if (rooms)
                store.add(&QNP_Model::rooms, QLatin1String(id), QLatin1String(name))->sortOrder =
                    position;
            else
                store.add(&QNP_Model::collections, QLatin1String(id), QLatin1String(name))
                    ->sortOrder = position;
        }
    }

    // An editor filled for the record with the ID, or for a new one.
    std::unique_ptr<PlaceEditor> editor(const QString& id = {}, bool canReorder = false)
    {
        std::unique_ptr<PlaceEditor> editor;
        if (rooms) {
            // This pointer hides the bool of the same name within the block, so the kind has to be
            // tested before it.
            auto* rooms = new EditRoomsCtl;
            // A null record makes the editor add a new one; an ID makes it edit the stored record.
            rooms->setObjectRecord(id.isEmpty() ? nullptr : QNData::shared()->getRoomFromID(id));
            editor.reset(rooms);
        } else {
            auto* collections = new EditCollection;
            collections->setObjectRecord(id.isEmpty() ? nullptr
                                                      : QNData::shared()->getCollectionFromID(id));
            editor.reset(collections);
        }
        editor->setCanReorder(canReorder);
        // Filling the form comes last, once the record and the reorder flag are set.
        editor->setValues();
        return editor;
    }

    // Name, description and position of each record, in array order.
    QStringList records() const
    {
        QStringList lines;
        // Generic because the two lists hold different record types. A missing name or description
        // prints as "-", so an untouched fixture record reads "Garage|-|0", while one saved with
        // an empty description reads "Garage||0".
        const auto add = [&lines](const auto& list) {
            for (const auto& record : *list)
                lines.append(QStringLiteral("%1|%2|%3")
                                 .arg(record->name.value_or("-"), record->desc.value_or("-"))
                                 .arg(record->sortOrder));
        };
        if (rooms)
            add(store.model().rooms);
        else
            add(store.model().collections);
        return lines;
    }
};

// The messages are compared with the label's text in full, so a change of wording in an editor has
// to be made here too.
Kind kindOf(bool rooms)
{
    if (rooms)
        return {"room", "A room cannot be empty!", "A room with the same name already exists!",
                NotificationNames::RoomsSave};
    return {"collection", "A collection name cannot be empty!",
            "A collection with the same name already exists!", NotificationNames::CollectionsSave};
}

// The notifications of a save, in order.
struct Heard : QObject {
    QStringList names;
    Heard()
    {
        // Both kinds' save names are observed, so a room editor that posted the collections' name
        // would be caught by the comparison of the whole list.
        for (const QString& name :
             {QString(NotificationNames::dataReFetched), QString(NotificationNames::RoomsSave),
              QString(NotificationNames::CollectionsSave)})
            NotificationCenter::defaultCenter()->observe(
                name, this,
                [this](const NotificationCenter::Notification& n) { names.append(n.name); });
    }
};

// A null description, the default, leaves that field alone; "" is not null and empties it.
void type(PlaceEditor& editor, const QString& name, const QString& desc = {})
{
    // Both kinds of editor must keep these object names: findChild returns null for an unknown
    // one, and the call on it would crash the test.
    editor.findChild<QLineEdit*>("categoryNameCtl")->setText(name);
    if (!desc.isNull())
        editor.findChild<QLineEdit*>("categoryDescCtl")->setText(desc);
}

void save(PlaceEditor& editor)
{
    editor.saveButtonClick();
    // The save counts as finished when its progress display is gone, so results are read only
    // after this wait. On a timeout the macro returns from this helper alone, and the calling test
    // runs on to its own checks.
    QTRY_VERIFY(!editor.findChild<ProgressHud*>());
}

// Callers ask isHidden() and not isVisible(): an editor that is never shown on screen has no
// visible children, but isHidden() still tells whether the label itself was hidden.
QLabel* error(const PlaceEditor& editor)
{
    return editor.findChild<QLabel*>("errorLabel");
}

void bothKinds()
{
    QTest::addColumn<bool>("rooms");
    QTest::newRow("rooms") << true;
    QTest::newRow("collections") << false;
}

} // namespace

class TestPlaceEditors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The "empty" column selects which of the two messages is expected. An empty ID opens the
    // editor for a new record.
    void refusedNamesShowTheMessageAndChangeNothing_data()
    {
        QTest::addColumn<bool>("rooms");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("empty");
        for (const bool rooms : {true, false}) {
            const char* kind = rooms ? "room" : "collection";
            // A name of blanks and tabs alone counts as empty.
            QTest::addRow("%s: blank", kind) << rooms << QString() << "  \t " << true;
            QTest::addRow("%s: empty", kind) << rooms << QString() << "" << true;
            QTest::addRow("%s: add an exact duplicate", kind)
                << rooms << QString() << "Garage" << false;
            // "Garage" belongs to record "G", so "A" may not take it.
            QTest::addRow("%s: rename to another's name", kind) << rooms << "A"
                                                                << "Garage" << false;
        }
    }
    void refusedNamesShowTheMessageAndChangeNothing()
    {
        QFETCH(bool, rooms);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(bool, empty);
        Inventory inventory(rooms);
        // Taken before the editor exists, so a change made by merely opening it would show as
        // well.
        const QStringList before = inventory.records();
        Heard heard;
        auto editor = inventory.editor(id);
        // The description is changed too, so a refusal that still stored the other field would
        // fail the comparison below.
        type(*editor, name, "new description");
        save(*editor);
        QVERIFY(!error(*editor)->isHidden());
        QCOMPARE(error(*editor)->text(), empty ? kindOf(rooms).emptyName : kindOf(rooms).nameInUse);
        QCOMPARE(inventory.records(), before);
        QVERIFY(heard.names.isEmpty());
        // The fixture itself leaves no data file, so one found here could only come from a write
        // by the refused save.
        QVERIFY(!QFile::exists(inventory.home.dataFile()));

        // Cancel after the refusal leaves the store as it was.
        editor->cancelButtonClick();
        QCOMPARE(inventory.records(), before);
    }

    // The duplicate check is exact: "garage" and "Garage " both differ from "Garage" and may stand
    // beside it. Blanks around a name are kept, not trimmed.
    void acceptedNamesAreStoredAsTyped_data()
    {
        QTest::addColumn<bool>("rooms");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        for (const bool rooms : {true, false}) {
            const char* kind = rooms ? "room" : "collection";
            QTest::addRow("%s: other letter case", kind) << rooms << "A"
                                                         << "garage";
            QTest::addRow("%s: a trailing blank", kind) << rooms << "A"
                                                        << "Garage ";
            // A record does not clash with itself, so saving it under an unchanged name goes
            // through.
            QTest::addRow("%s: its own unchanged name", kind) << rooms << "G"
                                                              << "Garage";
            QTest::addRow("%s: its own name with blanks", kind) << rooms << "G"
                                                                << " Garage";
        }
    }
    void acceptedNamesAreStoredAsTyped()
    {
        QFETCH(bool, rooms);
        QFETCH(QString, id);
        QFETCH(QString, name);
        Inventory inventory(rooms);
        Heard heard;
        auto editor = inventory.editor(id);
        type(*editor, name, "");
        save(*editor);
        QVERIFY(error(*editor)->isHidden());
        const QStringList records = inventory.records();
        QCOMPARE(records.size(), 2);
        // Renaming "A" to "garage" must give "garage||1": the new name, an empty description and
        // the old position. The line is looked for anywhere in the array.
        QVERIFY2(records.contains(name + "||" + (id == "G" ? "0" : "1")),
                 qPrintable(records.join(", ")));
        // The order matters as well: the general notification comes before the kind's own.
        QCOMPARE(heard.names,
                 QStringList({NotificationNames::dataReFetched, kindOf(rooms).saveNotification}));
        QVERIFY(QFile::exists(inventory.home.dataFile()));
    }

    void editingFillsTheFormAndTitles_data() { bothKinds(); }
    void editingFillsTheFormAndTitles()
    {
        QFETCH(bool, rooms);
        Inventory inventory(rooms);
        const QString noun = kindOf(rooms).noun;
        auto editor = inventory.editor("G");
        QCOMPARE(editor->findChild<QLabel*>("titleLabel")->text(), "Edit " + noun);
        QCOMPARE(editor->findChild<QLineEdit*>("categoryNameCtl")->text(), QString("Garage"));
        // Without an ID the same form opens blank, under the title for adding.
        auto adding = inventory.editor();
        QCOMPARE(adding->findChild<QLabel*>("titleLabel")->text(), "Add a new " + noun);
        QCOMPARE(adding->findChild<QLineEdit*>("categoryNameCtl")->text(), QString());
        QVERIFY(error(*adding)->isHidden());
    }

    // In the popover, Return in either field saves, once.
    void returnInAFieldSaves()
    {
        Inventory inventory(true);
        Heard heard;
        QWidget window;
        window.resize(600, 400);
        window.show();
        // The setting is static, so it holds for popovers made later in this process too.
        Popover::setAnimationDuration(0);
        auto* popover = new Popover(&window);
        // The unique_ptr gives the editor up, so that it does not delete a widget the popover is
        // showing.
        PlaceEditor* editor = inventory.editor().release();
        popover->setContentWidget(editor);
        popover->showRelativeTo({}, &window, Qt::BottomEdge);
        type(*editor, "Loft");
        QTest::keyClick(editor->findChild<QLineEdit*>("categoryDescCtl"), Qt::Key_Return);
        QTRY_VERIFY(!editor->findChild<ProgressHud*>());
        // The two fixture records and "Loft". A second successful save would also double the pair
        // of notifications below.
        QCOMPARE(inventory.store.model().rooms->size(), 3);
        // Spelled out instead of using the constants, which pins the text of the names themselves.
        QCOMPARE(heard.names, (QStringList{"dataReFetched", "RoomsSave"}));
    }

    // Escape closes an untouched editor at once; with typing it asks first.
    void escapeAsksBeforeTypingIsDiscarded()
    {
        Inventory inventory(true);
        ScriptedDialogs dialogs;
        QWidget window;
        window.resize(600, 400);
        window.show();
        Popover::setAnimationDuration(0);
        // Each round gets its own popover and editor: first untouched, then with typing.
        for (const bool typed : {false, true}) {
            auto* popover = new Popover(&window);
            auto* editor = inventory.editor("G").release();
            popover->setContentWidget(editor);
            popover->showRelativeTo({}, &window, Qt::BottomEdge);
            QLineEdit* desc = editor->findChild<QLineEdit*>("categoryDescCtl");
            DiscardQuestion::escapeAfter(typed, popover, desc, dialogs);
            // A failed check inside the helper returns from the helper only, so the loop has to
            // stop itself.
            if (QTest::currentTestFailed())
                return;
        }
    }

    void aNewRecordGoesFirstInManualOrder_data()
    {
        QTest::addColumn<bool>("rooms");
        QTest::addColumn<bool>("canReorder");
        QTest::addColumn<QStringList>("expected");
        for (const bool rooms : {true, false}) {
            const char* kind = rooms ? "room" : "collection";
            // The new record takes position 0 and the others move up by one, 0 to 1 and 1 to 2,
            // yet it stands last in the array.
            QTest::addRow("%s, manual order", kind)
                << rooms << true << QStringList{"Garage||1", "Attic||2", "Loft|up|0"};
            // Without reordering the old positions stay, and "Loft" shares 0 with "Garage".
            QTest::addRow("%s, name order", kind)
                << rooms << false << QStringList{"Garage||0", "Attic||1", "Loft|up|0"};
        }
    }
    void aNewRecordGoesFirstInManualOrder()
    {
        QFETCH(bool, rooms);
        QFETCH(bool, canReorder);
        QFETCH(QStringList, expected);
        Inventory inventory(rooms);
        auto editor = inventory.editor({}, canReorder);
        type(*editor, "Loft", "up");
        save(*editor);
        // The fixture's records have no description; the new one has a new upper-case ID.
        QStringList records = inventory.records();
        // Turns "Garage|-|1" into "Garage||1", the form used in the table.
        for (QString& line : records)
            line.replace("|-|", "||");
        QCOMPARE(records, expected);
        // The new record is appended, so the last one is the one just saved.
        const auto id = rooms ? inventory.store.model().rooms->last()->ID
                              : inventory.store.model().collections->last()->ID;
        QVERIFY(id && !id->isEmpty() && *id == id->toUpper());
    }

    void aFailedWriteShowsItsReasonAndPostsNothing_data() { bothKinds(); }
    void aFailedWriteShowsItsReasonAndPostsNothing()
    {
        QFETCH(bool, rooms);
        Inventory inventory(rooms);
        WriteSeam seam;
        seam.failWith(QStringLiteral("The disk is full"));
        Heard heard;
        auto editor = inventory.editor("A");
        type(*editor, "Loft");
        save(*editor);
        QVERIFY(!error(*editor)->isHidden());
        // Only the reason has to appear; the editor may put words around it.
        QVERIFY2(error(*editor)->text().contains("The disk is full"),
                 qPrintable(error(*editor)->text()));
        QVERIFY(heard.names.isEmpty());
        // The change stays in memory for the next save.
        QVERIFY(inventory.records().contains("Loft||1"));
    }
};

// The editors are widgets, so this main function has to provide a GUI application. The moc file is
// included below because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestPlaceEditors)
#include "tst_placeeditors.moc"
