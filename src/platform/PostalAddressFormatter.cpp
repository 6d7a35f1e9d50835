#include "PostalAddressFormatter.h"

#include <QStringList>

QString PostalAddressFormatter::format(const PostalAddress& address)
{
    QStringList lines;
    const auto add = [&lines](const QString& line) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    };
    add(address.poBox);
    add(address.extended);
    for (const QString& street : address.street.split(QLatin1Char('\n')))
        add(street);
    add(address.postalCode.trimmed() + QLatin1Char(' ') + address.locality.trimmed());
    add(address.region);
    add(address.country);
    return lines.join(QLatin1Char('\n'));
}
