#include "support/Fixture.h"

#include "platform/AddressBook.h"
#include "platform/PostalAddressFormatter.h"
#include "platform/UserDefaults.h"
#include "platform/VCardReader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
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

// The cards of a text read the plain way, every fold joined before a line is looked at: the
// oracle of the reader.
class PlainReader {
public:
    static QList<AddressBookEntry> cards(const QString& text)
    {
        QStringList lines;
        for (QString line : text.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            const bool continues = line.startsWith(QLatin1Char(' ')) || line.startsWith('\t');
            if (continues && !lines.isEmpty())
                lines.last() += line.mid(1);
            else
                lines.append(continues ? line.mid(1) : line);
        }
        PlainReader reader;
        for (const QString& line : std::as_const(lines))
            reader.read(line);
        return reader.m_cards;
    }

private:
    void read(const QString& line)
    {
        qsizetype colon = -1;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else if (line[i] == ':' && !quoted)
                colon = i;
        }
        if (colon <= 0)
            return;
        const QString head = line.left(colon);
        const QString value = line.mid(colon + 1);
        QString name = head.section(';', 0, 0);
        name = name.mid(name.lastIndexOf('.') + 1).trimmed().toUpper();
        const QString params = head.contains(';') ? head.section(';', 1) : QString();
        if (name == "BEGIN" && value.trimmed().compare("vcard", Qt::CaseInsensitive) == 0) {
            m_card = AddressBookEntry();
            m_open = true;
        } else if (!m_open) {
        } else if (name == "END") {
            m_cards.append(m_card);
            m_open = false;
        } else if (name == "N") {
            const QStringList parts = split(value);
            m_card.familyName = parts.value(0);
            m_card.givenName = parts.value(1);
        } else if (name == "TEL") {
            QString number = value.trimmed();
            if (number.startsWith("tel:", Qt::CaseInsensitive))
                number = number.mid(4);
            number = number.section(';', 0, 0);
            QString digits = number.startsWith('+') ? QStringLiteral("+") : QString();
            for (const QChar c : std::as_const(number))
                if (c.isDigit())
                    digits += c;
            if (!digits.isEmpty())
                m_card.phoneNumbers.append(digits);
        } else if (name == "EMAIL") {
            const QString address = unescape(value).trimmed();
            if (!address.isEmpty())
                m_card.emailAddresses.append(address);
        } else if (name == "ADR") {
            const QStringList p = split(value);
            m_card.postalAddresses.append({p.value(0), p.value(1), p.value(2), p.value(3),
                                           p.value(4), p.value(5), p.value(6)});
        } else if (name == "PHOTO" && m_card.imageData.isEmpty()) {
            m_card.imageData = photo(params, value);
        }
    }
    static QString unescape(const QString& text)
    {
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != '\\' || i + 1 == text.size()) {
                out += text[i];
                continue;
            }
            ++i;
            out += text[i] == 'n' || text[i] == 'N' ? QChar('\n') : text[i];
        }
        return text.contains('\\') ? out : text;
    }
    static QStringList split(const QString& value)
    {
        QStringList parts;
        qsizetype start = 0;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] == '\\') {
                ++i;
            } else if (value[i] == ';') {
                parts.append(unescape(value.mid(start, i - start)));
                start = i + 1;
            }
        }
        parts.append(unescape(value.mid(start)));
        return parts;
    }
    static QByteArray base64(const QString& text)
    {
        QByteArray bytes = text.toLatin1();
        bytes.replace(' ', "").replace('\t', "");
        const auto decoded =
            QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? *decoded : QByteArray();
    }
    static QByteArray photo(const QString& params, const QString& value)
    {
        if (value.startsWith("data:", Qt::CaseInsensitive)) {
            const qsizetype comma = value.indexOf(',');
            if (comma < 0 || !value.left(comma).endsWith(";base64", Qt::CaseInsensitive))
                return {};
            return base64(value.mid(comma + 1));
        }
        const bool encoded = params.contains("ENCODING=b", Qt::CaseInsensitive) ||
                             params.contains("ENCODING=BASE64", Qt::CaseInsensitive);
        return encoded ? base64(value) : QByteArray();
    }

    QList<AddressBookEntry> m_cards;
    AddressBookEntry m_card;
    bool m_open = false;
};

// Every field of the entries, a null text told from an empty one.
QString described(const QList<AddressBookEntry>& entries)
{
    const auto text = [](const QString& t) {
        return t.isNull() ? QStringLiteral("~") : '"' + t + '"';
    };
    QStringList lines;
    for (const AddressBookEntry& e : entries) {
        QStringList fields{text(e.givenName), text(e.familyName),
                           QString::fromLatin1(e.imageData.toHex())};
        for (const QString& phone : e.phoneNumbers)
            fields << "tel " + text(phone);
        for (const QString& mail : e.emailAddresses)
            fields << "mail " + text(mail);
        for (const PostalAddress& a : e.postalAddresses)
            fields << "adr " + QStringList{text(a.poBox),    text(a.extended), text(a.street),
                                           text(a.locality), text(a.region),   text(a.postalCode),
                                           text(a.country)}
                                   .join('|');
        lines << fields.join(' ');
    }
    return lines.join('\n');
}

// Random address books: cards begun twice or never ended, properties in any case, with groups,
// quoted parameters holding colons, escapes, letters beyond ASCII, blanks of every kind,
// photos, lines that are no property, and lines folded anywhere, the name too.
class BookWriter {
public:
    explicit BookWriter(quint32 seed) : m_random(seed) {}

    QString text(int lines)
    {
        QString text;
        for (int i = 0; i < lines; ++i) {
            const QString line = logicalLine();
            // Folded at random places, each fold behind a space or a tab.
            qsizetype start = 0;
            while (start < line.size()) {
                const qsizetype length =
                    chance(3) ? line.size() - start : 1 + m_random.bounded(qsizetype(12));
                if (start > 0)
                    text += chance(2) ? QLatin1Char(' ') : QLatin1Char('\t');
                text += line.mid(start, length);
                start += length;
                if (start < line.size())
                    text += end();
            }
            text += end();
        }
        return text;
    }
    bool chance(int oneIn) { return m_random.bounded(oneIn) == 0; }
    QRandomGenerator& random() { return m_random; }

private:
    QString end() { return chance(3) ? QStringLiteral("\n") : QStringLiteral("\r\n"); }
    QString pick(const QStringList& list) { return list.at(m_random.bounded(list.size())); }
    QString logicalLine()
    {
        switch (m_random.bounded(14)) {
        case 0:
        case 1:
            return pick({"BEGIN:VCARD", "begin:vcard", "BEGIN: VCARD ", "BEGIN:VCARDS", "BEGIN:"});
        case 2:
        case 3:
            return pick({"END:VCARD", "end:", "END"});
        case 4:
            return pick({"", "no colon here", ":starts with a colon", "\u00a0", "\r"});
        case 5:
            return "PHOTO" +
                   pick({";ENCODING=b:", ";encoding=BASE64;TYPE=PNG:", ":",
                         ":data:image/png;base64,", ":data:image/png,", ";X=\"a:b\":"}) +
                   pick({"iVBORw0KGgo=", "iVBO Rw0K\tGgo=", "!!", "", "AAAA"});
        default:
            return property();
        }
    }
    QString property()
    {
        QString name = pick({"N", "n", "TEL", "Tel", "EMAIL", "ADR", "adr", "FN", "NOTE", "VERSION",
                             "X-TEL", "N ", " EMAIL", "\u00a0TEL", "ADR\u3000"});
        if (chance(4))
            name = pick({"item1.", "a.b.", ".", "x\u00e9."}) + name;
        QString params;
        for (int n = m_random.bounded(3); n > 0; --n)
            params += ';' + pick({"TYPE=HOME", "VALUE=uri", "X=\"quoted:colon;and\"", "PREF=1",
                                  "LABEL=\"a\\\"b\""});
        QString value;
        for (int n = m_random.bounded(7); n > 0; --n)
            value += pick({"Müller",       "Zoë",        ";",    ";",      "\\,",
                           "\\;",          "\\n",        "\\\\", "\\",     " ",
                           "\t",           "\u00a0",     "+49",  "(30)",   "123",
                           "\u0663\u0664", "tel:",       "TEL:", ";ext=9", "a@b.org",
                           "\U0001F600",   "\U0001D7CE", ":",    "\""});
        return name + params + ':' + value;
    }

    QRandomGenerator m_random;
};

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

    // Over random books the reader reads what the plain reader does.
    void randomBooksReadAsThePlainReaderReadsThem()
    {
        for (quint32 seed = 1; seed <= 300; ++seed) {
            BookWriter writer(seed);
            const QString text = writer.text(40);
            const QString expected = described(PlainReader::cards(text));
            const QString read = described(VCardReader::parse(text));
            if (read != expected)
                QFAIL(qPrintable(QStringLiteral("seed %1\n%2\nread:\n%3\nexpected:\n%4")
                                     .arg(seed)
                                     .arg(text, read, expected)));
        }
    }

    // Where the reader takes less than the plain reader does, it reads the same: address parts
    // shared with the address before, a name given again, folded lines it passes over.
    void shortcutsReadAsThePlainReaderReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("an address twice")
            << "BEGIN:VCARD\nADR:;;Main St 1;Berlin;;10115;DE\nADR:;;Main St 1;Berlin;;10115;DE\n"
               "END:VCARD\n";
        QTest::newRow("empty parts after missing ones")
            << "BEGIN:VCARD\nADR:a\nADR:a;;c;;\nEND:VCARD\n";
        QTest::newRow("missing parts after empty ones")
            << "BEGIN:VCARD\nADR:a;;c;;\nADR:a\nEND:VCARD\n";
        QTest::newRow("escaped parts") << "BEGIN:VCARD\nADR:a\\,b;c\nADR:a\\,b;c\\;\nEND:VCARD\n";
        QTest::newRow("across cards")
            << "BEGIN:VCARD\nADR:;;x;Berlin\nEND:VCARD\nBEGIN:VCARD\nN:A\nEND:VCARD\n"
               "BEGIN:VCARD\nADR:;;y;Berlin\nEND:VCARD\nBEGIN:VCARD\nADR:;;y;Berlin\nEND:VCARD\n";
        QTest::newRow("a card begun again")
            << "BEGIN:VCARD\nADR:a;b\nBEGIN:VCARD\nADR:a;b\nEND:VCARD\n";
        QTest::newRow("a name given again") << "BEGIN:VCARD\nN:A;B\nN:C\nEND:VCARD\n";
        QTest::newRow("folded lines passed over")
            << "BEGIN:VCARD\nNOTE:a\n N:X;Y\nN:A;B\nFN:c\n\tEND:VCARD\nEND:VC\n ARD\nN:Out\n";
    }
    void shortcutsReadAsThePlainReaderReads()
    {
        QFETCH(QString, text);
        QCOMPARE(described(VCardReader::parse(text)), described(PlainReader::cards(text)));
    }

    // A file is read in blocks: whatever its bytes, byte order marks and broken UTF-8
    // sequences among them, it gives the cards of its whole text decoded at once.
    void aFileReadsAsItsWholeText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("book.vcf");
        for (quint32 seed = 1; seed <= 12; ++seed) {
            BookWriter writer(seed);
            QByteArray bytes = seed % 2 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
            while (bytes.size() < 100000) {
                bytes += writer.text(1).toUtf8();
                if (writer.chance(5))
                    bytes += QList<QByteArray>{"\xEF\xBB\xBF", "\xFF",         "\xC3",
                                               "\xE2\x82",     "\xF0\x9F\x98", "\x80"}
                                 .at(writer.random().bounded(6));
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
            const VCardReader::Result read = VCardReader::readFile(path);
            QVERIFY(read.error.isEmpty());
            QCOMPARE(described(read.entries),
                     described(VCardReader::parse(QString::fromUtf8(bytes))));
        }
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
