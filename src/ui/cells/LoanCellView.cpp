/*
 * Builds a loan row from its right edge inwards: the photo, the item's picture when shown, the
 * return date, and last the loan date and title in the width that remains. The item's picture
 * comes through a loader and may still be missing when the row is laid out.
 */
#include "LoanCellView.h"

#include "PreviewImageLoader.h"
#include "RecordCellLayout.h"

namespace {

constexpr int photoSide = 36;

} // namespace

CellAvatar LoanCellView::preparedPhoto()
{
    QColor border = QColor::fromRgbF(1.0f, 149.0f / 255.0f, 0.0f);
    border.setAlphaF(0.5f);
    return CellAvatar{
        .placeholder = QStringLiteral("UnknownContact"), .borderColor = border, .borderWidth = 2.0};
}

CellPainter::Layout LoanCellView::layout(const QRect& cell) const
{
    using namespace RecordCellLayout;
    const QRect photo = squareBefore(cell, cell.right() - margin, photoSide);
    const QRect item = squareBefore(cell, photo.left() - margin, photoSide);
    const int beforePhoto = itemImageView.hidden ? photo.left() : item.left();
    // With cell.right() at 599 the photo starts at 555 and the item square at 511; a hidden item
    // gives its space to the title.
    const int returnDate = beforePhoto - 2 * margin - CellPainter::calendarSize.width();
    CellPainter::Layout layout;
    placeDateAndTitle(layout, cell, *this, calendarImageView, returnDate);
    CellPainter::placeDate(layout, QPoint(returnDate, dateOrigin(cell).y()), rcalendarImageView,
                           rmonthField, rdayField, ryearField);
    if (!itemImageView.hidden)
        layout.append(CellPainter::imageAt(item, itemImageView));
    // The entry points at this cell's photoField, so the cell must outlive the layout.
    layout.append({.rect = photo, .avatar = &photoField});
    return layout;
}

void LoanCellView::requestPreviewImage(PreviewImageLoader& loader)
{
    // A null result leaves the picture null, so a later call asks again.
    if (!itemImagePath.isEmpty() && itemImageView.picture.isNull())
        itemImageView.picture = loader.preview(itemImagePath);
}
