#pragma once

#include <QImage>
#include <QUrl>
#include <QVariant>

#include <memory>
#include <optional>

class QThreadPool;

// What the preview window shows of an attached document: the local file, the address it came
// from (the window's title), and a 48 × 48 icon for the window's opening: first the file type's
// icon, then the file's own thumbnail once it is made. It can be written to a property map and
// rebuilt from one. Used on the GUI thread; only the thumbnail is made elsewhere.
class SBPreviewItem : public std::enable_shared_from_this<SBPreviewItem> {
public:
    static constexpr QSize iconSize{48, 48};

    static std::shared_ptr<SBPreviewItem> initWithOriginalURL(const QUrl& originalURL,
                                                              const QUrl& fileURL);
    // None unless the list is a map with "downloadURL" a text that makes an address and
    // "bookmark" data that still finds its file.
    static std::shared_ptr<SBPreviewItem> initWithSavedPropertyList(const QVariant& list);

    // None when no bookmark can be made of the file (it is not there).
    std::optional<QVariantMap> propertyListForSaving() const;

    // The type's icon at once; the first call also starts the thumbnail, which replaces it on
    // the GUI thread when one can be made.
    QImage iconImage();
    void setIconImage(const QImage& image);

    QUrl originalURL() const { return m_originalURL; }
    QUrl resolvedFileURL() const { return m_resolvedFileURL; }
    QString displayName() const;
    QUrl previewItemURL() const { return m_resolvedFileURL; }
    QString previewItemTitle() const;
    QString description() const;

    // The queue every item's thumbnail is made on: at most two at a time.
    static QThreadPool& thumbnailQueue();
    // How many thumbnails were asked for in this process.
    static int thumbnailRequests();

private:
    SBPreviewItem(const QUrl& originalURL, const QUrl& fileURL);
    void requestThumbnail();

    const QUrl m_originalURL;
    const QUrl m_resolvedFileURL;
    QImage m_iconImage;
};
