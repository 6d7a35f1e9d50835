#pragma once

#include "AddressBook.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// Reads the people of a vCard file (versions 3.0 and 4.0, RFC 2426 and RFC 6350): folded lines
// joined, the escapes "\,", "\;", "\\" and "\n" undone, and of each card the properties N, TEL,
// EMAIL, ADR and PHOTO (Base64, or a data URI). A file is outside input: a line that is no
// property is skipped, and a file larger than maximumFileSize is refused unread.
class VCardReader {
    Q_DECLARE_TR_FUNCTIONS(VCardReader)

public:
    static constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

    struct Result {
        QList<AddressBookEntry> entries;
        // One line naming the file and why it could not be read; empty when it was.
        QString error;
    };

    static Result readFile(const QString& path);
    // The cards of a whole file's text, in their order.
    static QList<AddressBookEntry> parse(const QString& text);
};
