#pragma once

#include "ui/common/AGRowDelegate.h"
#include "ui/common/QNTableTextField.h"

#include <QPointer>

// The cell of a bulk import row ("BulkImportCell"): the file's picture (imageThumbnail, whose
// clicks the table reports), the item name, or the placeholder while it is empty, edited in a
// QNTableTextField (mapTo), and the button that opens the item picker.
class BulkCellView : public AGRowDelegate {
    Q_OBJECT

public:
    static constexpr int rowHeight = 52;
    static constexpr QSize imageSize{80, 40};

    // The editors report the end of their editing to the handler, for as long as owner lives.
    BulkCellView(QObject* owner, QNTableTextField::EditHandler handler, QObject* parent = nullptr);

    // The places in a cell's rectangle.
    static QRect imageRect(const QRect& cell);
    static QRect nameRect(const QRect& cell);
    static QRect pickerButtonRect(const QRect& cell);

    QRect thumbnailRect(const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override;

private:
    QPointer<QObject> m_owner;
    QNTableTextField::EditHandler m_handler;
};
