#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "media/core/AlbumEntries.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"

#include <QTest>

namespace {

QStringList ids(const AlbumEntries::EntryList& list)
{
    QStringList out;
    for (const auto& entry : list)
        out.append(entry->DocumentID.value_or(QStringLiteral("?")));
    return out;
}

AlbumEntries built(const AlbumEntries::Settings& settings, const QString& search = {},
                   bool mainOnly = false)
{
    AlbumEntries entries;
    entries.loadSearchSettings(settings);
    entries.setSearchText(search);
    entries.setMainDocOnly(mainOnly);
    entries.loadAllDocumentInformation();
    return entries;
}

QDateTime day(int d)
{
    return QDateTime(QDate(2024, 1, d), QTime(12, 0));
}

} // namespace

class TestAlbumEntries : public QObject {
    Q_OBJECT

    // Items: lamp (room "attic"), chair (room "Bedroom"), desk (no room), vase (stale room).
    void fill(StoreFixture& store)
    {
        store.add(&QNP_Model::rooms, QStringLiteral("attic"), QStringLiteral("attic"));
        store.add(&QNP_Model::rooms, QStringLiteral("bed"), QStringLiteral("Bedroom"));
        auto lamp = store.item(QStringLiteral("lamp"), QStringLiteral("Lamp"));
        lamp->roomID = QStringLiteral("attic");
        lamp->purchaseTS = day(3);
        auto chair = store.item(QStringLiteral("chair"), QStringLiteral("Chair"));
        chair->roomID = QStringLiteral("bed");
        chair->purchaseTS = day(1);
        auto desk = store.item(QStringLiteral("desk"), QStringLiteral("Desk"));
        desk->purchaseTS = day(2);
        auto vase = store.item(QStringLiteral("vase"), QStringLiteral("Vase \"blue\""));
        vase->roomID = QStringLiteral("gone");
        store.document(QStringLiteral("d1"), QStringLiteral("lamp"))->name =
            QStringLiteral("old lamp base");
        store.document(QStringLiteral("d2"), QStringLiteral("chair"))->name =
            QStringLiteral("Chair");
        store.document(QStringLiteral("d3"), QStringLiteral("desk"))->name =
            QStringLiteral("receipt");
        store.document(QStringLiteral("d4"), QStringLiteral("vase"))->name =
            QStringLiteral("Vase \"blue\" photo");
        store.document(QStringLiteral("d5"), QStringLiteral("deleted-item"))->name =
            QStringLiteral("orphan lamp");
        store.add(&QNP_Model::locationsArray, QStringLiteral("house"), QStringLiteral("House"));
        store.locationDocument(QStringLiteral("loc1"), QStringLiteral("house"))->name =
            QStringLiteral("lamp of the house");
    }

private Q_SLOTS:
    void search_data()
    {
        QTest::addColumn<qint64>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("everything, never location or orphan documents")
            << qint64(0) << QString() << QStringList{"d1", "d2", "d3", "d4"};
        QTest::newRow("capitals find lower case") << qint64(0) << "LAMP" << QStringList{"d1"};
        QTest::newRow("item name found though shown blank")
            << qint64(1) << "chair" << QStringList{"d2"};
        QTest::newRow("item names, any other subject value")
            << qint64(5) << "desk" << QStringList{"d3"};
        QTest::newRow("a quote matches literally") << qint64(0) << "\"blue\"" << QStringList{"d4"};
        QTest::newRow("query syntax is plain text") << qint64(0) << "' OR 1=1" << QStringList{};
    }
    void search()
    {
        QFETCH(qint64, subject);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        TempInventory home;
        StoreFixture store;
        fill(store);
        const auto entries = built({subject, 0, 0, 0}, text);
        QCOMPARE(ids(entries.documentList()), expected);
        QCOMPARE(entries.sectionCount(), 1);
    }

    void entryFields()
    {
        TempInventory home;
        StoreFixture store;
        fill(store);
        const auto entries = built({});
        const auto chair = entries.documentList().at(1);
        QCOMPARE(chair->InventoryName, QString(QLatin1String("")));
        QCOMPARE(chair->RoomName, QStringLiteral("Bedroom"));
        const auto lamp = entries.documentList().at(0);
        QCOMPARE(lamp->InventoryName, QStringLiteral("Lamp"));
        QCOMPARE(lamp->InvItemPurchaseDate, day(3));
        QVERIFY(!entries.documentList().at(3)->RoomName); // stale room
    }

    void mainDocumentOnly()
    {
        TempInventory home;
        StoreFixture store;
        fill(store);
        store.document(QStringLiteral("d6"), QStringLiteral("lamp"));
        store.model().assetscat->at(0)->PrimaryDocumentID = QStringLiteral("d6");
        QCOMPARE(ids(built({}, {}, true).documentList()), QStringList{"d6"});
    }

    void groupedByRoom()
    {
        TempInventory home;
        StoreFixture store;
        fill(store);
        const auto entries = built({0, 0, 0, 2});
        QCOMPARE(entries.sectionCount(), 4);
        QStringList titles;
        for (int i = 0; i < 4; ++i)
            titles.append(entries.sectionTitle(i));
        // Without a record first ("gone" before "undefined"), then "Bedroom" before "attic".
        QCOMPARE(titles,
                 (QStringList{"(Room not specified)", "(Room not specified)", "Bedroom", "attic"}));
        QCOMPARE(entries.sortedKeys(), (QStringList{"gone", "undefined", "bed", "attic"}));
        QCOMPARE(ids(entries.sectionEntries(1)), QStringList{"d3"});
        QCOMPARE(entries.sectionEntries(4).size(), 0); // beyond the keys
        QVERIFY(entries.documentList().isEmpty());
    }

    void groupedWithoutMatch()
    {
        TempInventory home;
        StoreFixture store;
        fill(store);
        const auto entries = built({0, 0, 0, 3}, QStringLiteral("nothing like it"));
        QCOMPARE(entries.sectionCount(), 1);
        QCOMPARE(entries.sectionTitle(0), QStringLiteral("(Untagged)"));
        QVERIFY(entries.sectionEntries(0).isEmpty());
    }

    void sorting_data()
    {
        QTest::addColumn<qint64>("criterion");
        QTest::addColumn<qint64>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none keeps the store's order")
            << qint64(0) << qint64(1) << QStringList{"d1", "d2", "d3", "d4"};
        QTest::newRow("document name")
            << qint64(1) << qint64(0) << QStringList{"d2", "d1", "d3", "d4"};
        QTest::newRow("item name: blanked first")
            << qint64(2) << qint64(0) << QStringList{"d2", "d3", "d1", "d4"};
        QTest::newRow("any other criterion: purchase date, undated first")
            << qint64(7) << qint64(0) << QStringList{"d4", "d2", "d3", "d1"};
        QTest::newRow("any other order: descending")
            << qint64(3) << qint64(2) << QStringList{"d1", "d3", "d2", "d4"};
    }
    void sorting()
    {
        QFETCH(qint64, criterion);
        QFETCH(qint64, order);
        QFETCH(QStringList, expected);
        TempInventory home;
        StoreFixture store;
        fill(store);
        QCOMPARE(ids(built({0, criterion, order, 0}).documentList()), expected);
    }

    void descendingInsideGroupsKeepsGroupOrder()
    {
        TempInventory home;
        StoreFixture store;
        fill(store);
        store.document(QStringLiteral("d7"), QStringLiteral("chair"))->name = QStringLiteral("b");
        store.document(QStringLiteral("d8"), QStringLiteral("chair"))->name = QStringLiteral("a");
        const auto entries = built({0, 1, 1, 2});
        QCOMPARE(entries.sortedKeys(), (QStringList{"gone", "undefined", "bed", "attic"}));
        QCOMPARE(ids(entries.sectionEntries(2)), (QStringList{"d2", "d7", "d8"}));
    }
};

QTEST_GUILESS_MAIN(TestAlbumEntries)
#include "tst_albumentries.moc"
