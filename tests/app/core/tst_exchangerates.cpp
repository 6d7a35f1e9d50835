/*
 * Checks exchange rates on their way from the feed's XML to the rates held in QNData. The parser
 * tests hand bytes straight to parseRates, while the download tests serve a reply from a
 * LocalHttpServer, point the "ExchangeRateSite" default at it and run one download until its
 * notification arrives. What came of it is read from the shared store, its exchangeRateIsUpToDate
 * flag and the download's lastProblems. Defaults and store are process-wide, so a download test
 * makes its TempInventory first and sets the site and any old rate before the download starts.
 */
#include "support/Fixture.h"
#include "support/LocalHttpServer.h"
#include "support/TempInventory.h"

#include "app/core/ExchangeRateDownload.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Serves both as the route on the local server and as the expected entry in its request list, so
// it has to match exactly what the download asks for.
const QString kFeedPath = QStringLiteral("/stats/eurofxref/eurofxref-daily.xml");

using Rates = QHash<QString, QString>;
using StoreRates = QHash<QString, double>;

// Puts rate elements inside the feed's two outer Cubes. The argument goes in as it stands, so a
// row can pass foreign or faulty elements; an empty one gives a well-formed feed without a rate.
QByteArray cubes(const QByteArray& elements)
{
    return "<?xml version='1.0'?><Envelope xmlns='http://www.ecb.int/vocabulary/2002-08-01/"
           "eurofxref'><Cube><Cube time='2025-03-14'>" +
           elements + "</Cube></Cube></Envelope>";
}

// "ExchangeRateParserDone" as a signal, for QSignalSpy.
class ParserDone : public QObject {
    Q_OBJECT

public:
    // QSignalSpy can watch a signal but not a notification, so the observer turns each post into
    // posted(). What the notification carries is ignored, as the tests count posts and read the
    // results elsewhere.
    ParserDone()
    {
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::ExchangeRateParserDone, this,
            [this](const NotificationCenter::Notification&) { emit posted(); });
    }

signals:
    void posted();
};

// Runs one download to its end; how often "ExchangeRateParserDone" was posted.
qsizetype postsOfOneDownload(ExchangeRateDownload& download)
{
    // The observer and the spy stand before the download starts, so that no post is missed. wait()
    // returns at the first signal emitted while it runs; a post made inside
    // retrieveExchangeRates() itself would end in its timeout and a result of 0. A second post
    // counts if it has come by the time wait() returns.
    ParserDone done;
    QSignalSpy posted(&done, &ParserDone::posted);
    download.retrieveExchangeRates();
    return posted.wait() ? posted.size() : 0;
}

// Has to run before retrieveExchangeRates(). Calling it again between two downloads of one object
// moves the second to another server, which anOverlongReplyIsStopped relies on.
void useSite(const QString& address)
{
    UserDefaults::setValue(QStringLiteral("ExchangeRateSite"), address);
}

// Whether one of the lines holds the text.
bool mentions(const QStringList& lines, const QString& text)
{
    // A case-sensitive substring search. An empty list gives false, and an empty text is found in
    // any line, so callers must not use it to check that there was no problem.
    return std::any_of(lines.cbegin(), lines.cend(),
                       [&text](const QString& line) { return line.contains(text); });
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the one
// of the same name. A failed QCOMPARE or QVERIFY leaves the slot at once, so cleanup rests on
// destructors.
class TestExchangeRates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theBanksFeedParses()
    {
        bool ok = false;
        const Rates rates =
            ExchangeRateDownload::parseRates(Fixture::read("network/eurofxref-daily.xml"), &ok);
        // ok starts as false, so this shows that parseRates set it. The rates are compared as
        // text, in the digits of the feed, because turning them into numbers comes later.
        QVERIFY(ok);
        QCOMPARE(rates.size(), 7);
        QCOMPARE(rates.value("USD"), QStringLiteral("1.0887"));
        QCOMPARE(rates.value("JPY"), QStringLiteral("161.75"));
        QCOMPARE(rates.value("IDR"), QStringLiteral("17870.77"));
    }

    // Only a rate element exactly as the bank writes it, with a plain code and a usable rate.
    void onlyWellFormedRatesAreTaken_data()
    {
        QTest::addColumn<QByteArray>("elements");
        QTest::addColumn<Rates>("rates");
        QTest::newRow("one rate") << QByteArray("<Cube currency='USD' rate='1.08'/>")
                                  << Rates{{"USD", "1.08"}};
        // Code and rate of the first element are fine, so the extra attribute alone refuses it.
        // The GBP element shows that parsing goes on after a refusal.
        QTest::newRow("a third attribute")
            << QByteArray("<Cube currency='USD' rate='1.08' time='x'/><Cube currency='GBP' "
                          "rate='0.84'/>")
            << Rates{{"GBP", "0.84"}};
        // Two attributes, as a good element has, but the second has the wrong name: counting them
        // is not enough.
        QTest::newRow("rate missing")
            << QByteArray("<Cube currency='USD' time='1.08'/>") << Rates{};
        QTest::newRow("another element")
            << QByteArray("<Rate currency='USD' rate='1.08'/>") << Rates{};
        QTest::newRow("later replaces earlier")
            << QByteArray("<Cube currency='USD' rate='1.08'/><Cube currency='USD' rate='1.09'/>")
            << Rates{{"USD", "1.09"}};
        QTest::newRow("lower-case code")
            << QByteArray("<Cube currency='usd' rate='1.08'/>") << Rates{};
        QTest::newRow("four letters")
            << QByteArray("<Cube currency='USDX' rate='1.08'/>") << Rates{};
        // Three characters long like a real code, so a check of the length alone would let it
        // through.
        QTest::newRow("a path as code")
            << QByteArray("<Cube currency='../' rate='1.08'/>") << Rates{};
        QTest::newRow("zero") << QByteArray("<Cube currency='USD' rate='0'/>") << Rates{};
        QTest::newRow("negative") << QByteArray("<Cube currency='USD' rate='-1.08'/>") << Rates{};
        QTest::newRow("not a number") << QByteArray("<Cube currency='USD' rate='nan'/>") << Rates{};
        QTest::newRow("infinite") << QByteArray("<Cube currency='USD' rate='inf'/>") << Rates{};
        QTest::newRow("too large") << QByteArray("<Cube currency='USD' rate='1e999'/>") << Rates{};
        QTest::newRow("words") << QByteArray("<Cube currency='USD' rate='one'/>") << Rates{};
        QTest::newRow("decimal comma")
            << QByteArray("<Cube currency='USD' rate='1,08'/>") << Rates{};
        // Could be read as 1.088 or as 1088 depending on the meaning of the comma. Taking either
        // could be wrong by a factor of 1000, so the rate is refused.
        QTest::newRow("group separator")
            << QByteArray("<Cube currency='USD' rate='1,088'/>") << Rates{};
        // 1e3 is 1000 and well within the range, so it is the notation that is refused here, not
        // the size.
        QTest::newRow("exponent") << QByteArray("<Cube currency='USD' rate='1e3'/>") << Rates{};
        QTest::newRow("huge exponent")
            << QByteArray("<Cube currency='USD' rate='1e300'/>") << Rates{};
        QTest::newRow("plus sign") << QByteArray("<Cube currency='USD' rate='+1.08'/>") << Rates{};
        QTest::newRow("no digit before the point")
            << QByteArray("<Cube currency='USD' rate='.5'/>") << Rates{};
        QTest::newRow("no digit after the point")
            << QByteArray("<Cube currency='USD' rate='5.'/>") << Rates{};
        QTest::newRow("two points") << QByteArray("<Cube currency='USD' rate='1.0.8'/>") << Rates{};
        QTest::newRow("hexadecimal") << QByteArray("<Cube currency='USD' rate='0x1A'/>") << Rates{};
        // This row and the next lie just outside the accepted range of 0.000001 to 1000000. "at
        // the bounds" shows that both ends belong to it.
        QTest::newRow("above the range")
            << QByteArray("<Cube currency='USD' rate='1000000.5'/>") << Rates{};
        QTest::newRow("below the range")
            << QByteArray("<Cube currency='USD' rate='0.0000009'/>") << Rates{};
        QTest::newRow("at the bounds")
            << QByteArray("<Cube currency='USD' rate='0.000001'/><Cube currency='IDR' "
                          "rate='1000000'/>")
            << Rates{{"USD", "0.000001"}, {"IDR", "1000000"}};
        // A refused element neither replaces nor erases what an earlier one gave: USD stays at
        // 1.08.
        QTest::newRow("a refused rate keeps the earlier one")
            << QByteArray("<Cube currency='USD' rate='1.08'/><Cube currency='USD' rate='1,088'/>")
            << Rates{{"USD", "1.08"}};
    }
    void onlyWellFormedRatesAreTaken()
    {
        QFETCH(QByteArray, elements);
        QFETCH(Rates, rates);
        bool ok = false;
        QCOMPARE(ExchangeRateDownload::parseRates(cubes(elements), &ok), rates);
        // ok speaks of the document, not of its rates: it is true even in the rows where each rate
        // was refused and the result is empty.
        QVERIFY(ok);
    }

    // Every rate element passed over is named with its reason; the good ones are still taken.
    void refusedRatesAreExplained()
    {
        QStringList refusals;
        bool ok = false;
        const Rates rates = ExchangeRateDownload::parseRates(
            cubes("<Cube currency='USD' rate='1,088'/><Cube currency='GBP' rate='1e300'/>"
                  "<Cube currency='JPY' rate='2000000'/><Cube currency='usd' rate='1.08'/>"
                  "<Cube currency='CHF' rate='0.9607'/>"),
            &ok, &refusals);
        QVERIFY(ok);
        QCOMPARE(rates, (Rates{{"CHF", "0.9607"}}));
        // Five elements, one taken, so exactly four lines; a good rate must not add one.
        QCOMPARE(refusals.size(), 4);
        // The first two rates are quoted because their notation is refused. 2000000 is a plain
        // number above the limit of 1000000 and stands without quotes. For the last, the code is
        // what is wrong.
        for (const char* text : {"USD: the rate \"1,088\"", "GBP: the rate \"1e300\"",
                                 "JPY: the rate 2000000", "\"usd\""})
            QVERIFY2(mentions(refusals, QString::fromUtf8(text)), text);
    }

    void badXmlGivesNoRates_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("empty") << QByteArray();
        // The closing Envelope tag has 11 characters, so taking off 12 also removes the ">" of the
        // Cube tag before it. The USD rate stands complete ahead of the cut and must still not be
        // returned.
        QTest::newRow("cut short") << cubes("<Cube currency='USD' rate='1.08'/>").chopped(12);
        // The br element is not closed, so this page is not well-formed XML either.
        QTest::newRow("an HTML page") << QByteArray("<html><body><p>Not Found<br></body></html>");
        QTest::newRow("plain text") << QByteArray("4.4.10");
    }
    void badXmlGivesNoRates()
    {
        QFETCH(QByteArray, document);
        // Starts as true, so that the check below fails if parseRates leaves it alone.
        bool ok = true;
        QVERIFY(ExchangeRateDownload::parseRates(document, &ok).isEmpty());
        QVERIFY(!ok);
    }

    void downloadedRatesReachTheStore()
    {
        TempInventory home;
        LocalHttpServer server;
        useSite(server.baseUrl());
        server.route(kFeedPath, 200, Fixture::read("network/eurofxref-daily.xml"));
        ExchangeRateDownload download;

        QCOMPARE(postsOfOneDownload(download), 1);
        QCOMPARE(server.requests(), QStringList{kFeedPath});
        QVERIFY(QNData::shared()->exchangeRateIsUpToDate);
        QCOMPARE(QNData::shared()->exchangeRates.size(), 7);
        // The store holds the rate as a number, while xmlExchange() below keeps the text of the
        // feed.
        QCOMPARE(QNData::shared()->exchangeRates.value("GBP"), 0.84143);
        QCOMPARE(download.xmlExchange().value("GBP"), QStringLiteral("0.84143"));
    }

    // A feed without a rate still counts as the day's rates, and a refused rate leaves the
    // currency's old one; anything that is not the feed leaves the store's rates and their flag
    // as they were. The download's problems say why.
    void whatAReplyChanges_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<bool>("upToDate");
        QTest::addColumn<StoreRates>("storeRates");
        QTest::addColumn<QString>("problem");
        // Must equal the rate the test puts into the store before the download, since most rows
        // expect it unchanged.
        const StoreRates old{{"USD", 1.05}};
        QTest::newRow("feed without rates") << 200 << cubes({}) << false << true << old << "";
        QTest::newRow("bad XML") << 200 << QByteArray("<Cube currency='USD'") << false << false
                                 << old << "well-formed";
        QTest::newRow("not found page") << 404 << QByteArray("<html><body>Not Found</body></html>")
                                        << false << false << old << "Not Found";
        // Status and body play no part here, because the download is sent to an address where
        // nothing answers.
        QTest::newRow("server down") << 200 << cubes({}) << true << false << old << "refused";
        // The new rates are merged into the old: USD keeps 1.05 because 1,088 is refused, and GBP
        // is added. The day still counts as up to date, yet the refusal is listed as a problem.
        QTest::newRow("group separator")
            << 200 << cubes("<Cube currency='USD' rate='1,088'/><Cube currency='GBP' rate='0.84'/>")
            << false << true << StoreRates{{"USD", 1.05}, {"GBP", 0.84}} << "1,088";
        QTest::newRow("huge exponent")
            << 200 << cubes("<Cube currency='USD' rate='1e300'/><Cube currency='GBP' rate='0.84'/>")
            << false << true << StoreRates{{"USD", 1.05}, {"GBP", 0.84}} << "1e300";
    }
    void whatAReplyChanges()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, serverDown);
        QFETCH(bool, upToDate);
        QFETCH(StoreRates, storeRates);
        QFETCH(QString, problem);
        TempInventory home;
        LocalHttpServer server;
        server.route(kFeedPath, status, body);
        useSite(serverDown ? LocalHttpServer::unreachableUrl() : server.baseUrl());
        // Goes in before the download, so that a reply which wrongly clears or replaces the
        // store's rates shows up in the comparison.
        QNData::shared()->exchangeRates.insert(QStringLiteral("USD"), 1.05);
        ExchangeRateDownload download;

        QCOMPARE(postsOfOneDownload(download), 1);
        QCOMPARE(QNData::shared()->exchangeRateIsUpToDate, upToDate);
        QCOMPARE(QNData::shared()->exchangeRates, storeRates);
        // An empty text would be found in any line, so a row without a problem compares the whole
        // list with an empty one.
        if (problem.isEmpty())
            QCOMPARE(download.lastProblems(), QStringList());
        else
            QVERIFY2(mentions(download.lastProblems(), problem),
                     qPrintable(download.lastProblems().join(u'\n')));
    }

    // A reply past the size or time a feed needs is stopped and changes nothing, however good
    // its start; the next download runs as usual.
    void anOverlongReplyIsStopped_data()
    {
        QTest::addColumn<QByteArray>("filler");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<bool>("endless");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("silenceMs");
        QTest::addColumn<int>("wholeMs");
        // Each row's other limits are far beyond reach, so that only the one it is about can
        // stop it, however slowly a loaded machine serves the reply.
        const QByteArray comment = "<!--" + QByteArray(1000, 'x') + "-->";
        // One comment has 1007 bytes, so 200 make 201,400, well above the cap of 65,536. Comments
        // may follow the root element in XML, so the size is all that is wrong with this reply.
        QTest::newRow("stated length above the cap")
            << comment.repeated(200) << 0 << false << "announces" << 60'000 << 60'000;
        // Sent without a pause in pieces of 16,112 bytes, so the fifth piece takes the reply over
        // the cap.
        QTest::newRow("endless flood")
            << comment.repeated(16) << 0 << true << "larger than" << 60'000 << 60'000;
        // A space every 50 ms keeps the silence limit from being reached, so the limit of 1000 ms
        // on the whole reply has to end it.
        QTest::newRow("trickle") << QByteArray(" ") << 50 << true << "No complete reply" << 60'000
                                 << 1000;
        // The next byte is due after 60 seconds, long after the 400 ms of silence allowed.
        QTest::newRow("silence") << QByteArray(" ") << 60'000 << true << "No byte arrived" << 400
                                 << 60'000;
    }
    void anOverlongReplyIsStopped()
    {
        QFETCH(QByteArray, filler);
        QFETCH(int, intervalMs);
        QFETCH(bool, endless);
        QFETCH(QString, problem);
        QFETCH(int, silenceMs);
        QFETCH(int, wholeMs);
        TempInventory home;
        // Its rate differs from the 1.05 in the store, so taking anything from a stopped reply
        // would be seen.
        const QByteArray feed = cubes("<Cube currency='USD' rate='1.08'/>");
        auto server = std::make_unique<LocalHttpServer>();
        // The endless reply starts with the feed up to its closing tags: the USD element has been
        // sent in full, but the document stays open. The other branch sends a whole feed with the
        // filler after it.
        if (endless)
            server->routeEndless(kFeedPath, feed.left(feed.indexOf("</Cube></Cube>")), filler,
                                 intervalMs);
        else
            server->route(kFeedPath, 200, feed + filler);
        useSite(server->baseUrl());
        QNData::shared()->exchangeRates.insert(QStringLiteral("USD"), 1.05);
        ExchangeRateDownload download;
        // In order: the most bytes, the longest silence and the longest time for the whole reply,
        // both times in milliseconds.
        download.setLimits({64 * 1024, silenceMs, wholeMs});

        QCOMPARE(postsOfOneDownload(download), 1);
        QVERIFY(!QNData::shared()->exchangeRateIsUpToDate);
        QCOMPARE(QNData::shared()->exchangeRates, (StoreRates{{"USD", 1.05}}));
        QVERIFY2(mentions(download.lastProblems(), problem),
                 qPrintable(download.lastProblems().join(u'\n')));

        // A flood stopped by the client may still be served to it; the next download is
        // measured on its own.
        server.reset();
        LocalHttpServer next;
        next.route(kFeedPath, 200, feed);
        useSite(next.baseUrl());
        // The same download object runs again, now with time limits that cannot matter. That the
        // problems are empty afterwards shows that they belong to one download and do not pile up.
        download.setLimits({64 * 1024, 60'000, 60'000});
        QCOMPARE(postsOfOneDownload(download), 1);
        QCOMPARE(download.lastProblems(), QStringList());
        QCOMPARE(QNData::shared()->exchangeRates, (StoreRates{{"USD", 1.08}}));
    }
};

// The moc output is included below because the Q_OBJECT classes are declared in this source file
// and not in a header.
QTEST_MAIN(TestExchangeRates)
#include "tst_exchangerates.moc"
