#include "VCardReader.h"

#include "VCardLines.h"
#include "VCardProperty.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// A value is read either as its bytes, where they are its UTF-8 text, or as the text decoded
// from them; these overloads read a part of it alike for both.

QString textOf(QStringView part)
{
    return part.toString();
}

QString textOf(QByteArrayView part)
{
    return QString::fromUtf8(part);
}

// The text with its escapes undone, from the first backslash on; an unknown escape keeps the
// character after the backslash. Undone in place, as the text only shrinks.
QString unescapedFrom(QString text, qsizetype first)
{
    QChar* out = text.data() + first;
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 == text.size()) {
            *out++ = c;
            continue;
        }
        const QChar next = text.at(++i);
        *out++ = next == u'n' || next == u'N' ? QChar(u'\n') : next;
    }
    text.truncate(out - text.constData());
    return text;
}

QString unescaped(QString text)
{
    const qsizetype backslash = text.indexOf(u'\\');
    return backslash < 0 ? text : unescapedFrom(std::move(text), backslash);
}

// Whether a part is the earlier text. Bytes are compared only when they are ASCII, which reads
// the same in whatever charset the earlier text came.
bool isSame(QStringView part, const QString& earlier)
{
    return part == earlier;
}

bool isSame(QByteArrayView part, const QString& earlier)
{
    return part.size() == earlier.size() && QLatin1StringView(part) == earlier && isAscii(part);
}

// A part of a structured value with its escapes undone, escape telling whether it has any.
// A part the earlier text equals is that text, shared rather than copied; an empty one is not,
// as the earlier text may be null.
template <typename View> QString componentText(View part, bool escape, const QString* earlier)
{
    if (escape)
        return unescaped(textOf(part));
    if (earlier && !part.isEmpty() && isSame(part, *earlier))
        return *earlier;
    return textOf(part);
}

// Splits a structured value (N, ADR) at the semicolons that are not escaped into the texts given,
// in their order: the parts past the last text are left out, and a text without a part is made
// null. Each part may share the text of the same place in earlier.
template <typename View, size_t Count>
void splitComponents(View value, const std::array<QString*, Count>& into,
                     const std::array<const QString*, Count>& earlier = {})
{
    using Char = std::remove_cvref_t<decltype(value.at(0))>;
    qsizetype start = 0;
    bool escape = false; // whether the part has a backslash
    size_t count = 0;
    const auto take = [&](qsizetype end) {
        *into[count] = componentText(value.sliced(start, end - start), escape, earlier[count]);
        ++count;
        start = end + 1;
        escape = false;
    };
    for (qsizetype i = 0; i < value.size() && count < Count; ++i) {
        if (value.at(i) == Char('\\')) {
            escape = true;
            ++i;
        } else if (value.at(i) == Char(';')) {
            take(i);
        }
    }
    if (count < Count)
        take(value.size());
    for (; count < Count; ++count)
        into[count]->clear();
}

// Calls take with the property's value: its bytes where they are its UTF-8 text, else its text.
template <typename Take> void withValue(const VCardProperty& property, Take take)
{
    if (property.isUtf8())
        take(property.value());
    else
        take(QStringView(property.text()));
}

// The parts of an address in the order of an ADR value.
std::array<QString*, 7> partsOf(PostalAddress& a)
{
    return {&a.poBox, &a.extended, &a.street, &a.locality, &a.region, &a.postalCode, &a.country};
}

std::array<const QString*, 7> partsOf(const PostalAddress* a)
{
    if (!a)
        return {};
    return {&a->poBox,  &a->extended,   &a->street, &a->locality,
            &a->region, &a->postalCode, &a->country};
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

bool startsWithTelScheme(QStringView number)
{
    return number.startsWith(QLatin1String("TEL:"), Qt::CaseInsensitive);
}

bool startsWithTelScheme(QByteArrayView number)
{
    return number.size() >= 4 && number.first(4).compare("TEL:", Qt::CaseInsensitive) == 0;
}

// The number's digits, and a leading "+"; bytes are read only where they are ASCII.
template <typename View> QString phoneDigits(View value)
{
    View number = value.trimmed();
    if (startsWithTelScheme(number))
        number = number.sliced(4);
    QString digits(number.size(), Qt::Uninitialized);
    QChar* out = digits.data();
    if (number.startsWith('+'))
        *out++ = u'+';
    for (const QChar c : number) {
        // A number's extension or other URI parameters are no part of what is dialled first.
        if (c == u';')
            break;
        if (c.isDigit())
            *out++ = c;
    }
    digits.truncate(out - digits.constData());
    return digits;
}

QByteArray base64(QByteArrayView text)
{
    QByteArray bytes = text.toByteArray();
    // Folded lines of Base64 keep the indent their writers give them.
    bytes.removeIf([](char c) { return c == ' ' || c == '\t'; });
    const auto decoded =
        QByteArray::fromBase64Encoding(std::move(bytes), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

// A photo given inline: a data URI (4.0), or Base64 marked by its ENCODING parameter (2.1, 3.0);
// empty when it does not decode. None for a photo given by an address, which is not fetched.
std::optional<QByteArray> photoData(const VCardProperty& property)
{
    const QByteArrayView value = property.value();
    if (value.size() >= 5 && value.first(5).compare("data:", Qt::CaseInsensitive) == 0) {
        const qsizetype comma = value.indexOf(',');
        const QByteArrayView head = value.first(std::max<qsizetype>(comma, 0));
        constexpr QByteArrayView marker(";base64");
        if (comma < 0 || head.size() < marker.size() ||
            head.last(marker.size()).compare(marker, Qt::CaseInsensitive) != 0)
            return QByteArray();
        return base64(value.sliced(comma + 1));
    }
    if (!property.isBase64())
        return std::nullopt;
    return base64(value);
}

bool isBlank(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

QList<AddressBookEntry> VCardReader::parse(QByteArrayView bytes)
{
    VCardReader reader;
    reader.read(bytes);
    return reader.takeEntries();
}

void VCardReader::read(QByteArrayView lines)
{
    // A byte order mark at the start is no part of the first line.
    if (!m_begun && lines.startsWith("\xEF\xBB\xBF"))
        lines = lines.sliced(3);
    m_begun = true;
    VCardLines split(lines);
    while (const std::optional<QByteArrayView> line = split.next())
        this->line(*line);
}

QList<AddressBookEntry> VCardReader::takeEntries()
{
    // A card without an end is no entry.
    if (m_inCard)
        m_entries.removeLast();
    m_inCard = false;
    return std::move(m_entries);
}

void VCardReader::line(QByteArrayView line)
{
    const std::optional<VCardProperty> found = VCardProperty::of(line);
    if (!found)
        return;
    // FN counts only where N names no one, which the card's end tells: its line is kept till then.
    if (m_inCard && found->is("FN")) {
        if (m_formattedName.isEmpty())
            m_formattedName.append(line);
        return;
    }
    property(*found);
}

void VCardReader::property(const VCardProperty& property)
{
    if (property.is("BEGIN") &&
        property.value().trimmed().compare("VCARD", Qt::CaseInsensitive) == 0) {
        // A card begun again starts afresh.
        if (m_inCard)
            card() = {};
        else
            m_entries.emplaceBack();
        m_inCard = true;
        m_formattedName.truncate(0);
        return;
    }
    if (!m_inCard)
        return;
    if (property.is("END")) {
        endCard();
    } else if (property.is("N")) {
        const std::array into{&card().familyName, &card().givenName};
        withValue(property, [&into](auto value) { splitComponents(value, into); });
    } else if (property.is("TEL")) {
        const bool bytes = property.isUtf8() && isAscii(property.value());
        if (QString digits =
                bytes ? phoneDigits(property.value()) : phoneDigits(QStringView(property.text()));
            !digits.isEmpty())
            card().phoneNumbers.append(std::move(digits));
    } else if (property.is("EMAIL")) {
        if (QString address = unescaped(property.text()).trimmed(); !address.isEmpty())
            appendFirstExactly(card().emailAddresses, std::move(address));
    } else if (property.is("ADR")) {
        address(property);
    } else if (property.is("PHOTO") && card().imageData.isEmpty()) {
        if (std::optional<QByteArray> data = photoData(property)) {
            card().photoGiven = true;
            card().imageData = std::move(*data);
        }
    } else if (property.is("NOTE")) {
        if (const QString note = unescaped(property.text()); !note.isEmpty())
            card().note += (card().note.isEmpty() ? QString() : QStringLiteral("\n")) + note;
    }
}

// A card whose N gives neither a given nor a family name is named by its FN: the last word is
// the family name, the words before it the given name.
void VCardReader::endCard()
{
    m_inCard = false;
    AddressBookEntry& entry = card();
    if (m_formattedName.isEmpty() || !isBlank(entry.givenName) || !isBlank(entry.familyName))
        return;
    const QString name = unescaped(VCardProperty::of(m_formattedName)->text()).trimmed();
    qsizetype lastWord = name.size();
    while (lastWord > 0 && !name.at(lastWord - 1).isSpace())
        --lastWord;
    entry.familyName = name.sliced(lastWord);
    entry.givenName = name.first(lastWord).trimmed();
}

// The addresses of a book mostly share their country, often their place and postcode: a part
// the address read before has too is shared with it.
void VCardReader::address(const VCardProperty& property)
{
    PostalAddress& address = appendFirstExactly(card().postalAddresses, PostalAddress());
    const auto into = partsOf(address);
    const auto earlier = partsOf(addressBefore());
    withValue(property, [&](auto value) { splitComponents(value, into, earlier); });
}

// The address before the card's last one: the one before it in its card, else the last of the
// card before, if any.
const PostalAddress* VCardReader::addressBefore() const
{
    const QList<PostalAddress>& addresses = m_entries.constLast().postalAddresses;
    if (addresses.size() > 1)
        return &addresses.at(addresses.size() - 2);
    if (m_entries.size() < 2)
        return nullptr;
    const QList<PostalAddress>& previous = m_entries.at(m_entries.size() - 2).postalAddresses;
    return previous.isEmpty() ? nullptr : &previous.constLast();
}

VCardReader::Result VCardReader::readFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                tr("The address book \"%1\" could not be read: %2").arg(name, file.errorString())};
    VCardReader reader;
    const Outcome outcome =
        file.size() > maximumFileSize ? Outcome::TooLarge : reader.readBlocks(file);
    if (outcome == Outcome::TooLarge)
        return {{}, tr("The address book \"%1\" is larger than 16 MB and was not read.").arg(name)};
    if (outcome == Outcome::Failed)
        return {{},
                tr("The address book \"%1\" could not be read: %2").arg(name, file.errorString())};
    QList<AddressBookEntry> entries = reader.takeEntries();
    if (entries.isEmpty())
        return {{},
                tr("\"%1\" is no address book: it holds no contact card (vCard) that can be read.")
                    .arg(name)};
    return {std::move(entries), {}};
}

// Reads to the end rather than to the size checked: a file can grow after the check, and a
// device has no size. Each block's lines are read while they are still in the cache, up to
// where no later line continues them; the rest moves to the front of the buffer, where the next
// block is read after it, so that one buffer serves the whole file.
VCardReader::Outcome VCardReader::readBlocks(QFile& file)
{
    QByteArray buffer;
    qint64 total = 0;
    for (;;) {
        const qsizetype kept = buffer.size();
        buffer.resize(kept + blockSize);
        const qint64 got = file.read(buffer.data() + kept, blockSize);
        buffer.resize(kept + std::max<qint64>(got, 0));
        if (got < 0 || file.error() != QFileDevice::NoError)
            return Outcome::Failed;
        total += got;
        if (total > maximumFileSize)
            return Outcome::TooLarge;
        const bool last = got == 0;
        const qsizetype complete = last ? buffer.size() : VCardLines::completeEnd(buffer, kept);
        read(QByteArrayView(buffer).first(complete));
        if (last)
            return Outcome::Read;
        std::memmove(buffer.data(), buffer.constData() + complete,
                     size_t(buffer.size() - complete));
        buffer.truncate(buffer.size() - complete);
    }
}
