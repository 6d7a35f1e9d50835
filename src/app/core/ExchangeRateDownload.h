#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// The central bank's daily euro reference rates: downloads the feed, collects a rate per
// currency code and hands them to the store, which then counts its rates as up to date.
// "ExchangeRateParserDone" tells that a download has ended, whether it brought rates or not.
class ExchangeRateDownload : public QObject {
    Q_OBJECT

public:
    static constexpr const char* FeedPath = "stats/eurofxref/eurofxref-daily.xml";

    explicit ExchangeRateDownload(QObject* parent = nullptr);

    // The feed's address: the setting "ExchangeRateSite" when it holds one, else the site set
    // in the build, followed by FeedPath.
    static QString feedAddress();
    // Starts the download and returns at once; a download still running is left to finish.
    void retrieveExchangeRates();

    // Rate texts by currency code, from a feed document: each "Cube" element with exactly the
    // attributes "currency" and "rate", where the code is three capital letters and the rate a
    // finite number above zero (a later element replaces an earlier one of the same code).
    // Nothing, with *ok false, for a document that is not well-formed XML.
    static QHash<QString, QString> parseRates(const QByteArray& document, bool* ok);

    // The rates of the last feed read; rebuilt by each one.
    const QHash<QString, QString>& xmlExchange() const { return m_xmlExchange; }

private:
    void replied();

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QHash<QString, QString> m_xmlExchange;
};
