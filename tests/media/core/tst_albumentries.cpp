/*
 * Checks the album's list of documents: search, grouping, sorting, titles and the fields shown.
 * Most tests fill a small store by hand and read what built loads from it. One long test keeps a
 * single AlbumEntries alive while Shuffler changes the store and the settings, and compares each
 * rebuild with PlainAlbum, which works everything out afresh. Both sides are turned into Section
 * values of plain text, which can be compared and printed. The album is given no store, so the
 * fixture has to be set up and filled before anything is loaded.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "media/core/AlbumEntries.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "util/NameOrder.h"
#include "util/TextFold.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

QStringList ids(const AlbumEntries::EntryList& list)
{
    QStringList out;
    // An entry without an ID shows as "?" and so still counts in a comparison.
    for (const auto& entry : list)
        out.append(entry->DocumentID.value_or(QStringLiteral("?")));
    return out;
}

// The tests write the settings by position: search subject, sort criterion, sort order, grouping.
// All choices are made before the load, which is what puts them to use.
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

using Text = std::optional<QString>;

// An entry's every field, absent ones marked.
QString fieldsOf(const DocumentViewItem& entry)
{
    QStringList fields;
    // Quotes tell an empty text from an absent one: "" against a bare dash. The album treats the
    // two differently, so a comparison must not mix them up.
    for (const Text& text :
         {entry.DocumentID, entry.DocumentName, entry.InventoryID, entry.InventoryName, entry.Path,
          entry.LocationName, entry.RoomName, entry.CollectionName})
        fields.append(text ? '"' + *text + '"' : QStringLiteral("-"));
    fields.append(entry.InvItemPurchaseDate ? entry.InvItemPurchaseDate->toString(Qt::ISODateWithMs)
                                            : QStringLiteral("-"));
    fields.append(entry.Tags ? entry.Tags->join('|') : QStringLiteral("-"));
    return fields.join(' ');
}

// One section of the album as a screen shows it.
struct Section {
    // Absent for the one section of an ungrouped album and for the placeholder of a grouped one
    // without entries.
    Text key;
    QString title;
    QStringList entries; // each entry's fields
    bool operator==(const Section&) const = default;
};

QList<Section> sectionsOf(const AlbumEntries& entries)
{
    QList<Section> sections;
    for (int i = 0; i < entries.sectionCount(); ++i) {
        Section section{entries.sectionKey(i), entries.sectionTitle(i), {}};
        for (const auto& entry : entries.sectionEntries(i))
            section.entries.append(fieldsOf(*entry));
        sections.append(section);
    }
    return sections;
}

QString describe(const QList<Section>& sections)
{
    QStringList lines;
    for (const Section& section : sections)
        lines.append(section.key.value_or("-") + " " + section.title + ":\n  " +
                     section.entries.join("\n  "));
    return lines.join('\n');
}

// The album made the plain way, every rebuild from nothing, as it was made before the rows
// were kept: the oracle of the kept one.
class PlainAlbum {
public:
    // Goes through the documents once in the store's order, drops those that do not match, and
    // puts the rest into one list or into groups by key. Sorting of entries, order of sections and
    // titles follow from these lists alone, so no earlier call has any influence.
    QList<Section> sections(const AlbumEntries::Settings& settings, const Text& search,
                            bool mainOnly) const
    {
        const int groupBy = int(settings.groupBy);
        // 1 groups by location, 2 by room and 3 by collection; any other value means no grouping.
        const bool grouped = groupBy >= 1 && groupBy <= 3;
        // 0 keeps the store's order, 1 sorts by document name, 2 by item name. Everything else
        // counts as 3, the purchase date: a criterion of 7 becomes 3.
        const int sortOn = settings.sortCriterion >= 0 && settings.sortCriterion <= 2
                               ? int(settings.sortCriterion)
                               : 3;
        QHash<QString, QList<DocumentViewItem>> groups;
        // The value may be absent for a record without a name, so whether a record exists is told
        // by contains and not by the value.
        QHash<QString, Text> recordNames; // the keys whose record was found
        QList<DocumentViewItem> all;
        QNData* store = QNData::shared();
        // An absent search text and an empty one both let everything through.
        const bool searching = search && !search->isEmpty();
        const QString needle = searching ? TextFold::folded(*search) : QString();
        for (const auto& document : std::as_const(*store->appData()->documents)) {
            // A document whose item is gone, or that names none, is not part of the album.
            const auto item = store->getInventoryFromID(document->itemID);
            if (!item)
                continue;
            // Subject 0 searches document names, any other value item names. The item's name is
            // used as stored, so it is found even where the entry shows it blank. Without a name
            // nothing matches.
            const Text& subject = settings.searchSubject != 0 ? item->Name : document->name;
            if (searching && (!subject || !TextFold::containsFolded(*subject, needle)))
                continue;
            // The first half matters when both IDs are absent: they would compare as equal, and a
            // document without an ID would pass for the main one.
            if (mainOnly && (!item->PrimaryDocumentID || item->PrimaryDocumentID != document->ID))
                continue;
            const auto location =
                item->locationID ? store->getLocationFromID(item->locationID) : nullptr;
            const auto room = item->roomID ? store->getRoomFromID(item->roomID) : nullptr;
            const auto collection =
                item->collectionID ? store->getCollectionFromID(item->collectionID) : nullptr;
            // An item name that repeats the document's name is blanked to an empty text, not to an
            // absent one. The names must be equal to the letter: "Chair" with "Chair" is blanked,
            // "Lamp" with "lamp" is not. Two absent names are left as they are.
            const DocumentViewItem entry{
                document->ID,
                document->name,
                item->ID,
                item->Name && document->name && *item->Name == *document->name
                    ? Text(QStringLiteral(""))
                    : item->Name,
                document->path,
                item->purchaseTS,
                location ? location->name : std::nullopt,
                room ? room->name : std::nullopt,
                collection ? collection->name : std::nullopt,
                std::nullopt,
            };
            if (!grouped) {
                all.append(entry);
                continue;
            }
            const Text& id = groupBy == 1   ? item->locationID
                             : groupBy == 2 ? item->roomID
                                            : item->collectionID;
            // Items without an ID share a section with items that hold the literal ID "undefined".
            const QString key = id.value_or(QStringLiteral("undefined"));
            groups[key].append(entry);
            // The record counts as found if any entry of the section finds it. With a record
            // stored under "undefined", one item holding that literal ID gives the whole section
            // its name, including the items that have no ID.
            const auto found = groupBy == 1   ? location.get() != nullptr
                               : groupBy == 2 ? room.get() != nullptr
                                              : collection.get() != nullptr;
            if (found)
                recordNames.insert(key, groupBy == 1   ? location->name
                                        : groupBy == 2 ? room->name
                                                       : collection->name);
        }
        // The list is taken by value, so the sort leaves the groups as they were.
        const auto sorted = [&](QList<DocumentViewItem> list) {
            QStringList shown;
            const auto less = [sortOn](const DocumentViewItem& a, const DocumentViewItem& b) {
                if (sortOn == 3) {
                    const auto& x = a.InvItemPurchaseDate;
                    const auto& y = b.InvItemPurchaseDate;
                    // An undated entry comes before a dated one, and two undated ones count as
                    // equal, as a strict order requires.
                    return !x ? bool(y) : (y && *x < *y);
                }
                const Text& x = sortOn == 1 ? a.DocumentName : a.InventoryName;
                const Text& y = sortOn == 1 ? b.DocumentName : b.InventoryName;
                // An absent name comes before any present one, even an empty one; two absent names
                // are equal.
                if (!x || !y)
                    return !x && y;
                return NameOrder::lessThan(*x, *y);
            };
            // Without a criterion the order setting has no effect either.
            if (sortOn != 0)
                std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
                    // Descending swaps the arguments instead of reversing the result, so entries
                    // that compare as equal keep the store's order in both directions.
                    return settings.sortOrder != 0 ? less(b, a) : less(a, b);
                });
            for (const DocumentViewItem& entry : list)
                shown.append(fieldsOf(entry));
            return shown;
        };
        // An ungrouped album has exactly one section, also when nothing matched.
        if (!grouped)
            return {{std::nullopt, QString(), sorted(all)}};
        if (groups.isEmpty())
            return {{std::nullopt, QStringLiteral("(Untagged)"), {}}};
        // The keys of a hash come in no fixed order. Sorting them first settles the ties of the
        // stable sort that follows, so sections of the same name stand in the order of their keys.
        QStringList keys = groups.keys();
        std::sort(keys.begin(), keys.end());
        // Sections without a record come first and keep the order of their keys among themselves.
        // The others follow by name, an absent name counting as empty.
        std::stable_sort(keys.begin(), keys.end(), [&](const QString& a, const QString& b) {
            if (recordNames.contains(a) && recordNames.contains(b))
                return NameOrder::lessThan(recordNames.value(a).value_or(QString()),
                                           recordNames.value(b).value_or(QString()));
            return !recordNames.contains(a) && recordNames.contains(b);
        });
        // Every section without a record gets this same title, so several sections of one album
        // can carry it and only their keys tell them apart.
        const QString untitled = groupBy == 1   ? QStringLiteral("(Location not specified)")
                                 : groupBy == 2 ? QStringLiteral("(Room not specified)")
                                                : QStringLiteral("(Collection not specified)");
        // A record without a name is titled as the screens show it.
        const auto titleOf = [&](const QString& key) {
            if (!recordNames.contains(key))
                return untitled;
            const Text name = recordNames.value(key);
            return name && !name->isEmpty() ? *name : QStringLiteral("(unnamed)");
        };
        QList<Section> sections;
        for (const QString& key : keys)
            sections.append({key, titleOf(key), sorted(groups.value(key))});
        return sections;
    }
};

// Random changes to an inventory of items in rooms, locations and collections with their
// documents: texts of every kind (cases, accents, letters beyond the first plane, equal to
// another record's), absent values, stale IDs, inserts and deletes.
class Shuffler {
public:
    // The same seed gives the same run, so a failing step can be repeated. The places come first,
    // then the items that refer to them, then the documents that refer to the items. The four
    // places of each kind are never removed, and renamePlace counts on that.
    explicit Shuffler(StoreFixture& store, quint32 seed) : m_store(store), m_random(seed)
    {
        for (int i = 0; i < 4; ++i) {
            m_store.add(&QNP_Model::rooms, QStringLiteral("R%1").arg(i), pick(names()));
            m_store.add(&QNP_Model::locationsArray, QStringLiteral("L%1").arg(i), pick(names()));
            m_store.add(&QNP_Model::collections, QStringLiteral("C%1").arg(i), pick(names()));
        }
        for (int i = 0; i < 12; ++i)
            addItem();
        for (int i = 0; i < 40; ++i)
            addDocument();
    }

    void change()
    {
        auto& documents = *m_store.model().documents;
        auto& items = *m_store.model().assetscat;
        // The draw runs from 0 to 12, and only 12 reaches the default. A new case needs a higher
        // bound, or the default is no longer drawn.
        switch (m_random.bounded(13)) {
        case 0:
            addDocument();
            break;
        case 1:
            if (!documents.isEmpty())
                documents.removeAt(m_random.bounded(documents.size()));
            break;
        case 2:
            // The added one lets the document also go to the very end. Elsewhere it shifts the
            // later ones, which shows in an album that keeps the store's order.
            documents.insert(m_random.bounded(documents.size() + 1), newDocument());
            break;
        case 3:
            if (auto d = anyOf(documents))
                d->name = text();
            break;
        case 4:
            if (auto d = anyOf(documents))
                d->itemID = itemID();
            break;
        case 5:
            if (auto d = anyOf(documents))
                d->path = m_random.bounded(4) ? Text(QStringLiteral("/f/%1").arg(m_next++))
                                              : std::nullopt;
            break;
        case 6:
            addItem();
            break;
        case 7:
            // One item is left in any case. The documents of a removed item stay behind with an ID
            // that no longer leads anywhere.
            if (items.size() > 1)
                items.removeAt(m_random.bounded(items.size()));
            break;
        case 8:
            // One time in three the item takes the name of some document, which makes it likelier
            // that a shown item name has to be blanked.
            if (auto i = anyOf(items))
                i->Name = m_random.bounded(3) == 0 && !documents.isEmpty() ? anyOf(documents)->name
                                                                           : text();
            break;
        case 9:
            if (auto i = anyOf(items)) {
                i->locationID = placeID('L');
                i->roomID = placeID('R');
                i->collectionID = placeID('C');
            }
            break;
        case 10:
            // The chosen document may belong to another item; then the album of main documents
            // shows none for this one.
            if (auto i = anyOf(items))
                i->PrimaryDocumentID = documents.isEmpty() ? std::nullopt : anyOf(documents)->ID;
            break;
        case 11:
            if (auto i = anyOf(items))
                i->purchaseTS = date();
            break;
        default:
            renamePlace();
            break;
        }
    }

    AlbumEntries::Settings settings()
    {
        // The ranges include values without a meaning of their own: criterion 4 sorts by date and
        // grouping 4 does not group. Braces evaluate the draws from left to right, which keeps a
        // seeded run the same everywhere.
        return {qint64(m_random.bounded(2)), qint64(m_random.bounded(5)),
                qint64(m_random.bounded(2)), qint64(m_random.bounded(5))};
    }
    // One time in three there is no text at all; the list to pick from also holds an empty one.
    Text search() { return m_random.bounded(3) == 0 ? std::nullopt : Text(pick(needles())); }
    bool chance(int oneIn) { return m_random.bounded(oneIn) == 0; }

private:
    static const QStringList& names()
    {
        // Many of these differ only in case or accent, so that they nearly meet when searched and
        // sorted. The two deseret letters are the capital and the small form of one letter beyond
        // the first plane, which a QString stores in two units each.
        static const QStringList all = {"Lamp",
                                        "lamp",
                                        "LAMP 2",
                                        "Lämp",
                                        "Café",
                                        "cafe",
                                        "straße",
                                        "STRASSE",
                                        "Ωmega",
                                        "ωmega",
                                        "ǅungla",
                                        "\U0001D400 bold",
                                        "\U00010400 deseret",
                                        "\U00010428 deseret",
                                        "",
                                        "Zebra",
                                        "apple",
                                        "Apple",
                                        "Øre",
                                        "ørе"};
        return all;
    }
    static const QStringList& needles()
    {
        // Pieces of the names in other cases and accents. The "x" occurs in none of them, so some
        // searches come up empty.
        static const QStringList all = {"",  "a", "LAMP",       "lä", "e", "é", "ss",
                                        "ß", "Ω", "\U00010428", "RA", "2", "x"};
        return all;
    }
    QString pick(const QStringList& list) { return list.at(m_random.bounded(list.size())); }
    Text text() { return m_random.bounded(6) == 0 ? std::nullopt : Text(pick(names())); }
    // Gives the record itself and not a copy, so what a caller sets goes straight into the store.
    // Null if the list is empty.
    template <class T> std::shared_ptr<T> anyOf(const QList<std::shared_ptr<T>>& list)
    {
        return list.isEmpty() ? nullptr : list.at(m_random.bounded(list.size()));
    }
    Text itemID()
    {
        // One document in eight is cut off, half of these by an ID that no item has, since items
        // are called "I" and a number.
        if (m_random.bounded(8) == 0)
            return m_random.bounded(2) ? Text(QStringLiteral("gone")) : std::nullopt;
        const auto item = anyOf(*m_store.model().assetscat);
        return item ? item->ID : std::nullopt;
    }
    // An existing place, a stale one, the literal "undefined" or none.
    Text placeID(char kind)
    {
        // Half of the draws give a place that exists, such as "R2"; the other half is shared
        // evenly by the three odd kinds.
        switch (m_random.bounded(6)) {
        case 0:
            return std::nullopt;
        case 1:
            return QStringLiteral("undefined");
        case 2:
            return QStringLiteral("%1gone").arg(kind);
        default:
            return QStringLiteral("%1%2").arg(kind).arg(m_random.bounded(4));
        }
    }
    std::optional<QDateTime> date()
    {
        if (m_random.bounded(4) == 0)
            return std::nullopt;
        // Just three different days, so that many entries tie and the stable order is put to the
        // test.
        return QDateTime(QDate(2020, 1, 1).addDays(m_random.bounded(3)), QTime(9, 0));
    }
    void addItem()
    {
        // The name passed here is replaced at once, because text may also leave it absent.
        auto item = m_store.item(QStringLiteral("I%1").arg(m_next++), QString());
        item->Name = text();
        item->locationID = placeID('L');
        item->roomID = placeID('R');
        item->collectionID = placeID('C');
        item->purchaseTS = date();
    }
    std::shared_ptr<QNP_InventoryDocument> newDocument()
    {
        auto document = std::make_shared<QNP_InventoryDocument>();
        // Items, documents and paths draw on one counter, so a number is used once and a deleted
        // ID does not come back. After the 12 items of the constructor the first document is "D12"
        // with the path "/f/13".
        document->ID = QStringLiteral("D%1").arg(m_next++);
        document->itemID = itemID();
        document->name = text();
        document->path = QStringLiteral("/f/%1").arg(m_next++);
        return document;
    }
    void addDocument() { m_store.model().documents->append(newDocument()); }
    void renamePlace()
    {
        auto& model = m_store.model();
        // Below 4, which leaves out the extra room added at index 4 in the default case.
        const int index = m_random.bounded(4);
        switch (m_random.bounded(4)) {
        case 0:
            model.rooms->at(index)->name = text();
            break;
        case 1:
            model.locationsArray->at(index)->name = text();
            break;
        case 2:
            model.collections->at(index)->name = text();
            break;
        default:
            // A room found under the ID of items without one, or no longer.
            if (model.rooms->size() > 4)
                model.rooms->removeLast();
            else
                m_store.add(&QNP_Model::rooms, QStringLiteral("undefined"), pick(names()));
            break;
        }
    }

    // Only referred to, so the fixture has to outlive the shuffler.
    StoreFixture& m_store;
    QRandomGenerator m_random;
    int m_next = 0;
};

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
        // Has no purchase date and so comes first when sorted by date.
        auto vase = store.item(QStringLiteral("vase"), QStringLiteral("Vase \"blue\""));
        vase->roomID = QStringLiteral("gone");
        store.document(QStringLiteral("d1"), QStringLiteral("lamp"))->name =
            QStringLiteral("old lamp base");
        // Named exactly like its item, so the entry shows the item's name blank.
        store.document(QStringLiteral("d2"), QStringLiteral("chair"))->name =
            QStringLiteral("Chair");
        store.document(QStringLiteral("d3"), QStringLiteral("desk"))->name =
            QStringLiteral("receipt");
        store.document(QStringLiteral("d4"), QStringLiteral("vase"))->name =
            QStringLiteral("Vase \"blue\" photo");
        // Names an item that is not in the store. Together with the location document below it
        // contains "lamp", so a search for that word shows whether either slips in.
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
        // Any subject but 0 means item names: "desk" is the item of d3, whose document is called
        // "receipt".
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
        // Declared before the store, so it is destroyed after it.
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
        // The positions rely on the store's order, d1 to d4, as no sorting is asked for.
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
        // The lamp now has two documents and names this one as its main one. The other items name
        // none, so their documents drop out as well.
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
        // Without a record first ("gone" before "undefined"), then in the order of names:
        // "attic" before "Bedroom", case left out.
        QCOMPARE(titles,
                 (QStringList{"(Room not specified)", "(Room not specified)", "attic", "Bedroom"}));
        QCOMPARE(entries.sortedKeys(), (QStringList{"gone", "undefined", "attic", "bed"}));
        QCOMPARE(ids(entries.sectionEntries(1)), QStringList{"d3"});
        // Index 4 is one past the last section; it gives an empty list instead of failing.
        QCOMPARE(entries.sectionEntries(4).size(), 0); // beyond the keys
        // While the album is grouped, the entries are in the sections and the flat list stays
        // empty.
        QVERIFY(entries.documentList().isEmpty());
    }

    void groupedWithoutMatch()
    {
        TempInventory home;
        StoreFixture store;
        fill(store);
        // Grouping gives no key when nothing matches, yet a screen still gets one section with a
        // title.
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
        // The names compared are those shown: blank for d2, then Desk, Lamp and Vase.
        QTest::newRow("item name: blanked first")
            << qint64(2) << qint64(0) << QStringList{"d2", "d3", "d1", "d4"};
        // The 7 is taken as the purchase date: d4 has none, then come day 1 for d2, day 2 for d3
        // and day 3 for d1.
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

    // One album kept over a seeded run of changes to the store and its settings shows after
    // every rebuild what a rebuild from nothing shows.
    void keptEntriesFollowEveryChange()
    {
        TempInventory home;
        StoreFixture store;
        // The seed is fixed, so the step named in a failure comes up again on the next run.
        Shuffler shuffler(store, 20240611);
        const PlainAlbum plain;
        AlbumEntries kept;
        AlbumEntries::Settings settings = shuffler.settings();
        Text search;
        bool mainOnly = false;
        for (int step = 0; step < 1500; ++step) {
            // Settings, search and the main document switch change at different rates, so some
            // rebuilds meet a changed store under old settings, and others new settings over an
            // unchanged store.
            if (shuffler.chance(6))
                settings = shuffler.settings();
            if (shuffler.chance(2))
                search = shuffler.search();
            if (shuffler.chance(8))
                mainOnly = !mainOnly;
            // One round in three leaves the store alone; otherwise it gets one to three changes,
            // for instance 1 + 4 % 3 = 2 at step 4.
            for (int n = shuffler.chance(3) ? 0 : 1 + step % 3; n > 0; --n)
                shuffler.change();
            // The same calls are made in each round, even if nothing changed, so the kept album
            // has to find out for itself what is out of date.
            kept.loadSearchSettings(settings);
            kept.setSearchText(search);
            kept.setMainDocOnly(mainOnly);
            kept.loadAllDocumentInformation();
            const QList<Section> expected = plain.sections(settings, search, mainOnly);
            const QList<Section> shown = sectionsOf(kept);
            // Stops at the first difference, because later steps would build on the same kept
            // state. Both albums are printed in full.
            if (shown != expected)
                QFAIL(qPrintable(QStringLiteral("step %1\nshown:\n%2\nexpected:\n%3")
                                     .arg(step)
                                     .arg(describe(shown), describe(expected))));
        }
    }

    void descendingInsideGroupsKeepsGroupOrder()
    {
        TempInventory home;
        StoreFixture store;
        fill(store);
        store.document(QStringLiteral("d7"), QStringLiteral("chair"))->name = QStringLiteral("b");
        store.document(QStringLiteral("d8"), QStringLiteral("chair"))->name = QStringLiteral("a");
        // Sorts by document name, descending, inside rooms. The order applies to the entries
        // alone: the keys match those of the ascending test, and in the last room "Chair" comes
        // before "b" and "a", case left out.
        const auto entries = built({0, 1, 1, 2});
        QCOMPARE(entries.sortedKeys(), (QStringList{"gone", "undefined", "attic", "bed"}));
        QCOMPARE(ids(entries.sectionEntries(3)), (QStringList{"d2", "d7", "d8"}));
    }
};

QTEST_GUILESS_MAIN(TestAlbumEntries)
#include "tst_albumentries.moc"
