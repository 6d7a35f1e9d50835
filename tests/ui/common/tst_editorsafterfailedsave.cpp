// Every editor of records, after a save that failed: the next Save saves the record the editor
// inserted or changed, and closing the editor instead leaves no trace of the new record and
// puts a stored one back as the store last saved it. And every editor whose record left the
// open inventory while it was open: Save finds it again by its ID or says it is gone.

#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "items/editor/EditAssetCategoryViewController.h"
#include "lists/editors/EditEventsCtl.h"
#include "lists/editors/EditJournalCtl.h"
#include "lists/editors/PackingEditControl.h"
#include "lists/editors/TagEditControl.h"
#include "people/editors/EditClaimCtl.h"
#include "people/editors/EditContact.h"
#include "people/editors/EditInsuranceCtl.h"
#include "people/editors/EditLoanCtl.h"
#include "places/editors/EditCollection.h"
#include "places/editors/EditRoomsCtl.h"
#include "places/editors/LocEditControl.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <functional>

namespace {

const QString kOwner = QStringLiteral("ITEM-1");

// One kind of editor: how to open it for a new record (an empty name) or for a stored one, how
// to store another record of the kind, the field that holds the record's name and the other
// fields a save requires, the names of the kind's records in the store and the first record of
// a name, where the data file keeps them, and what the kind's screens reload on.
struct Kind {
    std::function<QWidget*(const QString& storedName)> open;
    std::function<void(const QString& name)> add;
    QString nameField;
    QList<QPair<QString, QString>> required;
    std::function<QStringList()> names;
    std::function<std::shared_ptr<Record>(const QString& name)> find;
    // Takes the first record of the name out of the open inventory, as a delete elsewhere does.
    std::function<void(const QString& name)> remove;
    // The record belongs to an item (kOwner).
    bool owned;
    QString key;
    QString nameKey;
    bool uniqueNames;
    QString shown;
};

// A list of the root record and the field that names its records.
template <class T> struct Records {
    RecordList<T> QNP_Model::*list;
    std::optional<QString> T::*name;

    std::shared_ptr<T> add(const QString& text) const
    {
        auto record = std::make_shared<T>();
        record->ID = QNData::GetUUID();
        (*record).*name = text;
        if constexpr (requires { record->itemID; })
            record->itemID = kOwner;
        (QNData::shared()->appData().get()->*list)->append(record);
        return record;
    }
    QStringList names() const
    {
        QStringList names;
        for (const auto& record : *(QNData::shared()->appData().get()->*list))
            names.append(((*record).*name).value_or(QString()));
        return names;
    }
    std::shared_ptr<T> find(const QString& text) const
    {
        for (const auto& record : *(QNData::shared()->appData().get()->*list))
            if ((*record).*name == text)
                return record;
        return nullptr;
    }
    void remove(const QString& text) const
    {
        (QNData::shared()->appData().get()->*list)->removeOne(find(text));
    }
};

// The kind of an editor that open(record or none) makes ready, as its opener does.
template <class T, class Open>
Kind kind(Records<T> records, Open open, const QString& nameField, const QString& key,
          const QString& nameKey, bool uniqueNames, const QString& shown,
          QList<QPair<QString, QString>> required = {})
{
    return {[records, open](const QString& storedName) -> QWidget* {
                return open(storedName.isEmpty() ? nullptr : records.add(storedName));
            },
            [records](const QString& name) { records.add(name); }, nameField, required,
            [records] { return records.names(); },
            [records](const QString& name) { return records.find(name); },
            [records](const QString& name) { records.remove(name); },
            requires(T record){record.itemID;
}
, key, nameKey, uniqueNames, shown
}; // namespace
}

// A record editor with its owner handed over.
template <class Editor> auto recordEditor()
{
    return [](const auto& record) -> Editor* {
        auto* editor = new Editor;
        if (record)
            editor->setObjectRecord(record);
        editor->setInventoryItemID(kOwner);
        editor->setInventoryItemName(QStringLiteral("Piano"));
        editor->setValues();
        return editor;
    };
}

template <class Editor> auto placeEditor()
{
    return [](const auto& record) -> QWidget* {
        auto* editor = new Editor;
        editor->setObjectRecord(record);
        editor->setCanReorder(true);
        editor->setValues();
        return editor;
    };
}

QWidget* itemEditor(const std::shared_ptr<SB_InventoryItem>& item)
{
    auto* editor = new EditAssetCategoryViewController;
    editor->setAssetRecord(item);
    editor->setValues();
    return editor;
}

QWidget* locationEditor(const std::shared_ptr<QNPAssetLocation>& location)
{
    auto* editor = new LocEditControl;
    editor->setLocationRecord(location);
    editor->setValues();
    return editor;
}

// A new event with a reminder a month ahead, which its first save already schedules.
QWidget* eventEditor(const std::shared_ptr<QNP_Event>& event)
{
    EditEventsCtl* editor = recordEditor<EditEventsCtl>()(event);
    editor->createNotificationsCtl()->setChecked(true);
    editor->dateCtl()->setDate(QDate::currentDate().addMonths(1));
    return editor;
}

Kind kindOf(const QString& name)
{
    namespace N = NotificationNames;
    const QList<QPair<QString, QString>> policyNumber = {{"fldPolicy", "HM-1"}};
    if (name == "policy")
        return kind(Records<QNP_Insurance>{&QNP_Model::insurance, &QNP_Insurance::company},
                    recordEditor<EditInsuranceCtl>(), "categoryNameCtl", "insurance", "company",
                    false, N::InsuranceSave, policyNumber);
    if (name == "claim")
        return kind(Records<QNP_Claim>{&QNP_Model::claims, &QNP_Claim::title},
                    recordEditor<EditClaimCtl>(), "categoryNameCtl", "claims", "title", false,
                    N::ClaimSave, policyNumber);
    if (name == "loan")
        return kind(Records<QNP_Loan>{&QNP_Model::loans, &QNP_Loan::name},
                    recordEditor<EditLoanCtl>(), "nameButton", "loans", "name", false,
                    N::LoanCategorySave);
    if (name == "contact")
        return kind(Records<QNP_Contact>{&QNP_Model::contacts, &QNP_Contact::name},
                    recordEditor<EditContact>(), "categoryNameCtl", "contacts", "name", true,
                    N::ContactsSave);
    if (name == "tag")
        return kind(Records<QNP_Tags>{&QNP_Model::tags, &QNP_Tags::name},
                    recordEditor<TagEditControl>(), "tagNameCtl", "tags", "name", true,
                    N::TagRecordSave);
    if (name == "event")
        return kind(Records<QNP_Event>{&QNP_Model::events, &QNP_Event::name}, eventEditor,
                    "categoryNameCtl", "events", "name", false, N::EventsSave);
    if (name == "packing list")
        return kind(Records<QNP_PackingList>{&QNP_Model::packing, &QNP_PackingList::name},
                    recordEditor<PackingEditControl>(), "tagNameCtl", "packing", "name", true,
                    N::PListRecordSave);
    if (name == "journal entry")
        return kind(Records<QNP_Journal>{&QNP_Model::journal, &QNP_Journal::name},
                    recordEditor<EditJournalCtl>(), "categoryNameCtl", "journal", "name", false,
                    N::JournalCategorySave);
    if (name == "room")
        return kind(Records<QNP_Rooms>{&QNP_Model::rooms, &QNP_Rooms::name},
                    placeEditor<EditRoomsCtl>(), "categoryNameCtl", "rooms", "name", true,
                    N::RoomsSave);
    if (name == "collection")
        return kind(Records<QNP_Collections>{&QNP_Model::collections, &QNP_Collections::name},
                    placeEditor<EditCollection>(), "categoryNameCtl", "collections", "name", true,
                    N::CollectionsSave);
    if (name == "item")
        return kind(Records<SB_InventoryItem>{&QNP_Model::assetscat, &SB_InventoryItem::Name},
                    itemEditor, "categoryNameCtl", "a_cat", "name", false, N::AssetCategorySave);
    return kind(Records<QNPAssetLocation>{&QNP_Model::locationsArray, &QNPAssetLocation::name},
                locationEditor, "tagNameCtl", "locations", "name", true, N::LocRecordSave);
}

const QStringList kAllKinds = {"policy", "claim",      "loan",         "contact",
                               "tag",    "event",      "packing list", "journal entry",
                               "room",   "collection", "location"};

// The item editor edits stored items only here: the owner of the other kinds' records is an
// item already, which its list of names would show.
const QStringList kStoredKinds = kAllKinds + QStringList{"item"};

void everyKind()
{
    QTest::addColumn<QString>("kind");
    for (const QString& kind : kAllKinds)
        QTest::newRow(qPrintable(kind)) << kind;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// How often a notification was posted since the making.
struct Heard : QObject {
    int count = 0;

    explicit Heard(const QString& name)
    {
        NotificationCenter::defaultCenter()->observe(
            name, this, [this](const NotificationCenter::Notification&) { ++count; });
    }
};

// An open inventory in a temporary home, saved once, with an editor of one kind shown.
struct Inventory {
    TempInventory home;
    StoreFixture store;
    Kind kind;
    QPointer<QWidget> editor;

    explicit Inventory(const QString& kindName, const QString& storedName = {})
        : kind(kindOf(kindName))
    {
        Popover::setAnimationDuration(0);
        store.item(kOwner, QStringLiteral("Piano"));
        editor = kind.open(storedName);
        QVERIFY(QNData::shared()->saveData(false).isNull());
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
    }
    ~Inventory() { delete editor.data(); }

    void type(const QString& name)
    {
        QList<QPair<QString, QString>> fields = kind.required;
        fields.append({kind.nameField, name});
        for (const auto& [field, text] : fields) {
            QObject* control = editor->findChild<QObject*>(field);
            QVERIFY2(control, qPrintable(field));
            if (auto* line = qobject_cast<QLineEdit*>(control))
                line->setText(text);
            else
                qobject_cast<QPushButton*>(control)->setText(text);
        }
    }
    void save()
    {
        editor->findChild<QPushButton*>("saveButton")->click();
        QTRY_VERIFY(!editor || !editor->findChild<ProgressHud*>());
    }
    QLabel* error() const { return editor->findChild<QLabel*>("errorLabel"); }
    // The names of the kind's records as the data file holds them.
    QStringList saved() const
    {
        QFile file(home.dataFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList names;
        const QJsonArray records =
            QJsonDocument::fromJson(file.readAll()).object().value(kind.key).toArray();
        for (const QJsonValue& record : records)
            names.append(record.toObject().value(kind.nameKey).toString());
        return names;
    }
};

} // namespace

class TestEditorsAfterFailedSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theNextSaveSavesTheInsertedRecordOnce_data() { everyKind(); }
    void theNextSaveSavesTheInsertedRecordOnce()
    {
        QFETCH(QString, kind);
        Inventory inventory(kind);
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        inventory.type("Garage");
        inventory.save();
        QVERIFY(inventory.error()->isVisible());
        QVERIFY2(inventory.error()->text().contains("No space left on device"),
                 qPrintable(inventory.error()->text()));
        QCOMPARE(inventory.kind.names(), QStringList{"Garage"});
        QVERIFY(inventory.saved().isEmpty());

        seam.failWith({});
        inventory.save();
        QVERIFY2(inventory.error()->isHidden(), qPrintable(inventory.error()->text()));
        QCOMPARE(inventory.kind.names(), QStringList{"Garage"});
        QCOMPARE(inventory.saved(), QStringList{"Garage"});
    }

    // Cancel, and any other close (the screen's command again, Escape), after a failed first
    // save leave what a new record cancelled before its first Save leaves: nothing, not even
    // a reminder.
    void closingAfterAFailedFirstSaveLeavesNoRecord_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cancel");
        for (const QString& kind : kAllKinds) {
            QTest::addRow("%s, Cancel", qPrintable(kind)) << kind << true;
            QTest::addRow("%s, closed", qPrintable(kind)) << kind << false;
        }
    }
    void closingAfterAFailedFirstSaveLeavesNoRecord()
    {
        QFETCH(QString, kind);
        QFETCH(bool, cancel);
        Inventory inventory(kind);
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        inventory.type("Garage");
        inventory.save();
        QCOMPARE(inventory.kind.names(), QStringList{"Garage"});

        if (cancel)
            inventory.editor->findChild<QPushButton*>("cancelButton")->click();
        else
            inventory.editor->hide();
        QVERIFY(inventory.kind.names().isEmpty());
        QVERIFY(inventory.home.reminders().scheduledNotifications().isEmpty());
        seam.failWith({});
        QVERIFY(QNData::shared()->saveData(false).isNull());
        QVERIFY(inventory.saved().isEmpty());
    }

    // A new room in manual order moved the others down; closing puts them back.
    void closingAfterAFailedFirstSaveRestoresTheManualOrder()
    {
        Inventory inventory("room");
        inventory.store.add(&QNP_Model::rooms, "A", "Attic")->sortOrder = 0;
        inventory.store.add(&QNP_Model::rooms, "C", "Cellar")->sortOrder = 1;
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        inventory.type("Garage");
        inventory.save();
        QCOMPARE(inventory.store.model().rooms->at(0)->sortOrder, 1);
        inventory.editor->findChild<QPushButton*>("cancelButton")->click();
        QCOMPARE(inventory.store.model().rooms->size(), 2);
        QCOMPARE(inventory.store.model().rooms->at(0)->sortOrder, 0);
        QCOMPARE(inventory.store.model().rooms->at(1)->sortOrder, 1);
    }

    // Closed while a save runs, or dropped with its popover as the openers do: the save's end
    // decides, since it may still succeed.
    void closingWhileASaveRunsLetsItsOutcomeDecide_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<bool>("fails");
        for (const char* kind : {"tag", "room", "location", "item"})
            for (bool stored : {false, true})
                for (bool dropped : {false, true})
                    for (bool fails : {true, false})
                        QTest::addRow("%s, %s, %s, the save %s", kind, stored ? "stored" : "new",
                                      dropped ? "dropped" : "closed", fails ? "fails" : "succeeds")
                            << QString(kind) << stored << dropped << fails;
    }
    void closingWhileASaveRunsLetsItsOutcomeDecide()
    {
        QFETCH(QString, kind);
        QFETCH(bool, stored);
        QFETCH(bool, dropped);
        QFETCH(bool, fails);
        Inventory inventory(kind, stored ? QStringLiteral("Shed") : QString());
        const QStringList before = sorted(inventory.kind.names());
        QStringList after = before;
        after.removeOne("Shed");
        after = sorted(after << "Garage");
        WriteSeam seam;
        if (fails)
            seam.failWith(QStringLiteral("No space left on device"));
        seam.hold();
        inventory.type("Garage");
        inventory.editor->findChild<QPushButton*>("saveButton")->click();
        QVERIFY(seam.waitUntilHeld());
        if (dropped)
            delete inventory.editor.data();
        else
            inventory.editor->hide();
        QCOMPARE(sorted(inventory.kind.names()), after);

        seam.release();
        QThreadPool::globalInstance()->waitForDone();
        const QStringList expected = fails ? before : after;
        QTRY_COMPARE(sorted(inventory.kind.names()), expected);
        QCOMPARE(sorted(inventory.saved()), expected);
    }

    // Cancel, and any other close, after a failed save of a stored record put every field back
    // as the store last saved it (a reminder included) and tell the kind's screens, so that no
    // later save writes what the user cancelled.
    void closingAfterAFailedSaveRestoresTheStoredRecord_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cancel");
        for (const QString& kind : kStoredKinds) {
            QTest::addRow("%s, Cancel", qPrintable(kind)) << kind << true;
            QTest::addRow("%s, closed", qPrintable(kind)) << kind << false;
        }
    }
    void closingAfterAFailedSaveRestoresTheStoredRecord()
    {
        QFETCH(QString, kind);
        QFETCH(bool, cancel);
        Inventory inventory(kind, QStringLiteral("Shed"));
        const std::shared_ptr<Record> record = inventory.kind.find("Shed");
        const QString before = record->description();
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        inventory.type("Garage");
        inventory.save();
        QVERIFY(inventory.error()->isVisible());
        QVERIFY(inventory.kind.names().contains("Garage"));

        const Heard shown(inventory.kind.shown);
        if (cancel)
            inventory.editor->findChild<QPushButton*>("cancelButton")->click();
        else
            inventory.editor->hide();
        QCOMPARE(record->description(), before);
        QCOMPARE(inventory.kind.find("Shed"), record);
        QCOMPARE(shown.count, 1);
        QVERIFY(inventory.home.reminders().scheduledNotifications().isEmpty());
        seam.failWith({});
        QVERIFY(QNData::shared()->saveData(false).isNull());
        QVERIFY(inventory.saved().contains("Shed"));
        QVERIFY(!inventory.saved().contains("Garage"));
    }

    // Once a save has succeeded, a close takes nothing back, not even the change of the save
    // that failed before it.
    void aSuccessfulSaveAfterAFailedOneIsKeptWhenTheEditorCloses_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : kStoredKinds)
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void aSuccessfulSaveAfterAFailedOneIsKeptWhenTheEditorCloses()
    {
        QFETCH(QString, kind);
        Inventory inventory(kind, QStringLiteral("Shed"));
        const std::shared_ptr<Record> record = inventory.kind.find("Shed");
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        inventory.type("Garage");
        inventory.save();
        seam.failWith({});
        inventory.save();
        QVERIFY2(inventory.error()->isHidden(), qPrintable(inventory.error()->text()));
        const QString saved = record->description();

        if (inventory.editor)
            inventory.editor->hide();
        QCOMPARE(record->description(), saved);
        QVERIFY(inventory.saved().contains("Garage"));
        QVERIFY(!inventory.saved().contains("Shed"));
    }

    void aSuccessfulSaveKeepsTheRecordWhenTheEditorCloses_data() { everyKind(); }
    void aSuccessfulSaveKeepsTheRecordWhenTheEditorCloses()
    {
        QFETCH(QString, kind);
        Inventory inventory(kind);
        inventory.type("Garage");
        inventory.save();
        if (inventory.editor)
            inventory.editor->hide();
        QCOMPARE(inventory.kind.names(), QStringList{"Garage"});
        QCOMPARE(inventory.saved(), QStringList{"Garage"});
    }

    // The record deleted while its editor was open: Save says so, saves nothing and asks; Keep
    // Editing keeps the typing, Discard closes the editor, and Save as New Record saves the
    // typing as a new record.
    void aRecordGoneFromTheInventoryIsToldAndOffered_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("answer"); // a QMessageBox::StandardButton
        for (const QString& kind : kStoredKinds) {
            QTest::addRow("%s, Keep Editing", qPrintable(kind)) << kind << int(QMessageBox::Cancel);
            QTest::addRow("%s, Discard", qPrintable(kind)) << kind << int(QMessageBox::Discard);
            QTest::addRow("%s, Save as New", qPrintable(kind)) << kind << int(QMessageBox::Save);
        }
    }
    void aRecordGoneFromTheInventoryIsToldAndOffered()
    {
        QFETCH(QString, kind);
        QFETCH(int, answer);
        Inventory inventory(kind, QStringLiteral("Shed"));
        inventory.kind.remove("Shed");
        ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::StandardButton(answer));
        inventory.type("Garage");
        inventory.save();

        QCOMPARE(dialogs.requests().size(), 1);
        const Dialogs::Request& question = dialogs.requests().first();
        QCOMPARE(question.text, QStringLiteral("Save what you typed as a new record?"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Save),
                 QStringLiteral("Save as New Record"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Cancel), QStringLiteral("Keep Editing"));
        QVERIFY(!inventory.saved().contains("Garage"));
        QTRY_VERIFY(answer == QMessageBox::Cancel || !inventory.error()->isVisible() ||
                    !inventory.editor->isVisible());
        switch (answer) {
        case QMessageBox::Cancel:
            QVERIFY(inventory.editor->isVisible());
            QVERIFY2(inventory.error()->text().contains("no longer in the inventory"),
                     qPrintable(inventory.error()->text()));
            QVERIFY(!inventory.kind.names().contains("Garage"));
            break;
        case QMessageBox::Discard:
            QVERIFY(!inventory.editor->isVisible());
            QVERIFY(!inventory.kind.names().contains("Garage"));
            break;
        default:
            QTRY_VERIFY(inventory.saved().contains("Garage"));
            QVERIFY(inventory.kind.find("Garage"));
            QVERIFY(inventory.kind.names().count("Garage") == 1);
        }
    }

    // The inventory read again from its data file while the editor was open (a reload, a
    // restore): Save writes into the record the open inventory now holds under the ID.
    void aRecordReadAgainIsTheOneSaved_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : kStoredKinds)
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void aRecordReadAgainIsTheOneSaved()
    {
        QFETCH(QString, kind);
        Inventory inventory(kind, QStringLiteral("Shed"));
        const std::shared_ptr<Record> before = inventory.kind.find("Shed");
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        QCoreApplication::sendPostedEvents();
        QVERIFY(inventory.kind.find("Shed") != before);
        ScriptedDialogs dialogs;
        inventory.type("Garage");
        inventory.save();
        QVERIFY2(inventory.error()->isHidden(), qPrintable(inventory.error()->text()));
        QVERIFY(dialogs.requests().isEmpty());
        QVERIFY(inventory.saved().contains("Garage"));
        QVERIFY(!inventory.saved().contains("Shed"));
        QVERIFY(inventory.kind.find("Garage"));
        QVERIFY(!inventory.kind.find("Shed"));
    }

    // A new record for an item deleted while its editor was open: Save says so, saves nothing,
    // and offers only to discard the typing, no record being there to take it.
    void aNewRecordWhoseItemIsGoneIsToldAndSavesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : kAllKinds)
            if (kindOf(kind).owned)
                QTest::newRow(qPrintable(kind)) << kind;
    }
    void aNewRecordWhoseItemIsGoneIsToldAndSavesNothing()
    {
        QFETCH(QString, kind);
        Inventory inventory(kind);
        QNData::shared()->deleteInventoryItem(QNData::shared()->getInventoryFromID(kOwner));
        ScriptedDialogs dialogs;
        inventory.type("Garage");
        inventory.save();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().text, QStringLiteral("Discard your changes?"));
        QVERIFY(!dialogs.requests().first().buttons.testFlag(QMessageBox::Save));
        QVERIFY2(inventory.error()->text().contains("no longer in the inventory"),
                 qPrintable(inventory.error()->text()));
        QVERIFY(inventory.kind.names().isEmpty());
        QVERIFY(inventory.saved().isEmpty());
        QVERIFY(inventory.home.reminders().scheduledNotifications().isEmpty());
    }

    // The editors that keep names unique: after a failed save the record's own name, new or
    // changed, is no duplicate, while another record's still is.
    void onlyOtherRecordsNamesAreTaken_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("editing");
        for (const QString& kind : kAllKinds) {
            if (!kindOf(kind).uniqueNames)
                continue;
            QTest::addRow("%s, new", qPrintable(kind)) << kind << false;
            QTest::addRow("%s, renamed", qPrintable(kind)) << kind << true;
        }
    }
    void onlyOtherRecordsNamesAreTaken()
    {
        QFETCH(QString, kind);
        QFETCH(bool, editing);
        Inventory inventory(kind, editing ? QStringLiteral("Shed") : QString());
        const QString taken = QStringLiteral("Attic");
        inventory.kind.add(taken);
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        inventory.type("Garage");
        inventory.save();
        QVERIFY(inventory.error()->text().contains("No space left on device"));

        seam.failWith({});
        inventory.type(taken);
        inventory.save();
        QVERIFY(inventory.error()->isVisible());
        QVERIFY2(inventory.error()->text().contains("same name already exists"),
                 qPrintable(inventory.error()->text()));

        inventory.type("Garage");
        inventory.save();
        QVERIFY2(inventory.error()->isHidden(), qPrintable(inventory.error()->text()));
        QStringList saved = inventory.saved();
        saved.sort();
        QCOMPARE(saved, (QStringList{"Attic", "Garage"}));
    }
};

QTEST_MAIN(TestEditorsAfterFailedSave)
#include "tst_editorsafterfailedsave.moc"
