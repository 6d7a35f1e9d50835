#include "UnreadablePicture.h"

#include "ImageFileReader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace {

struct Messages {
    Q_DECLARE_TR_FUNCTIONS(UnreadablePicture)
};

bool namesAReadableFormat(const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix == "heic" || suffix == "heif")
        return true;
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

} // namespace

bool UnreadablePicture::at(const QString& path)
{
    return namesAReadableFormat(path) && !ImageFileReader::canRead(path);
}

QString UnreadablePicture::reason()
{
    return Messages::tr("its name says it is a picture, but no picture can be read from it");
}
