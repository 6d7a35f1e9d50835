/*
 * Holds what is known about one image file, reading the costlier parts only on demand. The
 * constructors take over the facts from readFacts, which needs no object and can therefore run on
 * a scan thread. The pixel size is read at the first question for it and then kept. A preview is
 * read on a shared pool, handed back on the GUI thread and announced by previewImageChanged.
 */
#include "AAPLImageFile.h"

#include "ImageFileReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QThreadPool>

#include <sys/xattr.h>

namespace {

// The freedesktop tag attribute: the tags as one comma-separated text.
QStringList readTags(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const char* attribute = "user.xdg.tags";
    // The first call, without a buffer, only asks for the length. A missing attribute, a file
    // system without such attributes and an empty value all end here as no tags.
    const ssize_t size = ::getxattr(file.constData(), attribute, nullptr, 0);
    if (size <= 0)
        return {};
    QByteArray value(size, Qt::Uninitialized);
    // The value may change between the two calls. If it grew past the buffer the call fails and
    // there are no tags; if it shrank, the unfilled rest is cut off below.
    const ssize_t read = ::getxattr(file.constData(), attribute, value.data(), size_t(size));
    if (read <= 0)
        return {};
    value.truncate(read);
    QStringList tags;
    // Blank parts are dropped and spaces around a tag removed: "red, ,blue" gives red and blue.
    for (const QString& tag : QString::fromUtf8(value).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!tag.trimmed().isEmpty())
            tags.append(tag.trimmed());
    return tags;
}

} // namespace

AAPLImageFile::AAPLImageFile(QObject* parent) : QObject(parent) {}

AAPLImageFile::AAPLImageFile(const QUrl& url, QObject* parent)
    : AAPLImageFile(readFacts(url), parent)
{
}

AAPLImageFile::AAPLImageFile(const FileFacts& facts, QObject* parent)
    : QObject(parent), m_url(facts.url), m_fileType(facts.fileType), m_fileSize(facts.fileSize),
      m_dateLastUpdated(facts.dateLastUpdated), m_tagNames(facts.tagNames)
{
}

AAPLImageFile::FileFacts AAPLImageFile::readFacts(const QUrl& url, const QString& knownType)
{
    // A missing or non-local file returns just these facts: its URL, no type, size 0, no date and
    // no tags.
    FileFacts facts{url, {}, 0, {}, {}};
    const QFileInfo file(url.toLocalFile());
    if (!url.isLocalFile() || !file.exists())
        return facts;
    // Detecting the type can mean opening the file, so a type the caller already knows is used as
    // it is.
    facts.fileType = knownType.isEmpty() ? QMimeDatabase().mimeTypeForFile(file).name() : knownType;
    facts.fileSize = quint64(file.size());
    facts.dateLastUpdated = file.lastModified();
    facts.tagNames = readTags(file.filePath());
    return facts;
}

void AAPLImageFile::setFileType(const QString& fileType)
{
    // Setting the same type again sends no signal.
    if (fileType == m_fileType)
        return;
    m_fileType = fileType;
    emit fileTypeChanged();
}

QString AAPLImageFile::filename() const
{
    return m_url.fileName();
}

QString AAPLImageFile::localizedTypeDescription() const
{
    if (m_fileType.isEmpty())
        return {};
    return QMimeDatabase().mimeTypeForName(m_fileType).comment();
}

QString AAPLImageFile::dimensionsDescription() const
{
    // A file whose size can't be read gives "0 x 0".
    return QStringLiteral("%1 x %2").arg(pixelsWide()).arg(pixelsHigh());
}

int AAPLImageFile::pixelsWide() const
{
    return loadMetadata() ? m_pixelSize.width() : 0;
}

int AAPLImageFile::pixelsHigh() const
{
    return loadMetadata() ? m_pixelSize.height() : 0;
}

bool AAPLImageFile::createImageSource() const
{
    // Only success is remembered. A file that can't be read yet is tried again at the next call.
    if (!m_sourceOpen)
        m_sourceOpen = m_url.isLocalFile() && ImageFileReader::canRead(m_url.toLocalFile());
    return m_sourceOpen;
}

bool AAPLImageFile::loadMetadata() const
{
    if (m_metadataRead)
        return true;
    if (!createImageSource())
        return false;
    m_pixelSize = ImageFileReader::size(m_url.toLocalFile());
    // An invalid size leaves the flag unset, so the next call reads again. Once it is valid, width
    // and height both come from the kept value.
    m_metadataRead = m_pixelSize.isValid();
    return m_metadataRead;
}

void AAPLImageFile::requestPreviewImage()
{
    // With a preview already held, or no local file, nothing is queued and no signal follows.
    if (!m_previewImage.isNull() || !m_url.isLocalFile())
        return;
    // The worker never touches the image file, which may be gone when the preview is made; the
    // pointer is read on the GUI thread only.
    const QPointer<AAPLImageFile> file(this);
    const QString path = m_url.toLocalFile();
    QObject* application = QCoreApplication::instance();
    previewLoadingOperationQueue()->start([file, path, application] {
        const QImage preview =
            ImageFileReader::read(path, QSize(previewPixelSize, previewPixelSize));
        // A file that can't be read ends here without a signal, so a caller must not wait for
        // previewImageChanged as a sign of completion.
        if (preview.isNull())
            return;
        QMetaObject::invokeMethod(
            application,
            [file, preview] {
                if (file)
                    file->setPreviewImage(preview);
            },
            Qt::QueuedConnection);
    });
}

QThreadPool* AAPLImageFile::previewLoadingOperationQueue()
{
    // Owned by the application, so it finishes its work before the application goes.
    static QPointer<QThreadPool> pool;
    // The guarded pointer turns null when the application deletes the pool, so a later application
    // object in the same process gets a new one.
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setObjectName(QStringLiteral("AAPLImageFile Preview Loading Queue"));
    }
    return pool;
}

QString AAPLImageFile::description() const
{
    return QStringLiteral("{ImageFile: %1, tags=(%2)}")
        .arg(m_url.toString(), m_tagNames.join(QStringLiteral(", ")));
}

QString AAPLImageFile::displayTitle() const
{
    if (!DocumentName.isEmpty())
        return DocumentName;
    return filename();
}

void AAPLImageFile::setPreviewImage(const QImage& preview)
{
    // Stored before the signal, so that receivers find the new preview in place.
    m_previewImage = preview;
    emit previewImageChanged();
}
