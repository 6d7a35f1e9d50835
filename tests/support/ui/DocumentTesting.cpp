/*
 * Makes the inputs for attaching documents: a PNG file on disk and the mime data of a file drag.
 */
#include "DocumentTesting.h"

#include "support/TempInventory.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace DocumentTesting {

QString sourcePicture(const TempInventory& home, const QString& name, const QSize& size)
{
    // The folder is a sibling of the documents folder, so attaching a picture starts from a file
    // the inventory does not hold.
    const QString folder = home.path("../sources");
    QDir().mkpath(folder);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = QDir(folder).absoluteFilePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        image.save(&file, "PNG");
    return path;
}

// The result has no parent; the caller owns it.
QMimeData* filesMime(const QStringList& paths)
{
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime->setUrls(urls);
    return mime;
}

} // namespace DocumentTesting
