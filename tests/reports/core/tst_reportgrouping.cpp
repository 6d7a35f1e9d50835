/*
 * Checks how inventory rows are gathered into location and room groups for the reports, and how
 * the line records of the summary PDF are filled. Each grouping test starts from an empty
 * Locations map, feeds it rows made by row() and reads keys, counts, totals and kept rows back.
 * addToRoom nests rooms inside locations and takes a flag that decides whether the rows themselves
 * are kept; addToLocation stays at one level and files rows by ID. The tests share no groups, so
 * their order does not matter.
 */
#include "reports/core/ReportGrouping.h"
#include "reports/core/SummaryPDFReportLineInfo.h"
#include "store/records/SB_InventoryItemEx.h"

#include <QTest>

namespace {

using Row = ReportGrouping::Row;

// Names are set after the conversion, so a test controls them directly. nullopt means no name at
// all, while QString() is a name that is present but empty; the tests use both.
Row row(const QString& id, std::optional<QString> location, std::optional<QString> room)
{
    SB_InventoryItem item;
    item.ID = id;
    Row made = SB_InventoryItemEx::initWith(item);
    made->LocationName = std::move(location);
    made->RoomName = std::move(room);
    return made;
}

// Spelled out here rather than taken from ReportGrouping, so that a change of the real key makes
// the comparison with ReportGrouping::undefinedKey() fail.
const QString undefinedKey = QStringLiteral("(undefined)");

} // namespace

class TestReportGrouping : public QObject {
    Q_OBJECT

private slots:
    void equalNamesShareAGroupAndRowsAreCounted()
    {
        ReportGrouping::Locations groups;
        // Two locations called "Attic" (different records), a room in two locations, and an
        // item of quantity 5, which counts as one row.
        auto first = row("1", "Attic", "Shelf");
        // If quantity were counted, Attic would report 6 items instead of 2.
        first->quantity = 5;
        ReportGrouping::addToRoom(groups, first, 10, true);
        ReportGrouping::addToRoom(groups, row("2", "Attic", "Shelf"), 20, true);
        ReportGrouping::addToRoom(groups, row("3", "Garage", "Shelf"), 5, true);
        QCOMPARE(groups.keys(), QStringList({"Attic", "Garage"}));
        const SummaryLocationInfo& attic = *groups.value("Attic");
        QCOMPARE(attic.locationName, std::optional<QString>("Attic"));
        QCOMPARE(attic.numberOfItems, 2);
        // 10 + 20: the value passed in is added as it is, not multiplied by the quantity of 5.
        QCOMPARE(attic.totalValue, 30.0);
        QCOMPARE(attic.roomDictionary->size(), 1);
        const SummaryRoomInfo& shelf = *attic.roomDictionary->value("Shelf");
        QCOMPARE(shelf.numberOfItems, 2);
        QCOMPARE(shelf.totalValue, 30.0);
        QCOMPARE(shelf.itemDictionary->size(), 2);
        // A room keeps its rows in a list in the order they were added, so the first one in is at
        // index 0.
        QCOMPARE(*shelf.itemDictionary->at(0)->ID, QStringLiteral("1"));
        // Rooms are separate per location: Garage's Shelf holds one row although Attic has a Shelf
        // of its own.
        QCOMPARE(groups.value("Garage")->roomDictionary->value("Shelf")->numberOfItems, 1);
        // When grouping by room, the rows hang from the rooms and the location's own dictionary
        // stays null.
        QVERIFY(!attic.itemDictionary);
    }

    void rowsWithoutANameFallIntoTheUndefinedGroup()
    {
        ReportGrouping::Locations groups;
        ReportGrouping::addToRoom(groups, row("1", std::nullopt, std::nullopt), 1, true);
        // An empty name is treated like an absent one, so this row shares its location group with
        // the row before it.
        ReportGrouping::addToRoom(groups, row("2", QString(), "Hall"), 2, true);
        // A location that really is called "(undefined)" joins the same group.
        ReportGrouping::addToRoom(groups, row("3", undefinedKey, std::nullopt), 4, true);
        QCOMPARE(groups.keys(), QStringList({undefinedKey}));
        const SummaryLocationInfo& group = *groups.value(undefinedKey);
        // The group's name stays unset even after the row literally named "(undefined)" joins; the
        // text is just the key. The total is 1 + 2 + 4 = 7.
        QVERIFY(!group.locationName);
        QCOMPARE(group.numberOfItems, 3);
        QCOMPARE(group.totalValue, 7.0);
        // The opening bracket (U+0028) sorts before "H" (U+0048), which puts the undefined room
        // first.
        QCOMPARE(group.roomDictionary->keys(), QStringList({undefinedKey, "Hall"}));
        QVERIFY(!group.roomDictionary->value(undefinedKey)->roomName);
        QCOMPARE(ReportGrouping::undefinedKey(), undefinedKey);
    }

    void keysOrderByCodeUnitAfterComposition()
    {
        ReportGrouping::Locations groups;
        // The two spellings of Café differ in code units, "e" plus U+0301 against the single
        // U+00E9, and must meet under the composed key.
        for (const QString& name : {u"attic"_qs, u"Zebra"_qs, u"Cafe\u0301"_qs, u"Caf\u00e9"_qs})
            ReportGrouping::addToRoom(groups, row(name, name, std::nullopt), 1, false);
        // Plain code unit order, not alphabetical: "C" (U+0043), "Z" (U+005A), then lower case "a"
        // (U+0061).
        QCOMPARE(groups.keys(), QStringList({u"Caf\u00e9"_qs, u"Zebra"_qs, u"attic"_qs}));
        QCOMPARE(groups.value(u"Caf\u00e9"_qs)->numberOfItems, 2);
        // The summary report keeps no rows.
        QVERIFY(!groups.value("Zebra")->roomDictionary->value(undefinedKey)->itemDictionary);
    }

    void locationOnlyGroupingKeepsRowsByID()
    {
        ReportGrouping::Locations groups;
        ReportGrouping::addToLocation(groups, row("A", "Attic", "Shelf"), 3);
        // This row repeats ID "A" with another value and no room, to tell replacing a row apart
        // from counting it.
        ReportGrouping::addToLocation(groups, row("A", "Attic", std::nullopt), 4);
        ReportGrouping::addToLocation(groups, row("B", "Attic", std::nullopt), 5);
        const SummaryLocationInfo& attic = *groups.value("Attic");
        QVERIFY(!attic.roomDictionary);
        QCOMPARE(attic.itemDictionary->keys(), QStringList({"A", "B"}));
        QVERIFY(!attic.itemDictionary->value("A")->RoomName); // the later row replaced it
        // Replacing a row does not take its predecessor out of the figures: three calls count 3
        // and sum 3 + 4 + 5 = 12, though only two rows remain.
        QCOMPARE(attic.numberOfItems, 3);
        QCOMPARE(attic.totalValue, 12.0);
    }

    void lineConstructorsSetTheirFieldsAndLeaveNoTextMissing()
    {
        using Line = SummaryPDFReportLineInfo;
        const std::optional<QString> none;
        // The order matters: the loop below expects the entry at index n to have type n + 1, from
        // 1 for a single line to 7 for a gap. The none arguments stand for texts the caller lacks.
        const QList<Line> lines = {Line::initWithSingle("v", none, 14),
                                   Line::initWithDouble("v", "p", none, "p2", 15),
                                   Line::initWithImage("/p.jpg", 100),
                                   Line::initWithSeparator(4),
                                   Line::initWithTitle("Title", none, 20),
                                   Line::initWithParagraph(none, "Notes", 12, 3),
                                   Line::initWithGap(8)};
        for (int kind = 0; kind < lines.size(); ++kind) {
            const Line& line = lines.at(kind);
            QCOMPARE(line.type, quint64(kind + 1));
            // All four texts must hold a value, if only an empty one, even on lines such as a gap
            // that were given no text.
            for (const auto* text :
                 {&line.column1Prompt, &line.column1Value, &line.column2Prompt, &line.column2Value})
                QVERIFY(text->has_value());
        }
        QCOMPARE(*lines[1].column1Value, QStringLiteral("v"));
        QCOMPARE(*lines[1].column1Prompt, QStringLiteral("p"));
        QCOMPARE(*lines[1].column2Value, QString());
        QCOMPARE(*lines[1].column2Prompt, QStringLiteral("p2"));
        QCOMPARE(lines[1].height, 15.0);
        QCOMPARE(*lines[2].imagePath, QStringLiteral("/p.jpg"));
        QVERIFY(!lines[0].imagePath);
        QCOMPARE(*lines[4].column1Value, QStringLiteral("Title"));
        // A paragraph keeps its text in column1Prompt, whereas a title keeps it in column1Value.
        QCOMPARE(*lines[5].column1Prompt, QStringLiteral("Notes"));
        QCOMPARE(lines[5].numParagraphLines, 3.0);
        QCOMPARE(lines[6].height, 8.0);
    }
};

// Starts a QCoreApplication only, as nothing here needs a window system.
QTEST_GUILESS_MAIN(TestReportGrouping)
#include "tst_reportgrouping.moc"
