#pragma once

#include <QNetworkRequest>
#include <QString>

class QNetworkReply;

// What the update check and the exchange-rate download share in asking a web site.
namespace WebRequests {

// A request for the address that neither reads nor fills the cache; a minute without a byte
// ends it.
QNetworkRequest uncached(const QString& address);
// The reply's HTTP status code; 0 when it has none.
int statusOf(const QNetworkReply* reply);
// Null for a complete reply with status 200, else what went wrong.
QString failureOf(const QNetworkReply* reply);

} // namespace WebRequests
