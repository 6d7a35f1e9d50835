#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// The central bank's daily euro reference rates: downloads the feed, collects a rate per
// currency code and hands them to the store, which then counts its rates as up to date.
// "ExchangeRateParserDone" tells that a download has ended, whether it brought rates or not.
class ExchangeRateDownload : public QObject {
    Q_OBJECT

public:
    static constexpr const char* FeedPath = "stats/eurofxref/eurofxref-daily.xml";
    // A rate counts the currency's units to one euro; one outside these bounds is no real rate.
    static constexpr double MinRate = 1e-6;
    static constexpr double MaxRate = 1e6;

    // The bank's feed is a few kilobytes and arrives in a moment; a reply past these bounds is
    // stopped, so that neither a flood nor a trickle holds memory or the next download.
    struct Limits {
        qint64 maxReplyBytes = qint64(2) << 20;
        int silenceMs = 60'000; // without a byte arriving
        int wholeMs = 180'000;  // from the request to the reply's end
    };

    explicit ExchangeRateDownload(QObject* parent = nullptr);

    void setLimits(const Limits& limits) { m_limits = limits; }

    // The feed's address: the setting "ExchangeRateSite" when it holds one, else the site set
    // in the build, followed by FeedPath.
    static QString feedAddress();
    // Starts the download and returns at once; a download still running is left to finish.
    void retrieveExchangeRates();

    // Rate texts by currency code, from a feed document: each "Cube" element with exactly the
    // attributes "currency" and "rate", where the code is three capital letters and the rate a
    // plain decimal number (digits with an optional decimal point, no sign, group separator or
    // exponent) from MinRate to MaxRate; a later element replaces an earlier one of the same
    // code. Why each other rate element was passed over goes into refusals.
    // Nothing, with *ok false, for a document that is not well-formed XML.
    static QHash<QString, QString> parseRates(const QByteArray& document, bool* ok,
                                              QStringList* refusals = nullptr);

    // The rates of the last feed read; rebuilt by each one.
    const QHash<QString, QString>& xmlExchange() const { return m_xmlExchange; }
    // Why the last download brought no rates, or which of its rates were refused; empty when
    // it brought the whole feed. Each line has also gone to the log.
    const QStringList& lastProblems() const { return m_problems; }

private:
    void announced();
    void received();
    bool takeArrived(QNetworkReply* reply);
    QString tooLarge() const;
    void cutShort(const QString& reason);
    void replied();
    QString failureOf(const QNetworkReply* reply) const;
    void report(const QStringList& problems);

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    Limits m_limits;
    QByteArray m_body;
    QString m_cutShort;
    QHash<QString, QString> m_xmlExchange;
    QStringList m_problems;
};
