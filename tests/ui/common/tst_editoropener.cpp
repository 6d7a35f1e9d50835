/*
 * Checks the order in which EditorOpener hands a new editor its record and owner and has it fill
 * its fields. Each data row picks a HandOver and whether a record is being edited, and lists the
 * calls expected. RecordingEditor logs those calls to a static list, which the test compares once
 * the editor is shown. The test then repeats the open command, which must close the editor and
 * return null.
 */
#include "ui/common/EditorOpener.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordEditor.h"

#include <QTest>

#include <memory>

namespace {

struct Note {
    QString text;
};

// Records what it was handed, in order: "record", and at each filling the owner it had then.
class RecordingEditor : public RecordEditor {
public:
    // Static because the opener makes the editor itself; the list therefore outlives each editor
    // and carries over between rows.
    static inline QStringList calls;

    void setObjectRecord(const std::shared_ptr<Note>& record)
    {
        calls << QStringLiteral("record ") + record->text;
    }
    void setValues() override
    {
        // An owner not yet handed over shows as an empty ID and "-", giving "setValues(,-)"; with
        // I1 and Lamp it reads "setValues(I1,Lamp)".
        calls << QStringLiteral("setValues(%1,%2)")
                     .arg(inventoryItemID(), inventoryItemName().value_or(QStringLiteral("-")));
    }

protected:
    QStringList requiredTexts() const override { return {}; }
    QString requiredMessage() const override { return {}; }
    bool hasRecord() const override { return false; }
    OpenRecord::Found findRecordAgain() override { return OpenRecord::Found::Same; }
    void forgetRecord() override {}
    QString recordID() const override { return {}; }
    void insertRecord() override {}
    std::function<void()> withdrawal() const override { return {}; }
    std::function<void()> restoration() const override { return {}; }
    void writeFields() override {}
    QStringList savedNotifications() const override { return {}; }
};

} // namespace

class TestEditorOpener : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Popover::setAnimationDuration(0); }

    void handsOverInItsOrder_data()
    {
        QTest::addColumn<int>("adding");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("expected");
        using H = EditorOpener::HandOver;
        QTest::newRow("add, around the owner")
            << int(H::AroundOwner) << false << QStringList{"setValues(,-)", "setValues(I1,Lamp)"};
        // Filled once, before the owner arrives, with no second filling; the ID check at the end
        // of the test shows that the owner still came.
        QTest::newRow("add, owner after")
            << int(H::OwnerAfter) << false << QStringList{"setValues(,-)"};
        QTest::newRow("add, owner first")
            << int(H::OwnerFirst) << false << QStringList{"setValues(I1,Lamp)"};
        // HandOver matters only when adding: with a record, all three values must give the same
        // calls, record first, then one filling with the owner known.
        for (int adding : {int(H::AroundOwner), int(H::OwnerAfter), int(H::OwnerFirst)})
            QTest::addRow("edit %d", adding)
                << adding << true << QStringList{"record note", "setValues(I1,Lamp)"};
    }
    void handsOverInItsOrder()
    {
        QFETCH(int, adding);
        QFETCH(bool, editing);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(600, 400);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        EditorOpener opener(&screen, EditorOpener::HandOver(adding));
        // Drops what the previous row logged, or the comparison below would fail from the second
        // row on.
        RecordingEditor::calls.clear();
        const auto note = editing ? std::make_shared<Note>(Note{"note"}) : nullptr;
        RecordingEditor* editor =
            opener.open<RecordingEditor>(&screen, {}, note, {"I1", QStringLiteral("Lamp")});
        QVERIFY(editor);
        QTRY_VERIFY(opener.isShown());
        QCOMPARE(RecordingEditor::calls, expected);
        // The owner is there in the end, whatever the order.
        QCOMPARE(editor->inventoryItemID(), QStringLiteral("I1"));
        // The same command again closes it.
        QVERIFY(!opener.open<RecordingEditor>(&screen, {}, note, {"I1", std::nullopt}));
        QTRY_VERIFY(!opener.isShown());
    }
};

QTEST_MAIN(TestEditorOpener)
#include "tst_editoropener.moc"
