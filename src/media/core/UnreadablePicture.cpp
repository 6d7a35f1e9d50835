#include "UnreadablePicture.h"

#include "ImageFileReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

struct Messages {
    Q_DECLARE_TR_FUNCTIONS(UnreadablePicture)
};

// A JPEG file is a run of segments, each a marker (0xFF and a code) and most with a length;
// the compressed data of a scan follows its header up to the next marker. A whole picture ends
// with the marker EOI.
constexpr uchar kMarker = 0xFF;
constexpr uchar kStartOfImage = 0xD8;
constexpr uchar kEndOfImage = 0xD9;
constexpr uchar kStartOfScan = 0xDA;

bool standsAlone(uchar code)
{
    return code == 0x01 || (code >= 0xD0 && code <= 0xD7);
}

// Where the compressed data that begins at the offset ends: at the first marker that is no
// stuffed 0xFF 0x00 and no restart marker; the size when none follows.
qsizetype endOfScanData(const QByteArray& bytes, qsizetype at)
{
    for (qsizetype i = bytes.indexOf(char(kMarker), at); i >= 0 && i + 1 < bytes.size();
         i = bytes.indexOf(char(kMarker), i + 1)) {
        const uchar next = uchar(bytes.at(i + 1));
        if (next != 0x00 && next != kMarker && !standsAlone(next))
            return i;
    }
    return bytes.size();
}

bool reachesEndOfImage(const QByteArray& bytes)
{
    qsizetype at = 2;
    while (at + 1 < bytes.size()) {
        if (uchar(bytes.at(at)) != kMarker)
            return false;
        const uchar code = uchar(bytes.at(at + 1));
        at += 2;
        if (code == kMarker) { // fill bytes before a marker
            --at;
            continue;
        }
        if (code == kEndOfImage)
            return true;
        if (standsAlone(code))
            continue;
        if (at + 2 > bytes.size())
            return false;
        at += (uchar(bytes.at(at)) << 8) | uchar(bytes.at(at + 1));
        if (code == kStartOfScan)
            at = endOfScanData(bytes, at);
    }
    return false;
}

} // namespace

bool UnreadablePicture::namesAReadableFormat(const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix == "heic" || suffix == "heif")
        return true;
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

bool UnreadablePicture::isCutOff(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.peek(2) != QByteArray("\xFF\xD8", 2))
        return false;
    const QByteArray bytes = file.readAll();
    return uchar(bytes.at(1)) == kStartOfImage && !reachesEndOfImage(bytes);
}

QString UnreadablePicture::cutOffReason()
{
    return Messages::tr("the picture cannot be read whole; the file is cut off or damaged");
}

bool UnreadablePicture::at(const QString& path)
{
    return namesAReadableFormat(path) && !ImageFileReader::canRead(path);
}

QString UnreadablePicture::reason()
{
    return Messages::tr("its name says it is a picture, but no picture can be read from it");
}
