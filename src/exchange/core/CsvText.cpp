#include "CsvText.h"

#include <QStringDecoder>
#include <QTextCodec>

#include <algorithm>

namespace {

constexpr qsizetype kBlockSize = 64 * 1024;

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

} // namespace

QByteArray CsvText::toUtf8(QByteArray bytes)
{
    if (isUtf8(bytes)) {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        return bytes;
    }
    // Part of Qt's compatibility module: Qt 6.4's own converters know no Mac OS Roman.
    QTextCodec* macRoman = QTextCodec::codecForName("macintosh");
    return macRoman ? macRoman->toUnicode(bytes).toUtf8() : bytes;
}
