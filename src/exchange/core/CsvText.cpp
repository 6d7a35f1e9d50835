#include "CsvText.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

constexpr qsizetype kBlockSize = 64 * 1024;

// What Windows-1252 has at 0x80 to 0x9F, where ISO-8859-1 has control characters. The five
// bytes it leaves free stand for those controls, as the WHATWG encoding standard reads them.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isUtf8(QByteArrayView bytes)
{
    // In blocks, so that checking a large file costs no copy of it. Each block ends before the
    // start of a character and is decoded on its own, so that a sequence cut off at the very end
    // counts as an error. The decoder converts only when its result becomes a text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = std::min(at + kBlockSize, bytes.size());
        while (end < bytes.size() && end > at + 1 && (uchar(bytes.at(end)) & 0xC0) == 0x80)
            --end;
        const QString block = decoder.decode(bytes.sliced(at, end - at));
        if (decoder.hasError())
            return false;
        at = end;
    }
    return true;
}

// Every character of Windows-1252 lies below U+10000: one to three bytes of UTF-8.
void appendUtf8(QByteArray& text, char16_t c)
{
    if (c < 0x800) {
        text += char(0xC0 | (c >> 6));
    } else {
        text += char(0xE0 | (c >> 12));
        text += char(0x80 | ((c >> 6) & 0x3F));
    }
    text += char(0x80 | (c & 0x3F));
}

QByteArray fromWindows1252(QByteArrayView bytes)
{
    QByteArray text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const uchar b = uchar(byte);
        if (b < 0x80)
            text += byte;
        else
            appendUtf8(text, b < 0xA0 ? kWindows1252[b - 0x80] : char16_t(b));
    }
    return text;
}

// The encoding a byte-order mark of UTF-16 names, if the bytes begin with one.
std::optional<QStringConverter::Encoding> utf16Of(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

template <class Text, class Unit> qsizetype removeNuls(Text& text, Unit nul)
{
    const qsizetype before = text.size();
    text.removeIf([nul](Unit c) { return c == nul; });
    return before - text.size();
}

} // namespace

QByteArray CsvText::toUtf8(QByteArray bytes, qsizetype* droppedNuls)
{
    qsizetype dropped = 0;
    if (const auto utf16 = utf16Of(bytes)) {
        QStringDecoder decoder(*utf16, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
        bytes = {};
        dropped = removeNuls(text, QChar(u'\0'));
        bytes = text.toUtf8();
    } else {
        dropped = removeNuls(bytes, '\0');
        if (!isUtf8(bytes))
            bytes = fromWindows1252(bytes);
        else if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
    }
    if (droppedNuls)
        *droppedNuls = dropped;
    return bytes;
}
