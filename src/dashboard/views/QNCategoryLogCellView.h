#pragma once

#include "EntryCategoryValue.h"
#include "ui/common/AGRowDelegate.h"

#include <QColor>
#include <QPointer>

#include <functional>
#include <optional>

class QNTableTextField;

// The cells of the snapshot editor's item table: each row shows an item's name, its value and
// the line of its units, and a click on the row (see HoverEditTableView) edits the value in
// place in a QNTableTextField, which reports how editing ended. The value's colour tells a
// proposed value from an entered one and an asset from a liability (valueColor()).
//
// isAsset holds for every row; isPrePopulated is the flag of the value being edited: opening
// the field takes the row's own flag, and the screen recolours the open field with
// setPrepulated() once it has judged the typed value. Rows are painted with their own flag.
class QNCategoryLogCellView : public AGRowDelegate {
    Q_OBJECT

public:
    // The row an index shows; none for a row without a record, which shows an empty name and 0.
    using RowAt = std::function<std::optional<EntryCategoryValue>(const QModelIndex& index)>;
    // Where the three fields lie in a cell.
    struct Layout {
        QRect categoryLabel;
        QRect unitsLabel;
        QRect valueLabel;
    };
    static constexpr int rowHeight = 44;

    explicit QNCategoryLogCellView(RowAt rowAt, QObject* parent = nullptr);

    bool isAsset() const { return m_isAsset; }
    bool isPrePopulated() const { return m_isPrePopulated; }
    // Each keeps the other flag as it is and recolours the open value field.
    void setPrepulated(bool prePopulated);
    void setAsAsset(bool asset);

    // Grey for a proposal, else orange for an asset and pink for a liability.
    static QColor valueColor(bool prePopulated, bool asset);
    QColor valueColor() const { return valueColor(m_isPrePopulated, m_isAsset); }

    // The field editing a value; none while no value is edited.
    QNTableTextField* valueLabel() const;

    // A value text wider than the usual field (in the value's font) widens it.
    static Layout layout(const QRect& cell, int valueTextWidth = 0);
    // The value as the cell writes it: money with at most two fraction digits, negative in
    // parentheses.
    static QString valueText(double value);
    // The line under the item's name: how many units the value is the total for.
    static QString unitsText(qint32 units);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    // The whole name of a row whose name is cut short.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override;

private:
    EntryCategoryValue rowFor(const QModelIndex& index) const;
    int valueTextWidth(const QFont& font, const QModelIndex& index) const;
    void recolourValueLabel() const;

    RowAt m_rowAt;
    bool m_isAsset = true;
    // The flag of the value in hand, which opening the field takes from its row.
    mutable bool m_isPrePopulated = true;
    mutable QPointer<QNTableTextField> m_valueLabel;
};
