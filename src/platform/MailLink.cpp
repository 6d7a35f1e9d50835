/*
 * Builds a percent-encoded "mailto:" link from its parts and passes it to the desktop's opener.
 */
#include "MailLink.h"

#include "UrlOpener.h"

QUrl MailLink::mailtoUrl(const QStringList& recipients, const QString& subject, const QString& body)
{
    QByteArrayList addresses;
    // "@" stays readable, while a comma inside an address becomes "%2C", so that only the joining
    // commas separate recipients.
    for (const QString& address : recipients)
        addresses.append(QUrl::toPercentEncoding(address, "@"));
    QByteArray link = "mailto:" + addresses.join(',');

    QByteArrayList fields;
    if (!subject.isEmpty())
        fields.append("subject=" + QUrl::toPercentEncoding(subject));
    if (!body.isEmpty())
        fields.append("body=" + QUrl::toPercentEncoding(body));
    if (!fields.isEmpty())
        link += '?' + fields.join('&');
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

bool MailLink::open(const QStringList& recipients, const QString& subject, const QString& body)
{
    return UrlOpener::open(mailtoUrl(recipients, subject, body));
}
