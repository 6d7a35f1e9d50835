/*
 * Builds requests that bypass the cache and judges the replies that come back.
 */
#include "WebRequests.h"

#include <QNetworkReply>

namespace {
constexpr int kTransferTimeoutMs = 60000;
}

QNetworkRequest WebRequests::uncached(const QString& address)
{
    QNetworkRequest request{QUrl(address)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(kTransferTimeoutMs);
    return request;
}

int WebRequests::statusOf(const QNetworkReply* reply)
{
    // A missing attribute is an invalid QVariant, which toInt() turns into 0.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QString WebRequests::failureOf(const QNetworkReply* reply)
{
    // Qt already reports a 404 as an error; the status test below catches answers such as 204,
    // which Qt counts as success.
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    if (statusOf(reply) != 200)
        return QStringLiteral("HTTP status %1").arg(statusOf(reply));
    return {};
}
