/*
 * Checks how address books are read from vCard bytes, searched by name, and how their postal
 * addresses are written out. Bytes go to VCardReader::parse directly, or through a temporary file
 * to readFile, which works in blocks and must give the same cards. The expected results come from
 * tables written by hand or, for random and tricky input, from PlainReader, a second and simpler
 * reader in this file. BookWriter makes the random input from a seed, and described() turns both
 * results into text, so one comparison covers every field. A change in what the reader accepts has
 * to be made in PlainReader too.
 */
#include "support/Fixture.h"

#include "platform/AddressBook.h"
#include "platform/PostalAddressFormatter.h"
#include "platform/UserDefaults.h"
#include "platform/VCardReader.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Lets a PostalAddress be held in a QVariant, which is how Qt Test stores a column of the data
// tables. It has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PostalAddress)

namespace {

// A small picture as PNG bytes. Tests call this once for the input and once more for the
// comparison, which works because the same image encodes to the same bytes each time.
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

// A failed read gives an empty list instead of stopping. Callers then fail on the size, or on the
// default entry that value(0) returns.
QList<AddressBookEntry> fixture()
{
    const VCardReader::Result read = VCardReader::readFile(Fixture::path("people/contacts.vcf"));
    return read.error.isEmpty() ? read.entries : QList<AddressBookEntry>();
}

// The cards of a text read the plain way, every fold joined before a line is looked at: the
// oracle of the reader.
class PlainReader {
public:
    // Works in two passes: the first cuts the bytes into lines and joins the folds, the second
    // reads each whole line as a property. A card still open at the end is left out, because only
    // END appends to m_cards.
    static QList<AddressBookEntry> cards(QByteArray bytes)
    {
        QByteArrayList lines;
        // CR, LF, CR LF and CR CR LF all end a line; Latin-1 keeps every byte as it is.
        bytes = QString::fromLatin1(bytes).replace(QRegularExpression("\r+\n?"), "\n").toLatin1();
        // Folds are joined while the text is still bytes. A fold may fall between the two bytes of
        // "ü", and decoding before the join would turn each half into a replacement character.
        for (const QByteArray& line : bytes.split('\n')) {
            const bool continues = line.startsWith(' ') || line.startsWith('\t');
            // The blank that marks a continuation is dropped and any further blank is kept, so
            // "Anna", a fold and "  Berg" give "Anna Berg". A blank on the very first line has
            // nothing to continue and is dropped as well.
            if (continues && !lines.isEmpty())
                lines.last() += line.mid(1);
            else
                lines.append(continues ? line.mid(1) : line);
        }
        PlainReader reader;
        for (const QByteArray& line : std::as_const(lines))
            reader.read(QString::fromUtf8(line));
        return reader.m_cards;
    }

private:
    // Takes one unfolded line. The order of the branches matters: BEGIN is looked for first, then
    // everything outside a card is dropped, and the properties come after that.
    void read(const QString& line)
    {
        qsizetype colon = -1;
        bool quoted = false;
        // Finds the first colon outside double quotes, so X="a:b":1 is split after the closing
        // quote. A backslash does not protect a quote here: LABEL="a\"b" holds three quotes, so
        // the colon after it still counts as quoted.
        for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else if (line[i] == ':' && !quoted)
                colon = i;
        }
        // Covers both a line with no colon (-1) and one that starts with it (0), which has no
        // property name.
        if (colon <= 0)
            return;
        const QString head = line.left(colon);
        const QString value = line.mid(colon + 1);
        QString name = head.section(';', 0, 0);
        // Drops the group in front of the name: "item1.TEL" and "a.b.TEL" are both TEL. Without a
        // dot lastIndexOf gives -1, so mid(0) keeps the whole name.
        name = asciiTrimmed(name.mid(name.lastIndexOf('.') + 1)).toUpper();
        const QString params = head.contains(';') ? head.section(';', 1) : QString();
        if (name == "BEGIN" && asciiTrimmed(value).compare("vcard", Qt::CaseInsensitive) == 0) {
            // A BEGIN inside an open card throws away what was read so far, FN included, and
            // starts afresh. The abandoned card is not appended.
            m_card = AddressBookEntry();
            m_formattedName.reset();
            m_open = true;
        } else if (!m_open) {
        } else if (name == "END") {
            // The name is settled at the end of the card, because N may come after FN. What END is
            // followed by is not looked at, so "end:" closes a card too.
            nameByFormattedName();
            m_cards.append(m_card);
            m_open = false;
        } else if (name == "FN") {
            // The first FN wins, even an empty one; the optional tells "none yet" from "given but
            // empty". It is stored with its escapes, which are undone when the name is built.
            if (!m_formattedName)
                m_formattedName = value;
        } else if (name == "N") {
            // Each N replaces both names. After "N:A;B" a line "N:C" gives the family name C and a
            // null given name, since value(1) of a one-part list is a default string.
            const QStringList parts = split(value);
            m_card.familyName = parts.value(0);
            m_card.givenName = parts.value(1);
        } else if (name == "TEL") {
            // From " tel:+1-555-0199;ext=12" the blanks go, then the scheme, then everything from
            // the first semicolon. The plus counts only as the first character, and the digits
            // left make "+15550199".
            QString number = value.trimmed();
            if (number.startsWith("tel:", Qt::CaseInsensitive))
                number = number.mid(4);
            number = number.section(';', 0, 0);
            QString digits = number.startsWith('+') ? QStringLiteral("+") : QString();
            // Looks at UTF-16 units one by one. Digits of other scripts are kept as they are, but
            // a digit beyond the basic plane is two surrogates, neither of which is a digit, so it
            // is dropped.
            for (const QChar c : std::as_const(number))
                if (c.isDigit())
                    digits += c;
            if (!digits.isEmpty())
                m_card.phoneNumbers.append(digits);
        } else if (name == "EMAIL") {
            // Escapes are undone before trimming, so an escaped line break at either end is
            // removed like any other blank.
            const QString address = unescape(value).trimmed();
            if (!address.isEmpty())
                m_card.emailAddresses.append(address);
        } else if (name == "ADR") {
            const QStringList p = split(value);
            // Parts beyond the seventh are ignored and missing ones are null. An address is added
            // even when all its parts are empty.
            m_card.postalAddresses.append({p.value(0), p.value(1), p.value(2), p.value(3),
                                           p.value(4), p.value(5), p.value(6)});
        } else if (name == "PHOTO" && m_card.imageData.isEmpty()) {
            // Three results are told apart: no value means that the card carries no picture data,
            // empty bytes mean that a photo was given but did not decode, and anything else is the
            // picture. A photo that failed leaves imageData empty, so a later PHOTO may still fill
            // it.
            if (const std::optional<QByteArray> data = photo(params, value)) {
                m_card.photoGiven = true;
                m_card.imageData = *data;
            }
        } else if (name == "NOTE") {
            // Several notes are joined with a line break between them. Empty ones are skipped, so
            // they leave no blank line.
            const QString note = unescape(value);
            if (!note.isEmpty())
                m_card.note += (m_card.note.isEmpty() ? "" : "\n") + note;
        }
    }
    void nameByFormattedName()
    {
        const auto blank = [](const QString& text) { return text.trimmed().isEmpty(); };
        // One name that is not blank is enough to keep N as it is: "N:Dawson" keeps its empty
        // given name, whatever FN says.
        if (!m_formattedName || !blank(m_card.givenName) || !blank(m_card.familyName))
            return;
        const QString name = unescape(*m_formattedName).trimmed();
        // The Unicode option makes \s match blanks such as the no-break space too. Splitting an
        // empty name still gives one empty word, so takeLast() always has something to take.
        QStringList words =
            name.split(QRegularExpression("\\s", QRegularExpression::UseUnicodePropertiesOption));
        m_card.familyName = words.takeLast();
        // Cuts the given name from the text instead of joining the words again, so the blanks
        // inside it stay. "Dr. Hélène", a tab among spaces and "Tremblay" give "Dr. Hélène" and
        // "Tremblay".
        m_card.givenName = name.left(name.size() - m_card.familyName.size()).trimmed();
    }
    // Trims by way of the UTF-8 bytes because QString::trimmed() would also strip Unicode blanks.
    // A name with a no-break space in front must stay different from TEL and so be ignored.
    static QString asciiTrimmed(const QString& text)
    {
        return QString::fromUtf8(text.toUtf8().trimmed());
    }
    // A backslash followed by n or N becomes a line break; before any other character it simply
    // disappears. One at the very end of the text stands for itself.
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
        // Text without a backslash is returned itself and not as the copy: for an empty text the
        // copy would be null, and described() tells the two apart.
        return text.contains('\\') ? out : text;
    }
    // Cuts at semicolons that are not escaped and undoes the escapes afterwards, part by part.
    // Doing it the other way round would make "Semi\;colon" two parts. The result has at least one
    // part, even for an empty value.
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
    // Blanks inside the data are removed first, as unfolding can leave some behind. Any other
    // character outside the alphabet makes the decoding fail, and the result is empty instead of a
    // partial picture.
    static QByteArray base64(const QString& text)
    {
        QByteArray bytes = text.toLatin1();
        bytes.replace(' ', "").replace('\t', "");
        const auto decoded =
            QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? *decoded : QByteArray();
    }
    static std::optional<QByteArray> photo(const QString& params, const QString& value)
    {
        // A data URI counts as inline whatever the parameters say. Without ";base64" right before
        // the comma it yields empty bytes, which the caller records as a photo that was given.
        if (value.startsWith("data:", Qt::CaseInsensitive)) {
            const qsizetype comma = value.indexOf(',');
            if (comma < 0 || !value.left(comma).endsWith(";base64", Qt::CaseInsensitive))
                return QByteArray();
            return base64(value.mid(comma + 1));
        }
        // The last parameter that names an encoding decides. BASE64 and QUOTED-PRINTABLE may stand
        // bare or behind ENCODING=, but a lone B needs ENCODING=, and TYPE=b says nothing about
        // the encoding.
        bool encoded = false;
        for (const QString& param : params.split(';')) {
            const bool bare = !param.contains('=');
            const QString key = param.section('=', 0, 0).trimmed().toUpper();
            const QString word = (bare ? param : param.section('=', 1)).trimmed().toUpper();
            const bool known =
                word == "BASE64" || word == "QUOTED-PRINTABLE" || (!bare && word == "B");
            if ((bare || key == "ENCODING") && known)
                encoded = word != "QUOTED-PRINTABLE";
        }
        // No encoding means that the value is a link or plain text, so the card has no photo data
        // of its own.
        if (!encoded)
            return std::nullopt;
        return base64(value);
    }

    QList<AddressBookEntry> m_cards;
    // The card being filled. It is copied to m_cards at END, and what follows is ignored until the
    // next BEGIN because m_open is false by then.
    AddressBookEntry m_card;
    std::optional<QString> m_formattedName;
    bool m_open = false;
};

// Every field of the entries, a null text told from an empty one.
QString described(const QList<AddressBookEntry>& entries)
{
    // A null text prints as ~ and an empty one as "". So an address part that was missing in the
    // file and one that was given empty do not compare equal.
    const auto text = [](const QString& t) {
        return t.isNull() ? QStringLiteral("~") : '"' + t + '"';
    };
    QStringList lines;
    for (const AddressBookEntry& e : entries) {
        // The picture is printed in hex, so that any bytes can stand in a text and be seen in a
        // failure message.
        QStringList fields{text(e.givenName), text(e.familyName),
                           QString::fromLatin1(e.imageData.toHex()),
                           e.photoGiven ? QStringLiteral("photo") : QStringLiteral("no photo"),
                           "note " + text(e.note)};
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
// photos, lines that are no property, and lines folded anywhere, the name and the bytes of one
// character too.
class BookWriter {
public:
    // The same seed always gives the same text, so the seed in a failure message is enough to get
    // the failing book back.
    explicit BookWriter(quint32 seed) : m_random(seed) {}

    QByteArray text(int lines)
    {
        QByteArray text;
        for (int i = 0; i < lines; ++i) {
            // The line is turned into UTF-8 before it is folded, so a fold can fall between the
            // bytes of one character.
            const QByteArray line = logicalLine().toUtf8();
            // Folded at random places, each fold behind a space or a tab.
            qsizetype start = 0;
            while (start < line.size()) {
                // One time in three the rest of the line is taken whole; otherwise the piece is 1
                // to 12 bytes long. A piece longer than what is left is clipped by mid(), and the
                // loop ends. A 20-byte line may become 8 bytes, a line end, a blank and 12 bytes.
                const qsizetype length =
                    chance(3) ? line.size() - start : 1 + m_random.bounded(qsizetype(12));
                if (start > 0)
                    text += chance(2) ? ' ' : '\t';
                text += line.mid(start, length);
                start += length;
                if (start < line.size())
                    text += end();
            }
            text += end();
        }
        return text;
    }
    // True about one time in the given number, so chance(3) holds for a third of the calls.
    bool chance(int oneIn) { return m_random.bounded(oneIn) == 0; }
    // Lets a test draw from the same sequence, so its own random choices are repeated by the seed
    // too.
    QRandomGenerator& random() { return m_random; }

private:
    QByteArray end() { return chance(3) ? "\n" : "\r\n"; }
    QString pick(const QStringList& list) { return list.at(m_random.bounded(list.size())); }
    // Of 14 equal outcomes two give a BEGIN, two an END, one a line that is no property, one a
    // PHOTO and the other eight a property. A text of 40 lines has about six of each kind of card
    // border, enough for cards that are nested, closed or left open.
    QString logicalLine()
    {
        switch (m_random.bounded(14)) {
        case 0:
        case 1:
            // Three of the five open a card, one of them with blanks around the word.
            // "BEGIN:VCARDS" and "BEGIN:" must not.
            return pick({"BEGIN:VCARD", "begin:vcard", "BEGIN: VCARD ", "BEGIN:VCARDS", "BEGIN:"});
        case 2:
        case 3:
            return pick({"END:VCARD", "end:", "END"});
        case 4:
            return pick({"", "no colon here", ":starts with a colon", "\u00a0", "\r"});
        case 5:
            // Joins a kind of header with a piece of data independently, so good data meets
            // headers without an encoding, and broken or empty data meets valid ones.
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
        // Some names carry blanks. An ASCII blank behind a name is trimmed, while the no-break and
        // the ideographic space make the name unknown. " EMAIL" without a group starts with a
        // blank and so continues the line before it.
        QString name = pick({"N", "n", "TEL", "Tel", "EMAIL", "ADR", "adr", "FN", "NOTE", "VERSION",
                             "X-TEL", "N ", " EMAIL", "\u00a0TEL", "ADR\u3000"});
        // One name in four gets a group in front. ".", an empty group, and "a.b.", which holds two
        // dots, test that the name starts after the last dot.
        if (chance(4))
            name = pick({"item1.", "a.b.", ".", "x\u00e9."}) + name;
        QString params;
        // Up to two parameters. A quoted colon or semicolon must not end the header, and the LABEL
        // with three quotes leaves the rest of the line quoted until another quote turns up.
        for (int n = m_random.bounded(3); n > 0; --n)
            params += ';' + pick({"TYPE=HOME", "VALUE=uri", "X=\"quoted:colon;and\"", "PREF=1",
                                  "LABEL=\"a\\\"b\""});
        QString value;
        // Up to six pieces are strung together, so an escape, a lone backslash or a "tel:" can
        // land in any property and beside any other piece.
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

// The fixture's lines ended as given, and with or without a line break after the last.
QByteArray withLineEnds(const QByteArray& book, const QByteArray& end, bool finalBreak)
{
    QByteArray lines = book;
    // Every line end is brought to LF first. Otherwise the CR of a CR LF would stay, and asking
    // for CR LF would write CR CR LF.
    lines.replace("\r\n", "\n");
    if (lines.endsWith('\n'))
        lines.chop(1);
    // The last line end was cut off above, so this sets ends between lines only, and the one
    // behind the last line depends on finalBreak.
    lines.replace("\n", end);
    return finalBreak ? lines + end : lines;
}

// Writes the bytes over any earlier book in the directory and reads them back through readFile. A
// failed write stops the program, as a test on a half-written book would say nothing. The file is
// closed first so that all bytes are on disk.
VCardReader::Result readBytes(const QTemporaryDir& dir, const QByteArray& bytes)
{
    QFile file(dir.filePath("book.vcf"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the book");
    file.close();
    return VCardReader::readFile(file.fileName());
}

// One text per address with its seven parts between six bars, so empty parts keep their place: a
// street alone reads "||Main St||||".
QStringList addressTexts(const QList<PostalAddress>& addresses)
{
    QStringList texts;
    for (const PostalAddress& a : addresses)
        texts << QStringList{a.poBox,  a.extended,   a.street, a.locality,
                             a.region, a.postalCode, a.country}
                     .join('|');
    return texts;
}

// The exported books read once more with every kind of line end. A book added here also needs its
// expected cards in the table of readsTheBooksOfOtherPrograms.
const QStringList exportedBooks{"android-2.1.vcf",     "outlook-2.1.vcf", "macos-3.0.vcf",
                                "gnome-3.0.vcf",       "iphone-3.0.vcf",  "iphone-us-3.0.vcf",
                                "standard-3.0-4.0.vcf"};

} // namespace

class TestAddressBook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before all other tests and sends the standard locations to test directories, so that
    // settings written later do not land in the user's own.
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
        // value(0) gives an empty entry when the fixture cannot be read, so the test fails on a
        // comparison instead of crashing.
        const AddressBookEntry alice = fixture().value(0);
        QCOMPARE(alice.emailAddresses, QStringList{"alice.smith@example.org"});
        QCOMPARE(alice.postalAddresses.size(), 2);
    }

    // Books as phones, mail programs and address books export them, each card in full.
    void readsTheBooksOfOtherPrograms_data()
    {
        // The cards column is how many the whole book holds, card the index of the one compared.
        // Addresses are written as addressTexts() joins them, and photo tells whether the data
        // decodes to an image.
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("phones");
        QTest::addColumn<QStringList>("emails");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<bool>("photo");
        QTest::newRow("Android, quoted-printable and soft line breaks")
            << "android-2.1.vcf" << 2 << 0 << "Jürgen"
            << "Müller" << QStringList{"+491712345678", "0221987654"}
            << QStringList{"juergen.mueller@example.de"}
            << QStringList{"||Am Großen Garten 12 / Hinterhäuser|Köln-Mülheim|Nordrhein-Westfalen|"
                           "51063|Deutschland"}
            << true;
        // A line break inside the street stays in that part as \n; it does not start a new one.
        QTest::newRow("Android, a line break in a street")
            << "android-2.1.vcf" << 2 << 1 << "Anna"
            << "Berg" << QStringList{"+4989998877"} << QStringList{}
            << QStringList{"||Leopoldstraße 3\n2. Stock|München||80802|Deutschland"} << false;
        QTest::newRow("Outlook, Windows-1252")
            << "outlook-2.1.vcf" << 2 << 0 << "Zoë"
            << "Šimek" << QStringList{"02115550134", "015123456789"}
            << QStringList{"zoe.simek@example.de"}
            << QStringList{"||Bahnhofstraße 7|Düsseldorf||40210|Deutschland",
                           "||Rosenweg 3\nHinterhaus|Münster||48143|Deutschland"}
            << true;
        QTest::newRow("Outlook, no address")
            << "outlook-2.1.vcf" << 2 << 1 << "Siobhán"
            << "O'Brien" << QStringList{"+35315550199"} << QStringList{"siobhan@example.ie"}
            << QStringList{} << false;
        QTest::newRow("Mac, groups and a bare BASE64")
            << "macos-3.0.vcf" << 2 << 0 << "Åsa"
            << "Lindqvist" << QStringList{"+46701234567"} << QStringList{"asa.lindqvist@example.se"}
            << QStringList{"||Storgatan 4|Uppsala||753 20|Sweden"} << true;
        // N names no one here, so FN is split: the last word becomes the family name and the rest
        // the given name.
        QTest::newRow("Mac, a company named by FN")
            << "macos-3.0.vcf" << 2 << 1 << "Tischlerei"
            << "Hansen" << QStringList{"0462112345"} << QStringList{}
            << QStringList{"||Hafenstraße 21|Schleswig||24837|Germany"} << false;
        QTest::newRow("GNOME, escapes and a PNG")
            << "gnome-3.0.vcf" << 2 << 0 << "Ingrid"
            << "Sørensen" << QStringList{"+4520123456"}
            << QStringList{"ingrid@example.dk", "i.sorensen@work.example.dk"}
            << QStringList{"||Nørregade 10, 2. th.|København K||1165|Danmark"} << true;
        QTest::newRow("GNOME, the last card without a line break")
            << "gnome-3.0.vcf" << 2 << 1 << "Pekka"
            << "Virtanen" << QStringList{"0912345678"} << QStringList{} << QStringList{} << false;
        QTest::newRow("iPhone, grouped properties")
            << "iphone-3.0.vcf" << 2 << 0 << "Yūko"
            << "Nakamura" << QStringList{"+819012345678", "0312345678"}
            << QStringList{"yuko@example.jp"}
            << QStringList{"||1-2-3 Jingūmae|Shibuya-ku|Tōkyō|150-0001|Japan"} << true;
        QTest::newRow("iPhone, a company with an empty N")
            << "iphone-3.0.vcf" << 2 << 1 << "Bäckerei"
            << "Krume" << QStringList{"+49403344556"} << QStringList{} << QStringList{} << false;
        // The card has a PHOTO, yet the column is false, because it asks for a picture that can be
        // shown and not for the property.
        QTest::newRow("iPhone in the US, a photo that does not decode")
            << "iphone-us-3.0.vcf" << 2 << 0 << "Patrick"
            << "O’Brien" << QStringList{"2175550142"} << QStringList{"pat.obrien@example.com"}
            << QStringList{"||742 Evergreen Terrace|Springfield|IL|62704|United States"} << false;
        QTest::newRow("iPhone in the US, an address without its country")
            << "iphone-us-3.0.vcf" << 2 << 1 << "Linh"
            << "Nguyen" << QStringList{"+13125550177"} << QStringList{}
            << QStringList{"|Suite 400|233 S Wacker Dr|Chicago|IL|60606|"} << false;
        QTest::newRow("3.0, FN alone and BEGIN:vCard")
            << "standard-3.0-4.0.vcf" << 2 << 0 << "Marta"
            << "Kowalczyk" << QStringList{"+48585550147", "+48585550148"}
            << QStringList{"marta@kowalczyk.example", "m.kowalczyk@mail.example"}
            << QStringList{"||ul. Długa 15|Gdańsk|Pomorskie|80-827|Poland"} << false;
        QTest::newRow("4.0, telephone URIs and a quoted LABEL")
            << "standard-3.0-4.0.vcf" << 2 << 1 << "Hélène"
            << "Tremblay" << QStringList{"+14185550162", "+14185550163"}
            << QStringList{"helene.tremblay@example.ca"}
            << QStringList{"||2325 rue de l'Université|Québec|QC|G1V 0A6|Canada"} << false;
    }
    void readsTheBooksOfOtherPrograms()
    {
        QFETCH(QString, book);
        QFETCH(int, cards);
        QFETCH(int, card);
        const VCardReader::Result read = VCardReader::readFile(Fixture::path("people/" + book));
        // The error and the number of cards are checked before at() is used, which must not be
        // called with an index past the end.
        QVERIFY(read.error.isEmpty());
        QCOMPARE(read.entries.size(), cards);
        const AddressBookEntry entry = read.entries.at(card);
        QTEST(entry.givenName, "given");
        QTEST(entry.familyName, "family");
        QTEST(entry.phoneNumbers, "phones");
        QTEST(entry.emailAddresses, "emails");
        QTEST(addressTexts(entry.postalAddresses), "addresses");
        // Empty and broken data both give a null image, so this one check covers a card without a
        // photo and a photo that cannot be decoded.
        QTEST(!QImage::fromData(entry.imageData).isNull(), "photo");
    }

    // Whatever ends its lines, and whether or not a line break follows the last, a book reads
    // as it does with the line ends its program wrote.
    void aBookReadsTheSameWhateverItsLineEnds_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QByteArray>("bytes");
        // Seven books, four line ends and two endings make 56 rows. CR CR LF has to count as a
        // single line end.
        const QList<std::pair<const char*, QByteArray>> ends{
            {"LF", "\n"}, {"CR", "\r"}, {"CR LF", "\r\n"}, {"CR CR LF", "\r\r\n"}};
        for (const QString& book : exportedBooks) {
            const QByteArray original = Fixture::read("people/" + book);
            for (const auto& [name, end] : ends)
                for (const bool finalBreak : {true, false})
                    QTest::addRow("%s %s%s", qPrintable(book), name,
                                  finalBreak ? "" : ", no final line break")
                        << book << withLineEnds(original, end, finalBreak);
        }
    }
    void aBookReadsTheSameWhateverItsLineEnds()
    {
        QFETCH(QString, book);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        // The expected cards come from the file as it is stored, so this test shows that the line
        // ends make no difference, while readsTheBooksOfOtherPrograms shows that the cards are
        // right.
        const VCardReader::Result expected = VCardReader::readFile(Fixture::path("people/" + book));
        const VCardReader::Result read = readBytes(dir, bytes);
        QVERIFY(read.error.isEmpty());
        QCOMPARE(read.entries.size(), expected.entries.size());
        QCOMPARE(described(read.entries), described(expected.entries));
    }

    // A book of several blocks without a line break after its last card: the last card is read
    // as well.
    void theLastCardOfALargeBookWithoutAFinalLineBreakIsRead()
    {
        QByteArray book;
        // Each card takes about 70 bytes, so the book is some 140 kB long and the reader needs
        // several blocks. The number in the names and telephones tells which card was read last.
        for (int i = 0; i < 2000; ++i)
            book += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Family" + QByteArray::number(i) +
                    ";Given\r\nTEL:555 01" + QByteArray::number(i) + "\r\nEND:VCARD\r\n";
        // Takes off the last CR LF, so the END of card 1999 is ended by nothing but the end of the
        // file.
        book.chop(2);
        QTemporaryDir dir;
        const VCardReader::Result read = readBytes(dir, book);
        // Guards the test itself: if the block size grew past half of the book, the case of
        // several blocks would no longer be covered.
        QVERIFY(book.size() > 2 * VCardReader::blockSize);
        QCOMPARE(read.entries.size(), 2000);
        QCOMPARE(read.entries.last().familyName, QStringLiteral("Family1999"));
        QCOMPARE(read.entries.last().phoneNumbers, QStringList{"555011999"});
    }

    // A file is read a block at a time: a line whose fold, soft line break or line end falls
    // where one block ends and the next begins reads as it does in one piece.
    void aLineAcrossTheEndOfABlockReadsWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Every line holds "Müller" with a break that takes more than one byte or falls in an
        // awkward place. Two of them have a second property behind the break, which must not be
        // drawn into the name.
        const QList<std::pair<const char*, QByteArray>> lines{
            {"a fold inside a character", "N:M\xC3\r\n \xBCller;Anna\r\n"},
            {"a soft line break",
             "N;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:M=C3=\r\n=BCller;Anna\r\n"},
            {"CR CR LF", "N:M\xC3\xBCller;Anna\r\r\nTEL:1\r\r\n"},
            {"CR", "N:M\xC3\xBCller;Anna\rTEL:1\r"}};
        for (const auto& [name, line] : lines)
            for (int shift = -2; shift <= line.size() + 2; ++shift) {
                // The padding puts the line's start shift bytes before the block's end.
                const QByteArray head = "BEGIN:VCARD\r\nNOTE:";
                // Head, padding and the CR LF behind it add up to blockSize - shift. With shift 5
                // the first block ends in N, the colon, M, the first byte of "ü" and CR, and the
                // LF of the fold opens the next one.
                const qsizetype padding = VCardReader::blockSize - shift - head.size() - 2;
                QTest::addRow("%s, %d", name, shift)
                    << head + QByteArray(padding, 'x') + "\r\n" + line + "END:VCARD\r\n";
            }
    }
    void aLineAcrossTheEndOfABlockReadsWhole()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const VCardReader::Result read = readBytes(dir, bytes);
        QCOMPARE(read.entries.size(), 1);
        QCOMPARE(read.entries.first().familyName, QStringLiteral("Müller"));
        // The name alone could hide a damaged note or telephone number, so the whole card is
        // compared with the one parsed from the same bytes in one piece.
        QCOMPARE(described(read.entries), described(VCardReader::parse(bytes)));
    }

    // A photo folded over more lines than a block holds is read whole.
    void aLineLongerThanABlockIsRead()
    {
        // Base64 makes four bytes of three, so three blocks of picture become a little more than
        // four blocks of text in a single logical line.
        QByteArray picture(3 * VCardReader::blockSize, Qt::Uninitialized);
        // The values repeat every 251 bytes and run through 0 to 250 in between, so a piece that
        // is lost or read twice shifts the pattern and shows.
        for (qsizetype i = 0; i < picture.size(); ++i)
            picture[i] = char(i * 7919 % 251);
        QByteArray book = "BEGIN:VCARD\r\nN:Berg;Anna\r\nPHOTO;ENCODING=b:";
        const QByteArray base64 = picture.toBase64();
        // Pieces of 74 characters follow one another, each after the first behind a line end and
        // one blank. That blank belongs to the fold and is no part of the data.
        for (qsizetype i = 0; i < base64.size(); i += 74)
            book += (i ? "\r\n " : "") + base64.mid(i, 74);
        book += "\r\nEND:VCARD\r\n";
        QTemporaryDir dir;
        const VCardReader::Result read = readBytes(dir, book);
        QCOMPARE(read.entries.size(), 1);
        QVERIFY(read.entries.first().imageData == picture);
    }

    // Values are read in their CHARSET, after their quoted-printable is undone.
    void valuesAreDecodedFromTheirEncodingAndCharset_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("family");
        QTest::newRow("UTF-8 by default") << QByteArray("N:M\xC3\xBCller;J") << "Müller";
        QTest::newRow("ISO-8859-1") << QByteArray("N;CHARSET=ISO-8859-1:M\xFCller;J") << "Müller";
        // The bytes 8A, 80, 93 and 94 are letters and signs in Windows-1252 but control characters
        // in ISO-8859-1, so the row fails if one is read as the other.
        QTest::newRow("Windows-1252")
            << QByteArray("N;CHARSET=Windows-1252:\x8Aimek \x80 \x93x\x94;J") << "Šimek € “x”";
        QTest::newRow("quoted CHARSET") << QByteArray("N;CHARSET=\"UTF-8\":Zo\xC3\xAB") << "Zoë";
        QTest::newRow("unknown CHARSET read as UTF-8")
            << QByteArray("N;CHARSET=X-NONE:M\xC3\xBCller") << "Müller";
        QTest::newRow("quoted-printable UTF-8, lower case")
            << QByteArray("n;charset=utf-8;encoding=quoted-printable:M=c3=bcller;J") << "Müller";
        QTest::newRow("quoted-printable as a bare word")
            << QByteArray("N;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:M=FCller") << "Müller";
        QTest::newRow("quoted-printable Windows-1252")
            << QByteArray("N;CHARSET=WINDOWS-1252;ENCODING=QUOTED-PRINTABLE:=8Aimek") << "Šimek";
        // An encoded CR LF and an encoded lone LF both end up as \n in the text.
        QTest::newRow("quoted-printable line break")
            << QByteArray("N;ENCODING=QUOTED-PRINTABLE:a=0D=0Ab=0Ac") << "a\nb\nc";
        // "=3D" becomes "=", while "=z" and "=4" at the end are not two hex digits and stay as
        // they are.
        QTest::newRow("a = not before two hex digits stays")
            << QByteArray("N;ENCODING=QUOTED-PRINTABLE:a=3Db=zc=4") << "a=b=zc=4";
        // The two bytes of "ü" lie on either side of the fold, so the line must be joined before
        // its charset is applied. The next row asks the same of a soft line break.
        QTest::newRow("folded inside a character")
            << QByteArray("N;CHARSET=UTF-8:M\xC3\r\n \xBCller") << "Müller";
        QTest::newRow("soft line break inside a character")
            << QByteArray("N;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:M=C3=\r\n=BCller") << "Müller";
        // Without quoted-printable the "=" at the end is text, and the TEL line must not be joined
        // to the name.
        QTest::newRow("a = ends a value that is not quoted-printable")
            << QByteArray("N:Berg=\r\nTEL:1") << "Berg=";
    }
    void valuesAreDecodedFromTheirEncodingAndCharset()
    {
        QFETCH(QByteArray, line);
        // A card is put around the line, so each row of the table holds just the property under
        // test.
        const auto entries = VCardReader::parse("BEGIN:VCARD\r\n" + line + "\r\nEND:VCARD\r\n");
        QCOMPARE(entries.size(), 1);
        QTEST(entries.first().familyName, "family");
    }

    // A card whose N names no one takes its name from FN, the last word as the family name.
    void aCardWithoutANameInNIsNamedByItsFN_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("family");
        QTest::newRow("no N") << QByteArray("FN:Frank Dawson") << "Frank"
                              << "Dawson";
        QTest::newRow("an empty N") << QByteArray("N:;;;;\r\nFN:Tischlerei Hansen") << "Tischlerei"
                                    << "Hansen";
        QTest::newRow("a blank N") << QByteArray("N: ; ;;;\r\nFN:Anna Berg") << "Anna"
                                   << "Berg";
        QTest::newRow("N given before")
            << QByteArray("N:Dawson;Frank\r\nFN:Someone Else") << "Frank"
            << "Dawson";
        // N wins in either order, so FN cannot be applied on sight but must wait for the end of
        // the card.
        QTest::newRow("N given after") << QByteArray("FN:Someone Else\r\nN:Dawson;Frank") << "Frank"
                                       << "Dawson";
        QTest::newRow("N with a family name only")
            << QByteArray("N:Dawson\r\nFN:Someone Else") << ""
            << "Dawson";
        QTest::newRow("one word") << QByteArray("FN:Cher") << ""
                                  << "Cher";
        QTest::newRow("blanks around and between")
            << QByteArray("FN:  Dr. H\xC3\xA9l\xC3\xA8ne \t Tremblay ") << "Dr. Hélène"
            << "Tremblay";
        QTest::newRow("escapes") << QByteArray("FN:Kowalczyk\\, Marta") << "Kowalczyk,"
                                 << "Marta";
        QTest::newRow("quoted-printable")
            << QByteArray("FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen M=C3=BC=\r\nller")
            << "Jürgen"
            << "Müller";
        QTest::newRow("the first of two") << QByteArray("FN:Anna Berg\r\nFN:Other Name") << "Anna"
                                          << "Berg";
        // One of the two blanks belongs to the fold; the other remains and separates the words.
        QTest::newRow("folded") << QByteArray("FN:Anna\r\n  Berg") << "Anna"
                                << "Berg";
        // The second BEGIN drops the FN read before it, so the empty N finds nothing to take a
        // name from.
        QTest::newRow("a card begun again forgets it")
            << QByteArray("FN:Anna Berg\r\nBEGIN:VCARD\r\nN:;;") << ""
            << "";
    }
    void aCardWithoutANameInNIsNamedByItsFN()
    {
        QFETCH(QByteArray, lines);
        const auto entries = VCardReader::parse("BEGIN:VCARD\r\n" + lines + "\r\nEND:VCARD\r\n");
        QCOMPARE(entries.size(), 1);
        QTEST(entries.first().givenName, "given");
        QTEST(entries.first().familyName, "family");
    }

    void phoneNumbersKeepTheirDigitsAndALeadingPlus_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("digits");
        QTest::newRow("formatted") << "TEL:+49 (30) 1234-567"
                                   << "+49301234567";
        // The scheme in front goes, and so does the extension: its digits 12 must not be added to
        // the number.
        QTest::newRow("uri with extension") << "TEL;VALUE=uri:tel:+1-555-0199;ext=12"
                                            << "+15550199";
        QTest::newRow("grouped") << "item2.TEL:555 0100"
                                 << "5550100";
    }
    void phoneNumbersKeepTheirDigitsAndALeadingPlus()
    {
        QFETCH(QString, line);
        QFETCH(QString, digits);
        // These cards end their lines with LF alone, which the reader has to take as well as CR
        // LF.
        const auto entries =
            VCardReader::parse("BEGIN:VCARD\nN:A;B\n" + line.toUtf8() + "\nEND:VCARD\n");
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
        // In the file this reads Semi\;colon;Back\\slash. Only the second semicolon separates, so
        // there are two parts, and then each loses its escapes.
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
        QTest::newRow("2.1 base64") << "PHOTO;ENCODING=BASE64;TYPE=PNG:" + base64 << true;
        QTest::newRow("2.1 bare word") << "PHOTO;PNG;BASE64:" + base64 << true;
        QTest::newRow("3.0 base64") << "PHOTO;ENCODING=b;TYPE=PNG:" + base64 << true;
        QTest::newRow("4.0 data uri") << "PHOTO:data:image/png;base64," + base64 << true;
        // A link is no picture data, and neither is broken base64: imageData stays empty for both.
        // In the last row the b names a type and not an encoding, so even good data is left alone.
        QTest::newRow("address") << QStringLiteral("PHOTO:http://example.org/a.png") << false;
        QTest::newRow("broken base64")
            << QStringLiteral("PHOTO;ENCODING=b:!!not base64!!") << false;
        QTest::newRow("b as a type") << "PHOTO;TYPE=b:" + base64 << false;
    }
    void photosComeInlineAsBase64OrDataUri()
    {
        QFETCH(QString, line);
        QFETCH(bool, picture);
        const auto entries =
            VCardReader::parse("BEGIN:VCARD\nN:A;B\n" + line.toUtf8() + "\nEND:VCARD\n");
        // Two checks, because a wrong picture would pass for "not this picture": without one the
        // data must be empty, not merely different.
        QCOMPARE(entries.first().imageData == pngBytes(), picture);
        QCOMPARE(entries.first().imageData.isEmpty(), !picture);
    }

    // Over random books the reader reads what the plain reader does.
    void randomBooksReadAsThePlainReaderReadsThem()
    {
        // The seeds are fixed, so each run reads the same 300 books of 40 lines. The first
        // difference ends the test and prints the seed, the book and both readings.
        for (quint32 seed = 1; seed <= 300; ++seed) {
            BookWriter writer(seed);
            const QByteArray text = writer.text(40);
            const QString expected = described(PlainReader::cards(text));
            const QString read = described(VCardReader::parse(text));
            if (read != expected)
                QFAIL(qPrintable(QStringLiteral("seed %1\n%2\nread:\n%3\nexpected:\n%4")
                                     .arg(seed)
                                     .arg(QString::fromUtf8(text), read, expected)));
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
        // Parts that are missing are null and parts that are given empty are not. The first
        // address has one part and the second five, so nothing null may be carried over from the
        // first; the next row turns the order round.
        QTest::newRow("empty parts after missing ones")
            << "BEGIN:VCARD\nADR:a\nADR:a;;c;;\nEND:VCARD\n";
        QTest::newRow("missing parts after empty ones")
            << "BEGIN:VCARD\nADR:a;;c;;\nADR:a\nEND:VCARD\n";
        // The second address begins exactly like the first but ends in an escaped semicolon, so
        // its second part is "c;" and not "c". A comparison that stops early would take them for
        // the same.
        QTest::newRow("escaped parts") << "BEGIN:VCARD\nADR:a\\,b;c\nADR:a\\,b;c\\;\nEND:VCARD\n";
        // A card without an address lies between two that share the town but not the street,
        // followed by one that repeats the last address in full. Nothing may leak from one card
        // into another.
        QTest::newRow("across cards")
            << "BEGIN:VCARD\nADR:;;x;Berlin\nEND:VCARD\nBEGIN:VCARD\nN:A\nEND:VCARD\n"
               "BEGIN:VCARD\nADR:;;y;Berlin\nEND:VCARD\nBEGIN:VCARD\nADR:;;y;Berlin\nEND:VCARD\n";
        QTest::newRow("a card begun again")
            << "BEGIN:VCARD\nADR:a;b\nBEGIN:VCARD\nADR:a;b\nEND:VCARD\n";
        // The second N has no given name, so the B of the first must go.
        QTest::newRow("a name given again") << "BEGIN:VCARD\nN:A;B\nN:C\nEND:VCARD\n";
        // Folds hide text that looks like a property: the first belongs to the note, and the tab
        // makes END:VCARD part of FN, so the card goes on. The real END is itself folded, and the
        // N behind it is outside any card.
        QTest::newRow("folded lines passed over")
            << "BEGIN:VCARD\nNOTE:a\n N:X;Y\nN:A;B\nFN:c\n\tEND:VCARD\nEND:VC\n ARD\nN:Out\n";
    }
    void shortcutsReadAsThePlainReaderReads()
    {
        QFETCH(QString, text);
        QCOMPARE(described(VCardReader::parse(text.toUtf8())),
                 described(PlainReader::cards(text.toUtf8())));
    }

    // A file is read in blocks: whatever its bytes, byte order marks and broken UTF-8
    // sequences among them, it gives the cards of its bytes read at once.
    void aFileReadsAsItsWholeText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("book.vcf");
        for (quint32 seed = 1; seed <= 12; ++seed) {
            BookWriter writer(seed);
            // Odd seeds start with a byte order mark and even ones without, so both beginnings are
            // read.
            QByteArray bytes = seed % 2 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
            // Adds one line at a time until the book passes 100000 bytes. About one line in five
            // is followed by stray bytes: a mark in mid-text, a sequence cut short, or a byte that
            // cannot begin a character.
            while (bytes.size() < 100000) {
                bytes += writer.text(1);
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
            QCOMPARE(described(read.entries), described(VCardReader::parse(bytes)));
        }
    }

    void propertiesOutsideACardAndCardsWithoutAnEndAreNotEntries()
    {
        // The first N comes before any BEGIN, and the last card is still open when the text ends.
        // Only the closed card in the middle counts.
        const auto entries =
            VCardReader::parse("N:Out;Side\nBEGIN:VCARD\nN:In;Side\nEND:VCARD\nBEGIN:VCARD\nN:X");
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().familyName, QStringLiteral("In"));
    }

    void anUnreadableOrOversizedFileGivesOneLineNamingIt()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("gone.vcf");
        // The error is meant to be shown as it is, so it has to name the file and keep to one
        // line.
        VCardReader::Result read = VCardReader::readFile(missing);
        QVERIFY(read.entries.isEmpty());
        QVERIFY(read.error.contains("gone.vcf"));
        QVERIFY(!read.error.contains('\n'));

        QFile big(dir.filePath("big.vcf"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte more than is allowed. resize() sets the length without the test having to build
        // that much content.
        QVERIFY(big.resize(VCardReader::maximumFileSize + 1));
        big.close();
        read = VCardReader::readFile(big.fileName());
        QVERIFY(read.entries.isEmpty());
        QVERIFY(read.error.contains("big.vcf"));
        QVERIFY(read.error.contains("16 MB"));
    }

    void theStandardBookSearchesTheChosenFileByName_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("given");
        QTest::newRow("3.0") << "contacts.vcf"
                             << "Smith"
                             << "Alice";
        QTest::newRow("2.1 in quoted-printable") << "android-2.1.vcf"
                                                 << "Müller"
                                                 << "Jürgen";
        QTest::newRow("2.1 in Windows-1252") << "outlook-2.1.vcf"
                                             << "Šimek"
                                             << "Zoë";
        // The text runs over the end of the given name, so a match shows that the name searched is
        // "Marta Kowalczyk", given name first, and that one taken from FN is found too.
        QTest::newRow("named by FN") << "standard-3.0-4.0.vcf"
                                     << "Marta Kow"
                                     << "Marta";
    }
    void theStandardBookSearchesTheChosenFileByName()
    {
        QFETCH(QString, book);
        QFETCH(QString, text);
        // The path is chosen before the search and is held as a setting. Removing its key
        // afterwards leaves no book for the next row, and a search without a book must report an
        // error.
        AddressBook::setFilePath(Fixture::path("people/" + book));
        const AddressBook::Result found = AddressBook::shared().search(
            [&text](const QString& name) { return name.contains(text); });
        QVERIFY(found.error.isEmpty());
        QCOMPARE(found.entries.size(), 1);
        QTEST(found.entries.first().givenName, "given");
        UserDefaults::removeObjectForKey(AddressBook::FileKey);
        QVERIFY(!AddressBook::shared().search([](const QString&) { return true; }).error.isEmpty());
    }

    // A phone's NOTE comes with its lines; a PHOTO that is given tells so, whether or not its
    // data decodes.
    void notesAndPhotosAsAPhoneExportsThem()
    {
        const VCardReader::Result read =
            VCardReader::readFile(Fixture::path("people/iphone-us-3.0.vcf"));
        QVERIFY(read.error.isEmpty());
        const AddressBookEntry patrick = read.entries.value(0);
        QCOMPARE(patrick.note, QStringLiteral("Neighbor – has our spare key\nWaters the plants "
                                              "in July"));
        // The card had a photo though it cannot be shown: photoGiven is true while the data gives
        // no image. A caller can so tell a broken photo from none.
        QVERIFY(patrick.photoGiven);
        QVERIFY(QImage::fromData(patrick.imageData).isNull());
        const AddressBookEntry linh = read.entries.value(1);
        QCOMPARE(linh.note, QString());
        QVERIFY(!linh.photoGiven);
        // The first note is quoted-printable and the second has an escaped comma. Each is decoded
        // by its own rules before they are joined with a line break.
        const auto notes = VCardReader::parse(
            "BEGIN:VCARD\nNOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Schl=C3=BCssel\nNOTE:a\\, "
            "b\nPHOTO;VALUE=uri:https://example.org/p.jpg\nEND:VCARD\n");
        QCOMPARE(notes.value(0).note, QStringLiteral("Schlüssel\na, b"));
        QVERIFY(!notes.value(0).photoGiven); // an address is no photo of the card's own
    }

    // A file without a card that reads is no address book, and is told as none.
    void aFileWithoutACardIsNoAddressBook_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Bytes that are not text at all must lead to the same message as a text file without
        // cards, and not to an entry or another error.
        QTest::newRow("a picture named .vcf") << pngBytes();
        QTest::newRow("text without a card") << QByteArray("Name,Phone\nAnna,555\n");
        // A card counts only when it ends, so a file with nothing but an open one holds no card.
        QTest::newRow("a card without an end") << QByteArray("BEGIN:VCARD\nN:Berg;Anna\n");
        QTest::newRow("empty") << QByteArray();
    }
    void aFileWithoutACardIsNoAddressBook()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const VCardReader::Result read = readBytes(dir, bytes);
        QVERIFY(read.entries.isEmpty());
        // The full wording is compared, so changing the message in the reader means changing it
        // here.
        QCOMPARE(read.error, QStringLiteral("\"book.vcf\" is no address book: it holds no contact "
                                            "card (vCard) that can be read."));
    }

    // Each address as the post of its country writes it; one without a known country as the
    // user's region does.
    void postalAddressesAreFormattedAsTheirCountryWritesThem_data()
    {
        // The region column is the user's and should matter only when the country is missing or
        // unknown. Most rows with a country therefore pair it with the region of another one.
        QTest::addColumn<PostalAddress>("address");
        QTest::addColumn<QLocale::Territory>("region");
        QTest::addColumn<QString>("text");
        // The parts go in the order of the struct: box, extended, street, locality, region, postal
        // code, country.
        const PostalAddress us{"",   "",      "742 Evergreen Terrace", "Springfield",
                               "IL", "62704", "United States"};
        QTest::newRow("United States") << us << QLocale::Germany
                                       << "742 Evergreen Terrace\nSpringfield, IL 62704\n"
                                          "United States";
        PostalAddress usa = us;
        // The country is recognised in this spelling too, but it is printed as the card has it.
        usa.country = "U.S.A.";
        QTest::newRow("USA abbreviated")
            << usa << QLocale::Germany << "742 Evergreen Terrace\nSpringfield, IL 62704\nU.S.A.";
        // Without a state the comma goes as well: "Springfield 62704" and not "Springfield,
        // 62704".
        PostalAddress noRegion = us;
        noRegion.region.clear();
        QTest::newRow("United States without a state")
            << noRegion << QLocale::Germany
            << "742 Evergreen Terrace\nSpringfield 62704\nUnited States";
        QTest::newRow("Germany in German")
            << PostalAddress{"", "", "Hauptstraße 5", "Berlin", "", "10115", "Deutschland"}
            << QLocale::UnitedStates << "Hauptstraße 5\n10115 Berlin\nDeutschland";
        // The street holds a line break of its own, which is kept, and town, county and postal
        // code stand on a line each.
        QTest::newRow("United Kingdom")
            << PostalAddress{"PO Box 7",       "",        "Flat 3\nRose Lane", "Leeds",
                             "West Yorkshire", "LS1 4AB", "United Kingdom"}
            << QLocale::Germany
            << "PO Box 7\nFlat 3\nRose Lane\nLeeds\nWest Yorkshire\nLS1 4AB\nUnited Kingdom";
        QTest::newRow("Canada, by its code")
            << PostalAddress{"", "", "2325 rue de l'Université", "Québec", "QC", "G1V 0A6", "CA"}
            << QLocale::Germany << "2325 rue de l'Université\nQuébec QC G1V 0A6\nCA";
        QTest::newRow("Japan") << PostalAddress{"",      "",         "1-2-3 Jingūmae", "Shibuya-ku",
                                                "Tōkyō", "150-0001", "Japan"}
                               << QLocale::Germany
                               << "1-2-3 Jingūmae\nShibuya-ku, Tōkyō 150-0001\nJapan";
        // One address is used for two users. The American form puts the code behind the town and
        // state, "Chicago, IL 60606"; the German one puts it in front, "60606 Chicago", with the
        // region on the next line.
        const PostalAddress noCountry{"",      "Suite 400", "233 S Wacker Dr", "Chicago", "IL",
                                      "60606", ""};
        QTest::newRow("no country, an American user")
            << noCountry << QLocale::UnitedStates
            << "Suite 400\n233 S Wacker Dr\nChicago, IL 60606";
        QTest::newRow("no country, a German user")
            << noCountry << QLocale::Germany << "Suite 400\n233 S Wacker Dr\n60606 Chicago\nIL";
        // The country cannot be looked up, so the user's region decides the layout, but its name
        // is still printed as the last line.
        QTest::newRow("a country not known here")
            << PostalAddress{"", "", "Main St 1", "Town", "", "123", "Narnia"}
            << QLocale::UnitedStates << "Main St 1\nTown 123\nNarnia";
        // Empty parts leave no blank line and no stray separator behind.
        QTest::newRow("only a place")
            << PostalAddress{"", "", "", "Berlin", "", "", ""} << QLocale::Germany << "Berlin";
    }
    void postalAddressesAreFormattedAsTheirCountryWritesThem()
    {
        QFETCH(PostalAddress, address);
        QFETCH(QLocale::Territory, region);
        QTEST(PostalAddressFormatter::format(address, region), "text");
    }
};

// Reading files and decoding images needs no window, so a core application is enough here and the
// tests run without a display.
QTEST_GUILESS_MAIN(TestAddressBook)
#include "tst_addressbook.moc"
