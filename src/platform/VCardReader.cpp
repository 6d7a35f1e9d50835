#include "VCardReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// The value's escapes undone; an unknown escape keeps the character after the backslash.
QString unescaped(QStringView value)
{
    if (!value.contains(QLatin1Char('\\')))
        return value.toString();
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        text.append(next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n'))
                                                                         : next);
    }
    return text;
}

// The parts of a structured value (N, ADR) split at the semicolons that are not escaped.
QStringList components(QStringView value)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\')) {
            ++i;
        } else if (value.at(i) == QLatin1Char(';')) {
            parts.append(unescaped(value.mid(start, i - start)));
            start = i + 1;
        }
    }
    parts.append(unescaped(value.mid(start)));
    return parts;
}

QString part(const QStringList& parts, qsizetype index)
{
    return index < parts.size() ? parts.at(index) : QString();
}

QString phoneDigits(QStringView value)
{
    QStringView number = value.trimmed();
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        number = number.mid(4);
    // A number's extension or other URI parameters are no part of what is dialled first.
    number = number.left(number.indexOf(QLatin1Char(';')));
    QString digits;
    if (number.startsWith(QLatin1Char('+')))
        digits.append(QLatin1Char('+'));
    for (QChar c : number)
        if (c.isDigit())
            digits.append(c);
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

class CardParser {
public:
    void line(QStringView line);
    QList<AddressBookEntry> takeEntries() { return std::move(m_entries); }

private:
    void property(QStringView name, QStringView params, QStringView value);

    QList<AddressBookEntry> m_entries;
    AddressBookEntry m_card;
    bool m_inCard = false;
};

// One unfolded line: [group "."] name *(";" param) ":" value. A colon inside a quoted
// parameter value does not end the parameters.
void CardParser::line(QStringView line)
{
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
        if (line.at(i) == QLatin1Char('"'))
            quoted = !quoted;
        else if (line.at(i) == QLatin1Char(':') && !quoted)
            colon = i;
    }
    if (colon <= 0)
        return;
    QStringView head = line.left(colon);
    const qsizetype semicolon = head.indexOf(QLatin1Char(';'));
    QStringView name = semicolon < 0 ? head : head.left(semicolon);
    const QStringView params = semicolon < 0 ? QStringView() : head.mid(semicolon + 1);
    name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).trimmed();
    property(name, params, line.mid(colon + 1));
}

void CardParser::property(QStringView name, QStringView params, QStringView value)
{
    // Property names are ASCII: the length rejects most, then letters compare caseless.
    const auto is = [name](QLatin1StringView property) {
        if (name.size() != property.size())
            return false;
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t c = name.at(i).unicode();
            if ((c >= u'a' && c <= u'z' ? c - 32 : c) != char16_t(property.at(i).unicode()))
                return false;
        }
        return true;
    };
    if (is(QLatin1StringView("BEGIN")) &&
        value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
        m_card = {};
        m_inCard = true;
        return;
    }
    if (!m_inCard)
        return;
    if (is(QLatin1StringView("END"))) {
        m_entries.append(std::move(m_card));
        m_card = {};
        m_inCard = false;
    } else if (is(QLatin1StringView("N"))) {
        const QStringList parts = components(value);
        m_card.familyName = part(parts, 0);
        m_card.givenName = part(parts, 1);
    } else if (is(QLatin1StringView("TEL"))) {
        if (const QString digits = phoneDigits(value); !digits.isEmpty())
            m_card.phoneNumbers.append(digits);
    } else if (is(QLatin1StringView("EMAIL"))) {
        if (const QString address = unescaped(value).trimmed(); !address.isEmpty())
            m_card.emailAddresses.append(address);
    } else if (is(QLatin1StringView("ADR"))) {
        const QStringList parts = components(value);
        m_card.postalAddresses.append({part(parts, 0), part(parts, 1), part(parts, 2),
                                       part(parts, 3), part(parts, 4), part(parts, 5),
                                       part(parts, 6)});
    } else if (is(QLatin1StringView("PHOTO")) && m_card.imageData.isEmpty()) {
        m_card.imageData = photoData(params, value);
    }
}

} // namespace

QList<AddressBookEntry> VCardReader::parse(const QString& text)
{
    CardParser parser;
    // The line being gathered: a view into the text, copied only once a fold continues it.
    QStringView logical;
    QString folded;
    const auto flush = [&] {
        parser.line(folded.isEmpty() ? logical : QStringView(folded));
        folded.clear();
    };
    for (QStringView physical : QStringTokenizer(text, QLatin1Char('\n'))) {
        if (physical.endsWith(QLatin1Char('\r')))
            physical.chop(1);
        // A line that starts with a blank continues the one before, without that blank.
        if (!physical.isEmpty() &&
            (physical.front() == QLatin1Char(' ') || physical.front() == QLatin1Char('\t'))) {
            if (folded.isEmpty())
                folded = logical.toString();
            folded.append(physical.mid(1));
            continue;
        }
        flush();
        logical = physical;
    }
    flush();
    return parser.takeEntries();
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
    // The size was checked; a file still growing is refused below.
    const QByteArray bytes = file.readAll();
    if (bytes.size() > maximumFileSize)
        return {{}, tr("The address book \"%1\" is larger than 16 MB and was not read.").arg(name)};
    if (file.error() != QFileDevice::NoError)
        return {{},
                tr("The address book \"%1\" could not be read: %2").arg(name, file.errorString())};
    return {parse(QString::fromUtf8(bytes)), {}};
}
