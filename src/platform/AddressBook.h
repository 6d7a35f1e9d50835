#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One postal address of an address-book entry, in the parts a vCard ADR has.
struct PostalAddress {
    QString poBox;
    QString extended;
    QString street;
    QString locality;
    QString region;
    QString postalCode;
    QString country;
};
Q_DECLARE_TYPEINFO(PostalAddress, Q_RELOCATABLE_TYPE);

// One person of the address book.
struct AddressBookEntry {
    QString givenName;
    QString familyName;
    // The encoded picture (JPEG, PNG ...) as stored; empty for none.
    QByteArray imageData;
    // Each without its formatting: digits, and a leading "+" where the number has one.
    QStringList phoneNumbers;
    QStringList emailAddresses;
    QList<PostalAddress> postalAddresses;
    // What the entry notes of the person, its lines as LF.
    QString note = {};
    // Whether the entry gives a picture of its own (not only its address), which imageData
    // holds unless it could not be decoded.
    bool photoGiven = false;
};
Q_DECLARE_TYPEINFO(AddressBookEntry, Q_RELOCATABLE_TYPE);

// The user's address book, searched by name. The desktop has no shared one, so the standard
// book is a vCard file that the user picks once (the setting "AddressBookFile"); tests put a
// fake in its place.
class AddressBook {
public:
    static constexpr const char* FileKey = "AddressBookFile";

    struct Result {
        QList<AddressBookEntry> entries;
        // Why the book could not be read; empty when it was.
        QString error;
    };
    using NameMatch = std::function<bool(const QString& fullName)>;

    virtual ~AddressBook() = default;
    // The entries whose "given family" name matches, in the book's order.
    virtual Result search(const NameMatch& matches) const = 0;
    // Whether there is a book to search; the standard one needs its file chosen first.
    virtual bool isChosen() const { return true; }

    // The book in use: the vCard file of the setting, unless a test set another.
    static const AddressBook& shared();
    // Test seam: the book searched instead of the file; none gives the file back.
    static void setShared(const AddressBook* book);

    static QString filePath();
    static void setFilePath(const QString& path);
};
