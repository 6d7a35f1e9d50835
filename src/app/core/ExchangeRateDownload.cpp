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

#include <cmath>

namespace {

bool isCurrencyCode(QStringView code)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{3}")));
    return pattern.match(code).hasMatch();
}

std::optional<double> rateOf(QStringView text)
{
    bool ok = false;
    const double rate = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(rate) || rate <= 0)
        return std::nullopt;
    return rate;
}

} // namespace

ExchangeRateDownload::ExchangeRateDownload(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

QString ExchangeRateDownload::feedAddress()
{
    return MakerLinks::exchangeRateSite() + QLatin1String(FeedPath);
}

void ExchangeRateDownload::retrieveExchangeRates()
{
    if (m_reply)
        return;
    m_reply = m_network->get(WebRequests::uncached(feedAddress()));
    connect(m_reply, &QNetworkReply::finished, this, &ExchangeRateDownload::replied);
}

QHash<QString, QString> ExchangeRateDownload::parseRates(const QByteArray& document, bool* ok)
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
        if (isCurrencyCode(code) && rateOf(rate))
            rates.insert(code.toString(), rate.toString());
    }
    *ok = !xml.hasError();
    return *ok ? rates : QHash<QString, QString>();
}

// A reply that is not the feed (an error, another status, a page that is not XML) changes
// nothing: the rates and their up-to-date flag stay as they were.
void ExchangeRateDownload::replied()
{
    m_reply->deleteLater();
    const bool received = WebRequests::failureOf(m_reply).isNull();
    bool parsed = false;
    const QHash<QString, QString> rates =
        received ? parseRates(m_reply->readAll(), &parsed) : QHash<QString, QString>();
    m_reply = nullptr;
    if (parsed) {
        m_xmlExchange = rates;
        QNData* store = QNData::shared();
        for (auto it = rates.cbegin(); it != rates.cend(); ++it)
            store->exchangeRates.insert(it.key(), *rateOf(it.value()));
        store->exchangeRateIsUpToDate = true;
    }
    NotificationCenter::defaultCenter()->post(NotificationNames::ExchangeRateParserDone);
}
