#pragma once

#include "AddressBook.h"

#include <QLocale>
#include <QString>

// A postal address as mailing text, laid out as the post of the address's country writes it:
// the street lines (post box, extended address, street), then the place, postcode and region in
// that country's order, lines and separators ("Springfield, IL 62704" in the United States,
// "10115 Berlin" in Germany, town, county and postcode on lines of their own in the United
// Kingdom), then the country as written. An address that names no country, or one not known
// here, is laid out as the user's region writes addresses. Parts that are blank are left out
// with their separators.
class PostalAddressFormatter {
public:
    static QString format(const PostalAddress& address);
    // The same with the region whose way an address without a known country takes.
    static QString format(const PostalAddress& address, QLocale::Territory region);
    // The territory a country's name (in English or in its own language) or ISO code names;
    // AnyTerritory when it names none known here.
    static QLocale::Territory territoryOf(const QString& country);
};
