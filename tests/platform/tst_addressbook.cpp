#include "support/Fixture.h"

#include "platform/AddressBook.h"
#include "platform/PostalAddressFormatter.h"
#include "platform/UserDefaults.h"
#include "platform/VCardReader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray pngBytes()
{
    QImage image(QSize(4, 2), QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QList<AddressBookEntry> fixture()
{
    const VCardReader::Result read = VCardReader::readFile(Fixture::path("people/contacts.vcf"));
    return read.error.isEmpty() ? read.entries : QList<AddressBookEntry>();
}

} // namespace

class TestAddressBook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void readsTheCardsOfTheFixtureInOrder()
    {
        const QList<AddressBookEntry> entries = fixture();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).givenName, QStringLiteral("Alice"));
        QCOMPARE(entries.at(0).familyName, QStringLiteral("Smith"));
        QCOMPARE(entries.at(1).givenName, QStringLiteral("Bob"));
        QCOMPARE(entries.at(2).givenName, QStringLiteral("Zoë"));
        QCOMPARE(entries.at(2).familyName, QStringLiteral("Müller"));
    }

    // A folded line is joined without the blank that starts its continuation; the line without
    // a colon between the properties is skipped and the rest of the card is read.
    void foldedAndMalformedLinesAreReadAsTheRfcSays()
    {
        const AddressBookEntry alice = fixture().value(0);
        QCOMPARE(alice.emailAddresses, QStringList{"alice.smith@example.org"});
        QCOMPARE(alice.postalAddresses.size(), 2);
    }

    void phoneNumbersKeepTheirDigitsAndALeadingPlus_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("digits");
        QTest::newRow("formatted") << "TEL:+49 (30) 1234-567"
                                   << "+49301234567";
        QTest::newRow("uri with extension") << "TEL;VALUE=uri:tel:+1-555-0199;ext=12"
                                            << "+15550199";
        QTest::newRow("grouped") << "item2.TEL:555 0100"
                                 << "5550100";
    }
    void phoneNumbersKeepTheirDigitsAndALeadingPlus()
    {
        QFETCH(QString, line);
        QFETCH(QString, digits);
        const auto entries = VCardReader::parse("BEGIN:VCARD\nN:A;B\n" + line + "\nEND:VCARD\n");
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().phoneNumbers, QStringList{digits});
    }

    void escapesAreUndoneInStructuredValues()
    {
        const AddressBookEntry alice = fixture().value(0);
        QCOMPARE(alice.postalAddresses.at(0).street, QStringLiteral("Main Street 1, Rear"));
        const PostalAddress work = alice.postalAddresses.at(1);
        QCOMPARE(work.poBox, QStringLiteral("PO Box 7"));
        QCOMPARE(work.locality, QStringLiteral("Hamburg"));
        QCOMPARE(work.country, QStringLiteral("Germany"));
        const auto entries =
            VCardReader::parse("BEGIN:VCARD\nN:Semi\\;colon;Back\\\\slash\nEND:VCARD\n");
        QCOMPARE(entries.first().familyName, QStringLiteral("Semi;colon"));
        QCOMPARE(entries.first().givenName, QStringLiteral("Back\\slash"));
    }

    void photosComeInlineAsBase64OrDataUri_data()
    {
        const QString base64 = QString::fromLatin1(pngBytes().toBase64());
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("picture");
        QTest::newRow("3.0 base64") << "PHOTO;ENCODING=b;TYPE=PNG:" + base64 << true;
        QTest::newRow("4.0 data uri") << "PHOTO:data:image/png;base64," + base64 << true;
        QTest::newRow("address") << QStringLiteral("PHOTO:http://example.org/a.png") << false;
        QTest::newRow("broken base64")
            << QStringLiteral("PHOTO;ENCODING=b:!!not base64!!") << false;
    }
    void photosComeInlineAsBase64OrDataUri()
    {
        QFETCH(QString, line);
        QFETCH(bool, picture);
        const auto entries = VCardReader::parse("BEGIN:VCARD\nN:A;B\n" + line + "\nEND:VCARD\n");
        QCOMPARE(entries.first().imageData == pngBytes(), picture);
        QCOMPARE(entries.first().imageData.isEmpty(), !picture);
    }

    void propertiesOutsideACardAndCardsWithoutAnEndAreNotEntries()
    {
        const auto entries =
            VCardReader::parse("N:Out;Side\nBEGIN:VCARD\nN:In;Side\nEND:VCARD\nBEGIN:VCARD\nN:X");
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().familyName, QStringLiteral("In"));
    }

    void anUnreadableOrOversizedFileGivesOneLineNamingIt()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("gone.vcf");
        VCardReader::Result read = VCardReader::readFile(missing);
        QVERIFY(read.entries.isEmpty());
        QVERIFY(read.error.contains("gone.vcf"));
        QVERIFY(!read.error.contains('\n'));

        QFile big(dir.filePath("big.vcf"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(VCardReader::maximumFileSize + 1));
        big.close();
        read = VCardReader::readFile(big.fileName());
        QVERIFY(read.entries.isEmpty());
        QVERIFY(read.error.contains("big.vcf"));
        QVERIFY(read.error.contains("16 MB"));
    }

    void theStandardBookSearchesTheChosenFileByName()
    {
        AddressBook::setFilePath(Fixture::path("people/contacts.vcf"));
        const AddressBook::Result found = AddressBook::shared().search(
            [](const QString& name) { return name.contains("Smith"); });
        QVERIFY(found.error.isEmpty());
        QCOMPARE(found.entries.size(), 1);
        QCOMPARE(found.entries.first().givenName, QStringLiteral("Alice"));
        UserDefaults::removeObjectForKey(AddressBook::FileKey);
        QVERIFY(!AddressBook::shared().search([](const QString&) { return true; }).error.isEmpty());
    }

    void postalAddressesAreFormattedStreetFirstThenPostcodeAndPlace()
    {
        const PostalAddress address{"PO Box 7",       "",        "Flat 3\nRose Lane", "Leeds",
                                    "West Yorkshire", "LS1 4AB", "United Kingdom"};
        QCOMPARE(PostalAddressFormatter::format(address),
                 QStringLiteral("PO Box 7\nFlat 3\nRose Lane\nLS1 4AB Leeds\nWest Yorkshire\n"
                                "United Kingdom"));
        QCOMPARE(PostalAddressFormatter::format({"", "", "", "Berlin", "", "", ""}),
                 QStringLiteral("Berlin"));
    }
};

QTEST_GUILESS_MAIN(TestAddressBook)
#include "tst_addressbook.moc"
