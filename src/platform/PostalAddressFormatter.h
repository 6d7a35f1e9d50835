#pragma once

#include "AddressBook.h"

#include <QString>

// A postal address as mailing text: the street lines (post box, extended address, street),
// then the postcode and the locality on one line, the region and the country, each part that
// is not blank on its own line.
class PostalAddressFormatter {
public:
    static QString format(const PostalAddress& address);
};
