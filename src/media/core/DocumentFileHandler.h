#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

// Makes the thumbnail of a file or picture about to be attached, one handler per attach action
// or open document sheet. GUI thread only (see DocumentImages). A file is never read whole.
class DocumentFileHandler {
public:
    // The size thumbnails are made to fit.
    static constexpr QSize thumbNailSize{150, 210};
    // A thumbnail larger than this is refitted into it before it is written.
    static constexpr QSize thumbNailDimension{229, 280};

    // The file's preview at thumbNailSize (DocumentImages), or a null thumbnail when it has
    // none. The owner ID is not used.
    void cacheTheDocument(const QString& path, const QString& itemID = {});
    // The picture fitted and centred on a canvas of thumbNailSize.
    void createThumbnail(const QImage& picture);

    const QImage& thumbnail() const { return m_thumbnail; }
    // The file cached last, or empty.
    QUrl sourceFileURL() const { return m_sourceFileURL; }

    // The thumbnail as it is written: refitted into thumbNailDimension when it is larger.
    static QImage thumbnailToStore(const QImage& thumbnail);

private:
    QUrl m_sourceFileURL;
    QImage m_thumbnail;
};
