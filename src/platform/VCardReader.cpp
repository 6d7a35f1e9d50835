#include "VCardReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtAlgorithms>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

// The index of the first of the marks from a position on, the text's size when there is none.
// Eight characters are compared at a time: lines and their parts are short, and a call to a
// library search costs more than such a text.
template <char16_t... Marks> qsizetype indexOfAny(QStringView text, qsizetype from)
{
    const char16_t* data = text.utf16();
    qsizetype i = from;
#ifdef __SSE2__
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi16(chars, _mm_set1_epi16(short(Marks))))), ...);
        if (const int mask = _mm_movemask_epi8(hits))
            return i + qCountTrailingZeroBits(uint(mask)) / 2;
    }
#endif
    for (; i < text.size(); ++i)
        if (((data[i] == Marks) || ...))
            return i;
    return text.size();
}

// The value with its escapes undone, from the first backslash on; an unknown escape keeps the
// character after the backslash.
QString unescapedFrom(QStringView value, qsizetype first)
{
    QString text(value.size(), Qt::Uninitialized);
    QChar* out = std::copy(value.begin(), value.begin() + first, text.data());
    for (qsizetype i = first; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            *out++ = c;
            continue;
        }
        const QChar next = value.at(++i);
        *out++ =
            next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : next;
    }
    text.truncate(out - text.constData());
    return text;
}

QString unescaped(QStringView value)
{
    const qsizetype backslash = indexOfAny<u'\\'>(value, 0);
    return backslash == value.size() ? value.toString() : unescapedFrom(value, backslash);
}

// A part of a structured value with its escapes undone, from its first backslash on (-1: none).
// A part the earlier text equals is that text, shared rather than copied; an empty one is not,
// as the earlier text may be null.
QString componentText(QStringView part, qsizetype escape, const QString* earlier)
{
    if (escape >= 0)
        return unescapedFrom(part, escape);
    if (earlier && !part.isEmpty() && part == *earlier)
        return *earlier;
    return part.toString();
}

// Splits a structured value (N, ADR) at the semicolons that are not escaped into the texts given,
// in their order: the parts past the last text are left out, and a text without a part is made
// null. Each part may share the text of the same place in earlier.
template <size_t Count>
void splitComponents(QStringView value, const std::array<QString*, Count>& into,
                     const std::array<const QString*, Count>& earlier = {})
{
    qsizetype start = 0;
    qsizetype escape = -1; // the part's first backslash
    size_t count = 0;
    const auto take = [&](qsizetype end) {
        const QStringView part = value.sliced(start, end - start);
        *into[count] = componentText(part, escape < 0 ? -1 : escape - start, earlier[count]);
        ++count;
        start = end + 1;
        escape = -1;
    };
    for (qsizetype i = indexOfAny<u';', u'\\'>(value, 0); i < value.size() && count < Count;
         i = indexOfAny<u';', u'\\'>(value, i + 1)) {
        if (value.at(i) == u'\\') {
            if (escape < 0)
                escape = i;
            ++i;
        } else {
            take(i);
        }
    }
    if (count < Count)
        take(value.size());
    for (; count < Count; ++count)
        into[count]->clear();
}

// Appends a value to a list of a card. Most cards have one address and one e-mail address: the
// first gets a list of its size, as a list grown by one takes room for more, and that room only
// takes memory from the cache. (Phone numbers often come in twos, which a list grown by one fits.)
template <typename T> T& appendFirstExactly(QList<T>& list, T&& value)
{
    if (list.isEmpty())
        list.reserve(1);
    list.append(std::move(value));
    return list.last();
}

// Whether the text is the upper-case ASCII word, letters compared caseless: the length rejects
// most texts sooner than a caseless comparison would. No character beyond ASCII folds to a
// letter of the words the reader looks for, so the answer is the caseless comparison's.
bool isWord(QStringView text, QLatin1StringView word)
{
    if (text.size() != word.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if ((c >= u'a' && c <= u'z' ? c - 32 : c) != char16_t(word.at(i).unicode()))
            return false;
    }
    return true;
}

QString phoneDigits(QStringView value)
{
    QStringView number = value.trimmed();
    if (isWord(number.left(4), QLatin1StringView("TEL:")))
        number = number.mid(4);
    QString digits(number.size(), Qt::Uninitialized);
    QChar* out = digits.data();
    if (number.startsWith(QLatin1Char('+')))
        *out++ = QLatin1Char('+');
    for (QChar c : number) {
        // A number's extension or other URI parameters are no part of what is dialled first.
        if (c == QLatin1Char(';'))
            break;
        if (c.isDigit())
            *out++ = c;
    }
    digits.truncate(out - digits.constData());
    return digits;
}

QByteArray base64(QStringView text)
{
    QByteArray bytes = text.toLatin1();
    bytes.removeIf([](char c) { return c == ' ' || c == '\t'; });
    const auto decoded =
        QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

// A photo given inline: a data URI (4.0), or Base64 marked by its ENCODING parameter (3.0). A
// photo given by an address is not fetched.
QByteArray photoData(QStringView params, QStringView value)
{
    if (value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        const qsizetype comma = value.indexOf(QLatin1Char(','));
        if (comma < 0 || !value.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
            return {};
        return base64(value.mid(comma + 1));
    }
    const bool encoded = params.contains(QLatin1String("ENCODING=b"), Qt::CaseInsensitive) ||
                         params.contains(QLatin1String("ENCODING=BASE64"), Qt::CaseInsensitive);
    return encoded ? base64(value) : QByteArray();
}

// One unfolded line: [group "."] name *(";" param) ":" value.
struct Property {
    QStringView name;
    QStringView params;
    QStringView value;
};

// The name without the blanks around it; most names have none, which a look at their ends
// shows sooner than a trim.
QStringView trimmedName(QStringView name)
{
    const auto plain = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7f; };
    if (!name.isEmpty() && plain(name.front()) && plain(name.back()))
        return name;
    return name.trimmed();
}

// The line's property; none for a line that is no property. A colon inside a quoted parameter
// value does not end the parameters.
std::optional<Property> propertyOf(QStringView line)
{
    bool quoted = false;
    qsizetype colon = -1;
    qsizetype semicolon = -1; // the first, which ends the name
    qsizetype dot = -1;       // the last before the name's end, which ends a group
    for (qsizetype i = indexOfAny<u'"', u':', u';', u'.'>(line, 0); i < line.size();
         i = indexOfAny<u'"', u':', u';', u'.'>(line, i + 1)) {
        const char16_t c = line.at(i).unicode();
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u':' && !quoted) {
            colon = i;
            break;
        } else if (semicolon < 0) {
            if (c == u';')
                semicolon = i;
            else if (c == u'.')
                dot = i;
        }
    }
    if (colon <= 0)
        return std::nullopt;
    const qsizetype nameEnd = semicolon < 0 ? colon : semicolon;
    const QStringView params =
        semicolon < 0 ? QStringView() : line.sliced(semicolon + 1, colon - semicolon - 1);
    return Property{trimmedName(line.sliced(dot + 1, nameEnd - dot - 1)), params,
                    line.mid(colon + 1)};
}

class CardParser {
public:
    void line(QStringView line);
    // Whether a folded line counts: not when its property is known from its first part and is
    // one the reader passes over now. The rest of a line that counts is joined to it; a line
    // that does not is not handed on.
    bool needsWhole(QStringView firstPart) const;
    QList<AddressBookEntry> takeEntries();

private:
    void property(const Property& property);
    void address(QStringView value);
    const PostalAddress* addressBefore() const;
    bool counts(QStringView name) const;

    // The card being read is the last entry while inCard.
    AddressBookEntry& card() { return m_entries.last(); }

    QList<AddressBookEntry> m_entries;
    bool m_inCard = false;
};

QList<AddressBookEntry> CardParser::takeEntries()
{
    // A card without an end is no entry.
    if (m_inCard)
        m_entries.removeLast();
    m_inCard = false;
    return std::move(m_entries);
}

void CardParser::line(QStringView line)
{
    if (const auto found = propertyOf(line))
        property(*found);
}

bool CardParser::needsWhole(QStringView firstPart) const
{
    const auto found = propertyOf(firstPart);
    return !found || counts(found->name);
}

// Whether a line of a property of that name changes what is read, in the card read so far.
bool CardParser::counts(QStringView name) const
{
    if (isWord(name, QLatin1StringView("BEGIN")))
        return true;
    if (!m_inCard)
        return false;
    if (isWord(name, QLatin1StringView("END")))
        return true;
    if (isWord(name, QLatin1StringView("PHOTO")))
        return m_entries.constLast().imageData.isEmpty();
    return isWord(name, QLatin1StringView("N")) || isWord(name, QLatin1StringView("TEL")) ||
           isWord(name, QLatin1StringView("EMAIL")) || isWord(name, QLatin1StringView("ADR"));
}

void CardParser::property(const Property& property)
{
    const auto is = [&property](QLatin1StringView name) { return isWord(property.name, name); };
    const QStringView value = property.value;
    if (is(QLatin1StringView("BEGIN")) && isWord(value.trimmed(), QLatin1StringView("VCARD"))) {
        // A card begun again starts afresh.
        if (m_inCard)
            card() = {};
        else
            m_entries.emplaceBack();
        m_inCard = true;
        return;
    }
    if (!m_inCard)
        return;
    if (is(QLatin1StringView("END"))) {
        m_inCard = false;
    } else if (is(QLatin1StringView("N"))) {
        AddressBookEntry& entry = card();
        splitComponents<2>(value, {&entry.familyName, &entry.givenName});
    } else if (is(QLatin1StringView("TEL"))) {
        if (QString digits = phoneDigits(value); !digits.isEmpty())
            card().phoneNumbers.append(std::move(digits));
    } else if (is(QLatin1StringView("EMAIL"))) {
        if (QString address = unescaped(value).trimmed(); !address.isEmpty())
            appendFirstExactly(card().emailAddresses, std::move(address));
    } else if (is(QLatin1StringView("ADR"))) {
        address(value);
    } else if (is(QLatin1StringView("PHOTO")) && card().imageData.isEmpty()) {
        card().imageData = photoData(property.params, value);
    }
}

// The addresses of a book mostly share their country, often their place and postcode: a part
// the address read before has too is shared with it.
void CardParser::address(QStringView value)
{
    // The parts in the order of an ADR value.
    static constexpr std::array<QString PostalAddress::*, 7> parts{
        &PostalAddress::poBox,    &PostalAddress::extended, &PostalAddress::street,
        &PostalAddress::locality, &PostalAddress::region,   &PostalAddress::postalCode,
        &PostalAddress::country};
    PostalAddress& address = appendFirstExactly(card().postalAddresses, PostalAddress());
    const PostalAddress* before = addressBefore();
    std::array<QString*, parts.size()> into;
    std::array<const QString*, parts.size()> earlier{};
    for (size_t i = 0; i < parts.size(); ++i) {
        into[i] = &(address.*parts[i]);
        if (before)
            earlier[i] = &(before->*parts[i]);
    }
    splitComponents(value, into, earlier);
}

// The address before the card's last one: the one before it in its card, else the last of the
// card before, if any.
const PostalAddress* CardParser::addressBefore() const
{
    const QList<PostalAddress>& addresses = m_entries.constLast().postalAddresses;
    if (addresses.size() > 1)
        return &addresses.at(addresses.size() - 2);
    if (m_entries.size() < 2)
        return nullptr;
    const QList<PostalAddress>& previous = m_entries.at(m_entries.size() - 2).postalAddresses;
    return previous.isEmpty() ? nullptr : &previous.constLast();
}

// Joins folded lines and hands each unfolded line to the parser. A line is kept as a view into
// the text it came in, copied only when a fold continues it and the parser reads what the fold
// brings, or when that text goes before the line is complete.
class Unfolder {
public:
    explicit Unfolder(CardParser& parser) : m_parser(parser) {}

    // The text's lines; unless it is the last text, it ends after a line feed.
    void lines(QStringView text, bool last);
    // The text of the lines so far is about to go.
    void keepPending();
    QList<AddressBookEntry> finish();

private:
    void physicalLine(QStringView line);
    void flush();

    CardParser& m_parser;
    QStringView m_logical;
    QString m_folded;
    QString m_kept;
    std::optional<bool> m_joining; // whether the line's folds are joined; unknown until one
};

void Unfolder::lines(QStringView text, bool last)
{
    for (qsizetype start = 0;;) {
        const qsizetype end = indexOfAny<u'\n'>(text, start);
        if (end == text.size()) {
            if (last)
                physicalLine(text.sliced(start));
            return;
        }
        physicalLine(text.sliced(start, end - start));
        start = end + 1;
    }
}

void Unfolder::physicalLine(QStringView line)
{
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    // A line that starts with a blank continues the one before, without that blank.
    if (line.isEmpty() || (line.front() != QLatin1Char(' ') && line.front() != QLatin1Char('\t'))) {
        flush();
        m_logical = line;
        return;
    }
    if (!m_joining)
        m_joining = m_parser.needsWhole(m_logical);
    if (!*m_joining)
        return;
    if (m_folded.isEmpty())
        m_folded = m_logical.toString();
    m_folded.append(line.mid(1));
}

void Unfolder::keepPending()
{
    if (!m_folded.isEmpty())
        return;
    m_kept = m_logical.toString();
    m_logical = m_kept;
}

void Unfolder::flush()
{
    if (m_joining.value_or(true)) // a folded line the parser passes over is not handed on
        m_parser.line(m_folded.isEmpty() ? m_logical : QStringView(m_folded));
    m_folded.clear();
    m_joining.reset();
}

QList<AddressBookEntry> Unfolder::finish()
{
    flush();
    return m_parser.takeEntries();
}

enum class Outcome { Read, TooLarge, Failed };

// Reads the file a block at a time and hands its lines on while they are still in the cache.
// Each block is decoded from the line feed before it, which no character's bytes cross, so the
// blocks decode to what the whole file decodes to: a byte order mark after a line feed stays a
// character, one at the start of the file goes. The buffers serve every block: fresh ones would
// cost more than the decoding.
Outcome readLines(QFile& file, Unfolder& unfolder)
{
    constexpr qsizetype blockSize = 16 * 1024;
    QByteArray pending; // the bytes not yet decoded, after the line feed before them
    QString text;
    // Each block on its own, as QString::fromUtf8 decodes it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    qint64 total = 0;
    bool first = true;
    for (;;) {
        const qsizetype kept = pending.size();
        pending.resize(kept + blockSize);
        const qint64 got = file.read(pending.data() + kept, blockSize);
        pending.resize(kept + std::max<qint64>(got, 0));
        if (got < 0)
            return Outcome::Failed;
        total += got;
        // A file still growing past the size checked before is refused as well.
        if (total > VCardReader::maximumFileSize)
            return Outcome::TooLarge;
        const bool last = got == 0;
        const qsizetype complete = last ? pending.size() : pending.lastIndexOf('\n') + 1;
        if (!last && complete <= (first ? 0 : 1))
            continue;
        text.resize(decoder.requiredSpace(complete));
        const QChar* end =
            decoder.appendToBuffer(text.data(), QByteArrayView(pending).first(complete));
        text.truncate(end - text.constData());
        unfolder.lines(first ? QStringView(text) : QStringView(text).sliced(1), last);
        if (last)
            return Outcome::Read;
        unfolder.keepPending();
        // The rest moves to the front, where the next block is read after it: a removal would
        // only move where the buffer starts, and the next block would need a new one.
        const qsizetype rest = pending.size() - (complete - 1);
        std::memmove(pending.data(), pending.constData() + complete - 1, size_t(rest));
        pending.truncate(rest);
        first = false;
    }
}

} // namespace

QList<AddressBookEntry> VCardReader::parse(const QString& text)
{
    CardParser parser;
    Unfolder unfolder(parser);
    unfolder.lines(text, true);
    return unfolder.finish();
}

VCardReader::Result VCardReader::readFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                tr("The address book \"%1\" could not be read: %2").arg(name, file.errorString())};
    if (file.size() > maximumFileSize)
        return {{}, tr("The address book \"%1\" is larger than 16 MB and was not read.").arg(name)};
    CardParser parser;
    Unfolder unfolder(parser);
    const Outcome outcome = readLines(file, unfolder);
    if (outcome == Outcome::TooLarge)
        return {{}, tr("The address book \"%1\" is larger than 16 MB and was not read.").arg(name)};
    if (outcome == Outcome::Failed || file.error() != QFileDevice::NoError)
        return {{},
                tr("The address book \"%1\" could not be read: %2").arg(name, file.errorString())};
    return {unfolder.finish(), {}};
}
