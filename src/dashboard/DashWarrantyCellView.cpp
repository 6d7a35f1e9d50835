/*
 * Turns a warranty into four texts and lays them out in two blocks, name and description at the
 * left, expiry day above the contract details at the right.
 */
#include "DashWarrantyCellView.h"

#include "dashboard/core/ExpireWarrantyClass.h"
#include "ui/cells/RecordCellLayout.h"

#include <QLocale>

namespace {

constexpr int infoWidth = 220;

} // namespace

DashWarrantyCellView DashWarrantyCellView::forWarranty(const ExpireWarrantyClass& warranty)
{
    DashWarrantyCellView cell;
    cell.nameField.text = warranty.inventoryName;
    cell.descField.text = warranty.inventoryDescription;
    cell.descField.toolTip = warranty.inventoryDescription;
    cell.warrantyInfoField.text = warranty.warrantyInfo;
    cell.warrantyInfoField.toolTip = warranty.warrantyInfo;
    cell.expireTSField.text = expiryText(warranty.expireTS.date());
    return cell;
}

QString DashWarrantyCellView::expiryText(const QDate& date)
{
    // The pattern fixes the order of day, month and year, while the default locale supplies the
    // month name. An invalid date gives an empty text.
    return QLocale().toString(date, QStringLiteral("d MMM yyyy"));
}

CellPainter::Layout DashWarrantyCellView::layout(const QRect& cell) const
{
    using namespace RecordCellLayout;
    const QRect info = blockBefore(cell, cell.right() - margin, infoWidth);
    // The title takes what the info block leaves, with a margin on both sides: for a cell at 0, a
    // margin of 10 and info starting at 300, it is 280 wide and ends at 290.
    const QRect title(cell.left() + margin, cell.top(), info.left() - 2 * margin - cell.left(),
                      cell.height());
    CellPainter::Layout layout;
    CellPainter::placeTitle(layout, title, nameField, descField);
    // A height of 45 gives half 22: the upper text gets 21 pixels, the lower starts at 23 with 22,
    // leaving two free between them.
    const int half = cell.height() / 2;
    const CellPainter::Style right{.alignment = Qt::AlignRight | Qt::AlignBottom};
    const CellPainter::Style below{.pixelSize = 11,
                                   .alignment = Qt::AlignRight | Qt::AlignTop,
                                   .tone = CellPainter::Tone::Secondary};
    layout.append(CellPainter::textAt(QRect(info.left(), cell.top(), info.width(), half - 1),
                                      expireTSField, right));
    layout.append(CellPainter::textAt(
        QRect(info.left(), cell.top() + half + 1, info.width(), cell.height() - half - 1),
        warrantyInfoField, below));
    return layout;
}
