/*
 * Turns a contact into the texts and picture of its row, then places them: photo and count take
 * fixed widths at the two ends, and the name and notes get the space between.
 */
#include "QNContactCellView.h"

#include "store/records/QNP_Contact.h"
#include "store/records/ShownName.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/cells/RecordCellLayout.h"

namespace {

constexpr int photoSide = 36;
constexpr int countWidth = 60;

} // namespace

QNContactCellView QNContactCellView::forContact(const QNP_Contact& contact)
{
    QNContactCellView cell;
    cell.nameField.text = ShownName::of(contact.name);
    cell.descField.text = contact.notes.value_or(QString());
    cell.descField.toolTip = cell.descField.text;
    QColor border = QColor::fromRgbF(1.0f, 149.0f / 255.0f, 0.0f);
    border.setAlphaF(0.5f);
    cell.photoField =
        CellAvatar{.picture = ItemScreenCells::contactPhoto(contact.photo.value_or(QString())),
                   .placeholder = QStringLiteral("UnknownContact"),
                   .borderColor = border,
                   .borderWidth = 2.0};
    return cell;
}

CellPainter::Layout QNContactCellView::layout(const QRect& cell) const
{
    using namespace RecordCellLayout;
    CellPainter::Layout layout;
    // Centred vertically: in a row 48 high, (48 - 36) / 2 leaves 6 above and below the photo.
    const QRect photo(cell.left() + margin, cell.top() + (cell.height() - photoSide) / 2, photoSide,
                      photoSide);
    // The layout keeps the address of photoField, so the cell must outlive the layout.
    layout.append({.rect = photo, .avatar = &photoField});
    const QRect count = blockBefore(cell, cell.right() - margin, countWidth);
    CellPainter::placeAmount(layout, count, nullptr, countField);
    // QRect::right() is the last column inside the photo, hence the + 1 before the margin.
    const int left = photo.right() + 1 + margin;
    CellPainter::placeTitle(layout,
                            QRect(left, cell.top(), count.left() - margin - left, cell.height()),
                            nameField, descField);
    return layout;
}
