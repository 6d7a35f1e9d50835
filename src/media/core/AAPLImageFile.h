#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

class QThreadPool;

// One file of the album: what the file system says of it (type, size, date, tags), the pixel
// size read from the file when first asked for, a small preview loaded in the background, and
// the album's document fields. GUI thread only; the preview is decoded on the shared preview
// pool and set back on the GUI thread, unless the image file is gone by then.
class AAPLImageFile : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url CONSTANT)
    Q_PROPERTY(QString fileType READ fileType WRITE setFileType NOTIFY fileTypeChanged)
    Q_PROPERTY(
        QString localizedTypeDescription READ localizedTypeDescription NOTIFY fileTypeChanged)
    Q_PROPERTY(quint64 fileSize READ fileSize CONSTANT)
    Q_PROPERTY(QDateTime dateLastUpdated READ dateLastUpdated CONSTANT)
    Q_PROPERTY(QStringList tagNames READ tagNames CONSTANT)
    Q_PROPERTY(QImage previewImage READ previewImage NOTIFY previewImageChanged)

public:
    // The longer side of a preview, in pixels.
    static constexpr int previewPixelSize = 160;

    // An image file without a file, for an album entry without a path.
    explicit AAPLImageFile(QObject* parent = nullptr);
    // The file's type (its MIME name), size, modification date and "user.xdg.tags" attribute,
    // each left empty when it cannot be read.
    explicit AAPLImageFile(const QUrl& url, QObject* parent = nullptr);
    // What a folder scan read of a file on its worker, so that the GUI thread reads nothing.
    struct FileFacts {
        QUrl url;
        QString fileType;
        quint64 fileSize = 0;
        QDateTime dateLastUpdated;
        QStringList tagNames;
    };
    explicit AAPLImageFile(const FileFacts& facts, QObject* parent = nullptr);
    // The facts of a local file, read from the file system (the type unless it is known); the
    // type is left empty when the file is gone.
    static FileFacts readFacts(const QUrl& url, const QString& knownType = {});

    QUrl url() const { return m_url; }
    QString fileType() const { return m_fileType; }
    void setFileType(const QString& fileType);
    quint64 fileSize() const { return m_fileSize; }
    QDateTime dateLastUpdated() const { return m_dateLastUpdated; }
    QStringList tagNames() const { return m_tagNames; }
    QImage previewImage() const { return m_previewImage; }

    QString filename() const;
    // The document's name: the file itself is named after the document's ID.
    QString filenameWithoutExtension() const { return DocumentName; }
    // The type's description ("JPEG image"); null without a type.
    QString localizedTypeDescription() const;
    // "4000 x 3000"; "0 x 0" for a file that is no readable picture.
    QString dimensionsDescription() const;
    int pixelsWide() const;
    int pixelsHigh() const;

    // Whether the file is a picture that can be read; checked until it is one.
    bool createImageSource() const;
    // Whether the pixel size is known; read once.
    bool loadMetadata() const;
    // Starts decoding the preview unless there is one. Every call without a preview starts
    // another; whichever finishes last sets it.
    void requestPreviewImage();
    static QThreadPool* previewLoadingOperationQueue();

    QString description() const;

    // The document's name, else the file's name, else empty.
    QString displayTitle() const;

    // The album's document fields.
    QString DocumentName;
    QString InventoryName;
    QString InventoryID;
    QString DocumentID;
    QString Path;
    QStringList Tags;

signals:
    void fileTypeChanged();
    void previewImageChanged();

private:
    void setPreviewImage(const QImage& preview);

    QUrl m_url;
    QString m_fileType;
    quint64 m_fileSize = 0;
    QDateTime m_dateLastUpdated;
    QStringList m_tagNames;
    QImage m_previewImage;
    // Read from the file on first need.
    mutable bool m_sourceOpen = false;
    mutable bool m_metadataRead = false;
    mutable QSize m_pixelSize;
};
