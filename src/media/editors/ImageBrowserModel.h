#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QSet>

class AAPLImageFile;

// The photos the document sheet's browser shows: each with its title and its preview, which is
// loaded when first shown (a clear square of the same size until then). The sheet hands it the
// photos of the selected source at each reload.
class ImageBrowserModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void reload(const QList<AAPLImageFile*>& photos);
    AAPLImageFile* photoAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<QPointer<AAPLImageFile>> m_photos;
    // Previews asked for once per reload: one that does not decode is not asked for again.
    mutable QSet<const AAPLImageFile*> m_requested;
};
