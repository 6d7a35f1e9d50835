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

namespace {

const QString kFeedPath = QStringLiteral("/stats/eurofxref/eurofxref-daily.xml");

using Rates = QHash<QString, QString>;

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
    ParserDone done;
    QSignalSpy posted(&done, &ParserDone::posted);
    download.retrieveExchangeRates();
    return posted.wait() ? posted.size() : 0;
}

void useSite(const QString& address)
{
    UserDefaults::setValue(QStringLiteral("ExchangeRateSite"), address);
}

} // namespace

class TestExchangeRates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theBanksFeedParses()
    {
        bool ok = false;
        const Rates rates =
            ExchangeRateDownload::parseRates(Fixture::read("network/eurofxref-daily.xml"), &ok);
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
        QTest::newRow("a third attribute")
            << QByteArray("<Cube currency='USD' rate='1.08' time='x'/><Cube currency='GBP' "
                          "rate='0.84'/>")
            << Rates{{"GBP", "0.84"}};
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
    }
    void onlyWellFormedRatesAreTaken()
    {
        QFETCH(QByteArray, elements);
        QFETCH(Rates, rates);
        bool ok = false;
        QCOMPARE(ExchangeRateDownload::parseRates(cubes(elements), &ok), rates);
        QVERIFY(ok);
    }

    void badXmlGivesNoRates_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << cubes("<Cube currency='USD' rate='1.08'/>").chopped(12);
        QTest::newRow("an HTML page") << QByteArray("<html><body><p>Not Found<br></body></html>");
        QTest::newRow("plain text") << QByteArray("4.4.10");
    }
    void badXmlGivesNoRates()
    {
        QFETCH(QByteArray, document);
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
        QCOMPARE(QNData::shared()->exchangeRates.value("GBP"), 0.84143);
        QCOMPARE(download.xmlExchange().value("GBP"), QStringLiteral("0.84143"));
    }

    // A feed without a rate still counts as the day's rates; anything that is not the feed
    // leaves the store's rates and their flag as they were.
    void whatAReplyChanges_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<bool>("upToDate");
        QTest::newRow("feed without rates") << 200 << cubes({}) << false << true;
        QTest::newRow("bad XML") << 200 << QByteArray("<Cube currency='USD'") << false << false;
        QTest::newRow("not found page")
            << 404 << QByteArray("<html><body>Not Found</body></html>") << false << false;
        QTest::newRow("server down") << 200 << cubes({}) << true << false;
    }
    void whatAReplyChanges()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, serverDown);
        QFETCH(bool, upToDate);
        TempInventory home;
        LocalHttpServer server;
        server.route(kFeedPath, status, body);
        useSite(serverDown ? LocalHttpServer::unreachableUrl() : server.baseUrl());
        QNData::shared()->exchangeRates.insert(QStringLiteral("USD"), 1.05);
        ExchangeRateDownload download;

        QCOMPARE(postsOfOneDownload(download), 1);
        QCOMPARE(QNData::shared()->exchangeRateIsUpToDate, upToDate);
        QCOMPARE(QNData::shared()->exchangeRates, (QHash<QString, double>{{"USD", 1.05}}));
    }
};

QTEST_MAIN(TestExchangeRates)
#include "tst_exchangerates.moc"
