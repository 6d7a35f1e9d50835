#include "ExchangeRateDownload.h"

#include "WebRequests.h"
#include "platform/MakerLinks.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

bool isCurrencyCode(QStringView code)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{3}")));
    return pattern.match(code).hasMatch();
}

// The bank writes its rates as plain decimals ("1.0887"); a number text in any other form
// (a group separator, an exponent, a sign) is no rate of the feed, however a parser reads it.
bool isPlainDecimal(QStringView text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)?")));
    return pattern.match(text).hasMatch();
}

double rateOf(QStringView text)
{
    return QLocale::c().toDouble(text.trimmed());
}

// Null when the rate can be taken, else why not.
QString refusalOf(QStringView code, QStringView rate)
{
    if (!isCurrencyCode(code))
        return QStringLiteral("The currency code \"%1\" is not three capital letters.").arg(code);
    if (!isPlainDecimal(rate.trimmed()))
        return QStringLiteral("%1: the rate \"%2\" is not a plain decimal number; the old rate "
                              "stays.")
            .arg(code, rate);
    const double value = rateOf(rate);
    if (value < ExchangeRateDownload::MinRate || value > ExchangeRateDownload::MaxRate)
        return QStringLiteral("%1: the rate %2 is outside %3 to %4; the old rate stays.")
            .arg(code, rate, QString::number(ExchangeRateDownload::MinRate, 'f', 6),
                 QString::number(ExchangeRateDownload::MaxRate, 'f', 0));
    return {};
}

} // namespace

ExchangeRateDownload::ExchangeRateDownload(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        cutShort(QStringLiteral("No complete reply within %1 seconds; the download was stopped.")
                     .arg(m_limits.wholeMs / 1000.0));
    });
}

QString ExchangeRateDownload::feedAddress()
{
    return MakerLinks::exchangeRateSite() + QLatin1String(FeedPath);
}

void ExchangeRateDownload::retrieveExchangeRates()
{
    if (m_reply)
        return;
    m_body.clear();
    m_cutShort.clear();
    QNetworkRequest request = WebRequests::uncached(feedAddress());
    request.setTransferTimeout(m_limits.silenceMs);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &ExchangeRateDownload::announced);
    connect(m_reply, &QNetworkReply::readyRead, this, &ExchangeRateDownload::received);
    connect(m_reply, &QNetworkReply::finished, this, &ExchangeRateDownload::replied);
    m_deadline.start(m_limits.wholeMs);
}

QHash<QString, QString> ExchangeRateDownload::parseRates(const QByteArray& document, bool* ok,
                                                         QStringList* refusals)
{
    QHash<QString, QString> rates;
    QXmlStreamReader xml(document);
    xml.setNamespaceProcessing(true);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Cube")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (attributes.size() != 2 || !attributes.hasAttribute(QStringLiteral("currency")) ||
            !attributes.hasAttribute(QStringLiteral("rate")))
            continue;
        const QStringView code = attributes.value(QStringLiteral("currency"));
        const QStringView rate = attributes.value(QStringLiteral("rate"));
        const QString refusal = refusalOf(code, rate);
        if (refusal.isNull())
            rates.insert(code.toString(), rate.toString());
        else if (refusals)
            refusals->append(refusal);
    }
    *ok = !xml.hasError();
    return *ok ? rates : QHash<QString, QString>();
}

// A reply that states a length above the cap is stopped before its body is read.
void ExchangeRateDownload::announced()
{
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (length > m_limits.maxReplyBytes)
        cutShort(QStringLiteral("The reply announces %1 bytes, more than the %2 a feed may have; "
                                "the download was stopped.")
                     .arg(length)
                     .arg(m_limits.maxReplyBytes));
}

// Reads what has arrived, as it arrives, so that a reply larger than a feed is stopped before
// it fills memory.
void ExchangeRateDownload::received()
{
    if (!takeArrived(m_reply))
        cutShort(tooLarge());
}

// False once more has arrived than a feed may have.
bool ExchangeRateDownload::takeArrived(QNetworkReply* reply)
{
    // Reading no more than is there keeps read() from reserving the whole allowance each time.
    m_body +=
        reply->read(std::min(reply->bytesAvailable(), m_limits.maxReplyBytes - m_body.size() + 1));
    return m_body.size() <= m_limits.maxReplyBytes;
}

QString ExchangeRateDownload::tooLarge() const
{
    return QStringLiteral("The reply is larger than the %1 bytes a feed may have; the download "
                          "was stopped.")
        .arg(m_limits.maxReplyBytes);
}

void ExchangeRateDownload::cutShort(const QString& reason)
{
    if (!m_reply || m_reply->isFinished())
        return;
    m_cutShort = reason;
    m_reply->abort();
}

QString ExchangeRateDownload::failureOf(const QNetworkReply* reply) const
{
    if (!m_cutShort.isNull())
        return m_cutShort;
    // Only the transfer timeout cancels a reply that was not cut short here.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("No byte arrived for %1 seconds; the download was stopped.")
            .arg(m_limits.silenceMs / 1000.0);
    return WebRequests::failureOf(reply);
}

// A reply that is not the feed (an error, another status, a page that is not XML, one stopped
// for its size or its time) changes nothing: the rates and their up-to-date flag stay as they
// were.
void ExchangeRateDownload::replied()
{
    m_deadline.stop();
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    QString failure = failureOf(reply);
    if (failure.isNull() && !takeArrived(reply))
        failure = tooLarge();
    QStringList problems;
    bool parsed = false;
    const QHash<QString, QString> rates =
        failure.isNull() ? parseRates(m_body, &parsed, &problems) : QHash<QString, QString>();
    m_body.clear();
    if (failure.isNull() && !parsed)
        failure = QStringLiteral("The reply is not a well-formed XML document.");
    if (parsed) {
        m_xmlExchange = rates;
        QNData* store = QNData::shared();
        for (auto it = rates.cbegin(); it != rates.cend(); ++it)
            store->exchangeRates.insert(it.key(), rateOf(it.value()));
        store->exchangeRateIsUpToDate = true;
    }
    report(failure.isNull() ? problems : QStringList{failure});
    NotificationCenter::defaultCenter()->post(NotificationNames::ExchangeRateParserDone);
}

void ExchangeRateDownload::report(const QStringList& problems)
{
    m_problems = problems;
    for (const QString& problem : problems)
        qWarning("Exchange rates: %s", qPrintable(problem));
}
