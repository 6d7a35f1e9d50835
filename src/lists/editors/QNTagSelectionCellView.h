#pragma once

#include "ui/common/AGRowDelegate.h"

#include <optional>

// The rows of the tag selection lists ("QNTagSelectionCell"): a check box, the tag's colour
// image and its name. Row r shows the store's tag r; its box is on while that tag's ID is in
// the store's selectedTagIDs. The delegate changes nothing itself: a toggle of a box reaches
// the list's owner as tagCheckBoxToggled() with the row index, and the owner changes
// selectedTagIDs, which the row shows when painted next.
class QNTagSelectionCellView : public AGRowDelegate {
    Q_OBJECT

public:
    static constexpr int rowHeight = 24;

    // What a row shows, as its outlets would hold it.
    struct Row {
        QString tagNameLabel;
        QString tagImage; // empty for a colour outside the eight
        bool tagCheckBox = false;
    };

    using AGRowDelegate::AGRowDelegate;

    // None for a row outside the store's tags.
    static std::optional<Row> rowFor(int row);
    static QRect checkBoxRect(const QRect& cell);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    // The box of row (the index into the store's tags) was clicked; on is its new state.
    void tagCheckBoxToggled(int row, bool on);

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override;
};
