/*
 * Tests the logic behind the location list without a user interface. The coordinate tests go from
 * one number's text, through the pair of longitude and latitude, to the range check. The list
 * tests fill a StoreFixture, let LocationListEngine::rebuild sort and filter its model, and then
 * read the rows and the tallies. Since rebuild also reorders the store's own array, later checks
 * by index depend on the direction last asked for.
 */
#include "support/StoreFixture.h"

#include "places/core/LocationCoordinates.h"
#include "places/core/LocationListEngine.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QTest>

#include <cmath>

class TestLocationCore : public QObject {
    Q_OBJECT

private:
    // Locations b, A, c with IDs B, A, C.
    static void threeLocations(StoreFixture& store)
    {
        // The insertion order b, A, c is neither of the two sorted orders, so a sort that does
        // nothing is noticed. Only b has a description, and its quotation marks occur in no name.
        store.add(&QNP_Model::locationsArray, "B", "b")->desc = QStringLiteral("Say \"hi\"");
        store.add(&QNP_Model::locationsArray, "A", "A");
        store.add(&QNP_Model::locationsArray, "C", "c");
    }
    static QStringList names(const QList<std::shared_ptr<QNPAssetLocation>>& locations)
    {
        QStringList out;
        for (const auto& l : locations)
            out << *l->name;
        return out;
    }

private Q_SLOTS:
    // Failing rows carry 0.0 as a filler, which the test does not compare.
    void readsOneNumberWithAFullStopOrAComma_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("number");
        QTest::newRow("plain") << "52.5" << true << 52.5;
        QTest::newRow("decimal comma") << "52,52" << true << 52.52;
        QTest::newRow("negative with a comma") << "-0,125" << true << -0.125;
        QTest::newRow("spaces around, sign") << "  -13.25 " << true << -13.25;
        QTest::newRow("plus sign") << "+7" << true << 7.0;
        QTest::newRow("exponent") << "1.5e2" << true << 150.0;
        QTest::newRow("comma and exponent") << "1,5E-1" << true << 0.15;
        QTest::newRow("leading full stop") << ".5" << true << 0.5;
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        QTest::newRow("trailing full stop") << "5." << true << 5.0;
        QTest::newRow("letters after") << "12abc" << false << 0.0;
        QTest::newRow("bare e") << "12e" << false << 0.0;
        // A comma is a decimal mark and not a grouping mark, so this is refused and not read as
        // 1234.5.
        QTest::newRow("two separators") << "1,234.5" << false << 0.0;
        QTest::newRow("two commas") << "52,52,1" << false << 0.0;
        QTest::newRow("space inside") << "52 52" << false << 0.0;
        QTest::newRow("degree sign") << "52.5°" << false << 0.0;
        QTest::newRow("letters first") << "abc" << false << 0.0;
        QTest::newRow("sign alone") << "-" << false << 0.0;
        QTest::newRow("full stop alone") << "." << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        // The largest double is about 1.8e308; a number beyond it is refused and does not become
        // infinity.
        QTest::newRow("overflow") << "1e400" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void readsOneNumberWithAFullStopOrAComma()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(double, number);
        const auto read = LocationCoordinates::read(text);
        QCOMPARE(read.has_value(), reads);
        // The optional may be dereferenced only when it holds a number.
        if (reads)
            QCOMPARE(*read, number);
    }

    void theRangeIncludesItsBounds_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<bool>("valid");
        // The bounds themselves are valid. These corners also catch swapped arguments, because
        // -180 or 180 is no latitude.
        QTest::newRow("north-west corner") << "90"
                                           << "-180" << true;
        QTest::newRow("south-east corner") << "-90"
                                           << "180" << true;
        QTest::newRow("latitude past 90") << "90.0001"
                                          << "0" << false;
        QTest::newRow("longitude past -180") << "0"
                                             << "-180.5" << false;
        QTest::newRow("latitude 200") << "200"
                                      << "10" << false;
        QTest::newRow("one does not read") << "45"
                                           << "east" << false;
        QTest::newRow("one blank") << "45"
                                   << "" << false;
        QTest::newRow("nan") << "nan"
                             << "10" << false;
    }
    void theRangeIncludesItsBounds()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(bool, valid);
        // The longitude comes first here, although the data columns start with the latitude.
        const auto pair = LocationCoordinates::readPair(longitude, latitude);
        // A pair with one empty half, such as "45" and "", is invalid but not blank; blank needs
        // both halves to be empty.
        QVERIFY(!pair.blank);
        QCOMPARE(pair.valid, valid);
    }

    void bothBlankReadsNothing()
    {
        // A text of spaces counts as blank, just like an empty one.
        QVERIFY(LocationCoordinates::readPair(" ", "").blank);
        // Every ordered comparison with NaN is false, so a check that merely looks for values past
        // a bound would let it through.
        QVERIFY(!LocationCoordinates::isLocationValid(0, std::nan("")));
    }

    void theStoresArrayIsSortedByNameEitherWay()
    {
        StoreFixture store;
        threeLocations(store);
        LocationListEngine engine;
        // In the braces the second value is the direction, true for ascending, the third the
        // search text, and the fourth lets the search look into descriptions as well.
        engine.rebuild(&store.model(), {true, true, {}, false});
        QCOMPARE(names(engine.rows()), QStringList({"A", "b", "c"}));
        // The model's array itself is reordered, not just the engine's rows, so an index into it
        // does not survive a rebuild with another direction.
        QCOMPARE(names(*store.model().locationsArray), QStringList({"A", "b", "c"}));
        engine.rebuild(&store.model(), {true, false, {}, false});
        QCOMPARE(names(engine.rows()), QStringList({"c", "b", "A"}));
        QCOMPARE(names(*store.model().locationsArray), QStringList({"c", "b", "A"}));
    }

    void aSearchMatchesItsTextLiterally()
    {
        StoreFixture store;
        threeLocations(store);
        LocationListEngine engine;
        engine.rebuild(&store.model(), {true, true, QStringLiteral("B"), false});
        QCOMPARE(names(engine.rows()), QStringList({"b"}));
        // The text occurs only in b's description, so it finds nothing until the last flag is set.
        engine.rebuild(&store.model(), {true, true, QStringLiteral("\"hi"), false});
        QVERIFY(engine.rows().isEmpty());
        engine.rebuild(&store.model(), {true, true, QStringLiteral("\"hi"), true});
        QCOMPARE(names(engine.rows()), QStringList({"b"}));
        // Taken as a regular expression this would match every location; as literal text it
        // matches none.
        engine.rebuild(&store.model(), {true, true, QStringLiteral(".*"), true});
        QVERIFY(engine.rows().isEmpty());
    }

    // Totals cover every location during a search; archived items count; the newest snapshot
    // wins over the purchase price.
    void totalsAreFullAndCountEveryItem()
    {
        StoreFixture store;
        threeLocations(store);
        // Adds an item to a location and returns it, so that a caller can go on to change it, as
        // with the archived one.
        const auto put = [&](const char* id, const char* location, double price) {
            auto item = store.item(QLatin1String(id));
            item->locationID = QLatin1String(location);
            item->purchasePrice = price;
            return item;
        };
        put("I1", "A", 100);
        put("I2", "A", 50)->archived = true;
        put("I3", "B", 10);
        put("I4", "B", 20);
        // I3 was bought for 10 but is now valued at 70. With I4 at its purchase price of 20,
        // location b comes to 90.
        store.snapshot(2026, 1, {{"I3", 70}});
        LocationListEngine engine;
        // The search leaves just c in the rows, yet the tallies of A and b are still asked for
        // below.
        engine.rebuild(&store.model(), {true, true, QStringLiteral("c"), false});
        QCOMPARE(engine.rows().size(), 1);
        // The ascending rebuild has sorted the array, so 0, 1 and 2 are A, b and c.
        const auto& locations = *store.model().locationsArray;
        // The archived I2 is counted and its 50 is part of the total of 150.
        QCOMPARE(engine.tally(*locations.at(0)).count, 2);
        QCOMPARE(engine.tally(*locations.at(0)).total, 150.0);
        QCOMPARE(engine.tally(*locations.at(1)).total, 90.0);
        // A location without items still has a tally, with zeros.
        QCOMPARE(engine.tally(*locations.at(2)).count, 0);
        QCOMPARE(engine.tally(*locations.at(2)).total, 0.0);
    }

    void theEstimateFallsBackToThePurchasePrice()
    {
        QNPAssetLocation location;
        QCOMPARE(LocationListEngine::estimateOf(location), 0.0);
        location.purchasePrice = 300;
        QCOMPARE(LocationListEngine::estimateOf(location), 300.0);
        // An estimate of 0 is a value in its own right; only an unset estimate falls back to the
        // 300.
        location.estimatedValue = 0;
        QCOMPARE(LocationListEngine::estimateOf(location), 0.0);
    }

    void withoutALocationListNothingIsListed()
    {
        StoreFixture store;
        // The list is absent here, not empty, and listed() tells the two apart.
        store.model().locationsArray.reset();
        LocationListEngine engine;
        engine.rebuild(&store.model(), {true, true, {}, false});
        QVERIFY(!engine.listed());
        // A null model is accepted and leaves no rows, also in an engine that has been rebuilt
        // before.
        engine.rebuild(nullptr, {true, true, {}, false});
        QVERIFY(engine.rows().isEmpty());
    }
};

// Nothing here needs a widget, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestLocationCore)
#include "tst_locationcore.moc"
