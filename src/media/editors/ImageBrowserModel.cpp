#include "ImageBrowserModel.h"

#include "media/core/AAPLImageFile.h"

#include <QIcon>
#include <QPixmap>

namespace {

QIcon placeholder()
{
    static const QIcon icon = [] {
        QPixmap clear(AAPLImageFile::previewPixelSize, AAPLImageFile::previewPixelSize);
        clear.fill(Qt::transparent);
        return QIcon(clear);
    }();
    return icon;
}

} // namespace

void ImageBrowserModel::reload(const QList<AAPLImageFile*>& photos)
{
    beginResetModel();
    for (const QPointer<AAPLImageFile>& photo : std::as_const(m_photos))
        if (photo)
            photo->disconnect(this);
    m_photos.clear();
    m_requested.clear();
    for (AAPLImageFile* photo : photos) {
        m_photos.append(photo);
        connect(photo, &AAPLImageFile::previewImageChanged, this, [this, photo] {
            const qsizetype row = m_photos.indexOf(photo);
            if (row >= 0)
                emit dataChanged(index(int(row)), index(int(row)), {Qt::DecorationRole});
        });
    }
    endResetModel();
}

AAPLImageFile* ImageBrowserModel::photoAt(int row) const
{
    return row >= 0 && row < m_photos.size() ? m_photos.at(row).data() : nullptr;
}

int ImageBrowserModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_photos.size());
}

QVariant ImageBrowserModel::data(const QModelIndex& index, int role) const
{
    AAPLImageFile* photo = photoAt(index.row());
    if (!photo)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return photo->displayTitle();
    case Qt::DecorationRole:
        // A photo that does not decode keeps showing nothing.
        if (!m_requested.contains(photo)) {
            m_requested.insert(photo);
            photo->requestPreviewImage();
        }
        // An icon, so that the view draws it at its zoomed size. Until the preview is there (and
        // for a photo without one) a clear icon of that size holds its place, so that a click
        // anywhere on the photo's square chooses it, not only on its title.
        return QVariant(photo->previewImage().isNull()
                            ? placeholder()
                            : QIcon(QPixmap::fromImage(photo->previewImage())));
    default:
        return {};
    }
}
