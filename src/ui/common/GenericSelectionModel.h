#pragma once

#include "GenericSelectionRecord.h"

#include <QAbstractListModel>

// The rows the selection popover shows: the records that match its search, in the owner's
// order. Column 0 gives the name (display), the subtitle (SubtitleRole), the image to draw
// (decoration: the record's, else the stand-in; none while images are hidden) and, in
// multiple selection, the check (check state, which setData() changes).
class GenericSelectionModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { SubtitleRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    // showsImages false hides every image; standIn is drawn for records without one.
    void rebuild(const GenericSelectionRecordList& rows, bool multiSelect, bool showsImages,
                 const QImage& standIn);
    std::shared_ptr<GenericSelectionRecord> recordAt(int row) const;
    // Tells the views that a row's check changed.
    void refreshRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    GenericSelectionRecordList m_rows;
    bool m_multiSelect = false;
    bool m_showsImages = true;
    QImage m_standIn;
};
