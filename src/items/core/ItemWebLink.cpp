/*
 * Completes a missing scheme first and then checks what QUrl parsed, so the conditions apply to
 * the very address that is returned.
 */
#include "ItemWebLink.h"

QUrl ItemWebLink::url(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const bool hasScheme = trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                           trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    const QUrl address(hasScheme ? trimmed : QStringLiteral("http://") + trimmed);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        address.host().isEmpty())
        return {};
    return address;
}
