/*
 * Drives the filter panel against a small inventory and checks which entries it shows for the ids
 * held in UserDefaults, which image it names for a tag colour, and what its popups and buttons do.
 * Tests that build a panel fill the store, and the settings they need, beforehand, since the panel
 * is expected to show stored ids as soon as it exists. Picks go through choose(), and
 * ChangeCounter counts the notifications that follow. Nothing is expected to flow back into
 * UserDefaults.
 */
#include "EditorFixture.h"

#include "items/editor/ItemFilterVC.h"
#include "platform/UserDefaults.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Rooms.h"
#include "ui/common/NamedImages.h"

#include <QPushButton>

namespace {

using Kind = ItemFilterVC::Kind;

// Counts "ItemFilterChangeEvent" from its making on.
class ChangeCounter : public QObject {
public:
    ChangeCounter()
    {
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::ItemFilterChangeEvent, this,
            [this](const NotificationCenter::Notification&) { ++count; });
    }
    int count = 0;
};

// As the user picks an entry.
void choose(QComboBox* popup, const QString& title)
{
    const int index = popup->findText(title);
    // On a failure QVERIFY2 returns from this helper, not from the test that called it, so by
    // default the test records the failure and runs on.
    QVERIFY2(index >= 0, qPrintable(title));
    popup->setCurrentIndex(index);
    // QComboBox emits activated() for user actions, not for setCurrentIndex(), so it is emitted by
    // hand, after the index has moved so that handlers read the new entry.
    emit popup->activated(index);
}

// A kitchen, a study, a house, a stamp collection and a red and an oddly coloured tag.
struct FilterInventory : EditorInventory {
    FilterInventory()
    {
        store.add(&QNP_Model::rooms, "R1", "Kitchen");
        store.add(&QNP_Model::rooms, "R2", "Study");
        store.add(&QNP_Model::locationsArray, "L1", "House");
        store.add(&QNP_Model::collections, "C1", "Stamps");
        tag("T1", "Red", "RED");
        // Differs from T1's colour in case alone: picking this tag must give "whiteBtnN", not
        // "redBtnS".
        tag("T2", "Odd", "red");
    }
};

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for its
// namesake, which then runs once per row.
class TestItemFilterVC : public QObject {
    Q_OBJECT

private slots:
    void showsTheStoredChoice()
    {
        FilterInventory inventory;
        UserDefaults::setValue("filterRoomID", "R2");
        // No location has this id, so the popup must fall back to its first entry and
        // selectedRowID() must give nullopt, not the stale id.
        UserDefaults::setValue("filterLocationID", "GONE");
        UserDefaults::setValue("filterTagID", "T1");
        ItemFilterVC panel;
        QCOMPARE(panel.roomNamesPopup()->currentText(), QString("Study"));
        QCOMPARE(panel.selectedRowID(Kind::Room), QString("R2"));
        QCOMPARE(panel.locNamesPopup()->currentText(), QString(" - All Locations -"));
        QCOMPARE(panel.selectedRowID(Kind::Location), std::nullopt);
        QCOMPARE(panel.collectionNamesPopup()->currentText(), QString(" - All Collections -"));
        QCOMPARE(panel.tagNamesPopup()->currentText(), QString("Red"));
        QCOMPARE(panel.tagImageName(), QString("redBtnS"));
        // House and the all entry make 2; the unknown id adds none.
        QCOMPARE(panel.locNamesPopup()->count(), 2);
        QCOMPARE(panel.tagNamesPopup()->itemText(0), QString(" - All Tags -"));
    }

    void severalStoredTagsMatchNoEntry()
    {
        FilterInventory inventory;
        // Both tags exist, but the popup shows one tag at a time and the joined text equals
        // neither id.
        UserDefaults::setValue("filterTagID", "T1,T2");
        ItemFilterVC panel;
        QCOMPARE(panel.tagNamesPopup()->currentText(), QString(" - All Tags -"));
        QCOMPARE(panel.selectedRowID(Kind::Tag), std::nullopt);
        QCOMPARE(panel.tagImageName(), QString("whiteBtnN")); // the panel's own, untouched
    }

    void theColourImages_data()
    {
        QTest::addColumn<QVariant>("colour");
        QTest::addColumn<QString>("image");
        for (const char* colour :
             {"BLUE", "ORANGE", "RED", "GRAY", "GREEN", "PINK", "WHITE", "YELLOW"})
            QTest::newRow(colour) << QVariant(colour)
                                  << QString::fromLatin1(colour).toLower() + "BtnS";
        QTest::newRow("lower case") << QVariant("blue") << "whiteBtnN";
        QTest::newRow("unknown") << QVariant("TEAL") << "whiteBtnN";
        QTest::newRow("none") << QVariant() << "whiteBtnN";
    }

    void theColourImages()
    {
        QFETCH(QVariant, colour);
        QFETCH(QString, image);
        // An invalid QVariant stands for a tag without a colour. It has to become nullopt, as
        // toString() would make it an empty string, which is a different input.
        const std::optional<QString> name =
            colour.isValid() ? std::optional(colour.toString()) : std::nullopt;
        QCOMPARE(ItemFilterVC::colourImageName(name), image);
        QVERIFY(NamedImages::exists(image));
    }

    void everyChangeIsAnnouncedAndNothingStored()
    {
        FilterInventory inventory;
        UserDefaults::setValue("filterRoomID", "R1");
        ItemFilterVC panel;
        // Built after the panel, so that whatever the panel posts while it is being set up stays
        // out of the count.
        ChangeCounter changes;
        choose(panel.locNamesPopup(), "House");
        QCOMPARE(panel.selectedRowID(Kind::Location), QString("L1"));
        choose(panel.roomNamesPopup(), " - All Rooms -");
        QCOMPARE(panel.selectedRowID(Kind::Room), std::nullopt);
        choose(panel.collectionNamesPopup(), "Stamps");
        choose(panel.tagNamesPopup(), "Odd");
        QCOMPARE(panel.tagImageName(), QString("whiteBtnN"));
        choose(panel.tagNamesPopup(), "Red");
        QCOMPARE(panel.tagImageName(), QString("redBtnS"));
        // The all entry leaves the image as it was.
        choose(panel.tagNamesPopup(), " - All Tags -");
        QCOMPARE(panel.tagImageName(), QString("redBtnS"));
        // House, all rooms, Stamps, Odd, Red and all tags: going back to an all entry counts like
        // a pick of a record.
        QCOMPARE(changes.count, 6);

        panel.findChild<QPushButton*>("clearButton")->click();
        // Clear resets four popups but announces it once, so the count goes from 6 to 7.
        QCOMPARE(changes.count, 7);
        QCOMPARE(panel.tagImageName(), QString("whiteBtnN"));
        for (Kind kind : {Kind::Location, Kind::Room, Kind::Collection, Kind::Tag})
            QCOMPARE(panel.selectedRowID(kind), std::nullopt);
        QCOMPARE(panel.locNamesPopup()->currentIndex(), 0);
        QCOMPARE(UserDefaults::value("filterRoomID"), QVariant("R1"));
        QVERIFY(!UserDefaults::contains("filterLocationID"));
    }

    void aDeletedRecordDropsOutOfTheChoice()
    {
        FilterInventory inventory;
        ItemFilterVC panel;
        choose(panel.roomNamesPopup(), "Kitchen");
        // Kitchen was added first. It leaves the model's list with no notification posted here, so
        // the panel has to notice when it is asked.
        inventory.store.model().rooms->removeFirst();
        QCOMPARE(panel.selectedRowID(Kind::Room), std::nullopt);
    }

    void okAndCancelCloseTheWindowAndStoreNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << "okButton";
        QTest::newRow("Cancel") << "cancelButton";
    }

    void okAndCancelCloseTheWindowAndStoreNothing()
    {
        QFETCH(QString, button);
        FilterInventory inventory;
        UserDefaults::setValue("filterRoomID", "R1");
        QWidget window;
        auto* panel = new ItemFilterVC(&window);
        window.show();
        // Study is R2 while R1 is stored, so a button that stored the choice would be caught
        // below.
        choose(panel->roomNamesPopup(), "Study");
        ChangeCounter changes;
        panel->findChild<QPushButton*>(button)->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(changes.count, 0);
        QCOMPARE(UserDefaults::value("filterRoomID"), QVariant("R1"));
    }
};

QTEST_MAIN(TestItemFilterVC)
#include "tst_itemfiltervc.moc"
