/*
 * Answers address-book searches from the vCard file named in the user defaults, or from a
 * substitute book when one is set. shared() picks between the two at each call.
 */
#include "AddressBook.h"

#include "UserDefaults.h"
#include "VCardReader.h"

#include <QCoreApplication>

namespace {

// The vCard file of the setting, read again at each search, so that the user's changes count.
class VCardFileBook : public AddressBook {
public:
    Result search(const NameMatch& matches) const override
    {
        const QString path = filePath();
        if (path.isEmpty())
            return {{},
                    QCoreApplication::translate("AddressBook", "No address book file is chosen.")};
        VCardReader::Result read = VCardReader::readFile(path);
        Result result{{}, read.error};
        // The name always has a space between its parts, so an entry without a family name is
        // matched as "Ann ".
        for (AddressBookEntry& entry : read.entries)
            if (matches(entry.givenName + QLatin1Char(' ') + entry.familyName))
                result.entries.append(std::move(entry));
        return result;
    }
    // Tests the setting alone; a missing or unreadable file shows up in the error of search().
    bool isChosen() const override { return !filePath().isEmpty(); }
};

// Not owned: the book must stay alive until another is set.
const AddressBook* testBook = nullptr;

} // namespace

const AddressBook& AddressBook::shared()
{
    static const VCardFileBook fileBook;
    return testBook ? *testBook : fileBook;
}

void AddressBook::setShared(const AddressBook* book)
{
    testBook = book;
}

QString AddressBook::filePath()
{
    return UserDefaults::stringForKey(QLatin1String(FileKey));
}

void AddressBook::setFilePath(const QString& path)
{
    UserDefaults::setValue(QLatin1String(FileKey), path);
}
