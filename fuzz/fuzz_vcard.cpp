// A vCard file read as the address book reads it. The bytes are read once whole and once from a
// file through the block reader, repeated past one block so that the blocks end anywhere in a
// card: both must give the same people, and a file without people is no address book.
#include "FuzzApp.h"

#include "platform/AddressBook.h"
#include "platform/VCardReader.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

bool same(const PostalAddress& a, const PostalAddress& b)
{
    return a.poBox == b.poBox && a.extended == b.extended && a.street == b.street &&
           a.locality == b.locality && a.region == b.region && a.postalCode == b.postalCode &&
           a.country == b.country;
}

bool same(const AddressBookEntry& a, const AddressBookEntry& b)
{
    return a.givenName == b.givenName && a.familyName == b.familyName &&
           a.imageData == b.imageData && a.photoGiven == b.photoGiven && a.note == b.note &&
           a.phoneNumbers == b.phoneNumbers && a.emailAddresses == b.emailAddresses &&
           std::equal(a.postalAddresses.cbegin(), a.postalAddresses.cend(),
                      b.postalAddresses.cbegin(), b.postalAddresses.cend(),
                      [](const auto& x, const auto& y) { return same(x, y); });
}

// The bytes repeated until they fill more than a block.
QByteArray pastOneBlock(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return bytes;
    return bytes.repeated(VCardReader::blockSize / bytes.size() + 1);
}

QString writeFile(const QByteArray& bytes)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("contacts.vcf"));
    FuzzApp::writeInput(path, bytes, QStringLiteral("address book"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzApp::start(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        pastOneBlock(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QList<AddressBookEntry> whole = VCardReader::parse(bytes);
    const VCardReader::Result read = VCardReader::readFile(writeFile(bytes));
    // A file without a card is told as no address book, and only such a file.
    if (read.error.isEmpty() == whole.isEmpty())
        FuzzApp::fail(QStringLiteral("%1 people, and the file read says \"%2\"")
                          .arg(whole.size())
                          .arg(read.error));
    if (!std::equal(whole.cbegin(), whole.cend(), read.entries.cbegin(), read.entries.cend(),
                    [](const auto& a, const auto& b) { return same(a, b); }))
        FuzzApp::fail(QStringLiteral("the block reader gives %1 people, the whole text %2")
                          .arg(read.entries.size())
                          .arg(whole.size()));
    return 0;
}
