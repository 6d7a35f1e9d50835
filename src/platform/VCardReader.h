#pragma once

#include "AddressBook.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QList>
#include <QString>

class QFile;
class VCardProperty;

// Reads the people of a vCard file, versions 2.1, 3.0 (RFC 2425, RFC 2426) and 4.0 (RFC 6350):
// folded lines and quoted-printable soft line breaks joined, values decoded from their
// ENCODING and CHARSET, the escapes "\,", "\;", "\\" and "\n" undone, and of each card the
// properties N, TEL, EMAIL, ADR, NOTE and PHOTO (Base64, or a data URI); a card whose N names
// no one takes its name from FN. A file is outside input: a line that is no property is
// skipped, a file larger than maximumFileSize is refused unread, and a file without a card
// that reads is refused as no address book.
class VCardReader {
    Q_DECLARE_TR_FUNCTIONS(VCardReader)

public:
    static constexpr qint64 maximumFileSize = 16 * 1024 * 1024;
    // A file is read a block of this size at a time.
    static constexpr qsizetype blockSize = 64 * 1024;

    struct Result {
        QList<AddressBookEntry> entries;
        // One line naming the file and why it could not be read; empty when it was.
        QString error;
    };

    static Result readFile(const QString& path);
    // The cards of a whole file's bytes, in their order.
    static QList<AddressBookEntry> parse(QByteArrayView bytes);

private:
    enum class Outcome { Read, TooLarge, Failed };

    Outcome readBlocks(QFile& file);
    // Lines that no line after them continues.
    void read(QByteArrayView lines);
    QList<AddressBookEntry> takeEntries();
    void line(QByteArrayView line);
    void property(const VCardProperty& property);
    void endCard();
    void address(const VCardProperty& property);
    const PostalAddress* addressBefore() const;
    // The card being read is the last entry while m_inCard.
    AddressBookEntry& card() { return m_entries.last(); }

    QList<AddressBookEntry> m_entries;
    bool m_begun = false;
    bool m_inCard = false;
    // The card's first FN line, read at its end only when N gives no name.
    QByteArray m_formattedName;
};
