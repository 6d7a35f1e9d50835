#pragma once

#include <QStyledItemDelegate>

// The base of every list's delegate. The view has already drawn the row's chrome (background,
// hover band, selection, separator); cells add only their content, never a selection, hover or
// focus look of their own, and keep their normal text colours while selected.
//
// Every cell is painted from an option cleared of whatever an earlier cell put there (text,
// icon, check state, background, features) and then filled from this cell's index alone, so a
// row never shows another row's data. Subclasses override paintCell() to draw their fields
// from that option and index, and createEditor() to hand out in-table text fields
// (QNTableTextField, QNNonTabTableTextField); the base commits an editor's text to the model
// when editing ends.
class AGRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const final;

    // Where a cell shows a clickable thumbnail, in the view's viewport coordinates; empty when
    // it shows none. The click-to-edit tables with thumbnails report clicks inside it.
    virtual QRect thumbnailRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Whether a cell shows a button of its own at the position (viewport coordinates). A double
    // click there is the button's: the view does not take it as a double click on the row.
    virtual bool isButtonAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                            const QPoint& position) const;

    // The option with nothing of any cell's data left in it and no selection, hover or focus
    // state.
    static QStyleOptionViewItem clearedOption(const QStyleOptionViewItem& option);

protected:
    // option is cleared and then filled by initStyleOption() for index. The default draws the
    // standard item (text, icon, check box).
    virtual void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const;
};
