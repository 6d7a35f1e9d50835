/*
 * Lays out a document row: the icon and its star at the left, the type above the date in a fixed
 * column at the right, and the title in the width between.
 */
#include "QNDocCellView.h"

#include "PreviewImageLoader.h"

namespace {

constexpr int margin = 8;
constexpr int iconSide = 46;
constexpr int starSide = 16;
constexpr int detailWidth = 110;

} // namespace

void QNDocCellView::requestPreviewImage(PreviewImageLoader& loader)
{
    // While the loader has nothing yet the picture stays null, and a fresh request is made at the
    // next call.
    if (!iconField.hasImage())
        iconField.picture = loader.preview(iconFile);
}

CellPainter::Layout QNDocCellView::layout(const QRect& cell) const
{
    using Tone = CellPainter::Tone;
    const QRect icon(cell.left() + margin, cell.top() + 6, iconSide, iconSide);
    // The star straddles the icon's top right corner: in a cell at 0 the icon covers 8 to 53 and
    // the star 44 to 59, starting 2 pixels higher.
    const QRect star(icon.right() + 1 - starSide / 2 - 2, icon.top() - 2, starSide, starSide);
    const int detailLeft = cell.right() - margin - detailWidth;
    const int left = icon.right() + 1 + margin + 2;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    CellPainter::Layout layout{CellPainter::imageAt(icon, iconField),
                               CellPainter::imageAt(star, primaryDocStar)};
    CellPainter::placeTitle(layout,
                            QRect(left, cell.top(), detailLeft - margin - left, cell.height()),
                            nameField, descField);
    layout.append(CellPainter::textAt(QRect(detailLeft, cell.top() + 11, detailWidth, 18),
                                      typeField, {12, QFont::Normal, right, Tone::Secondary}));
    layout.append(CellPainter::textAt(QRect(detailLeft, cell.top() + 30, detailWidth, 16),
                                      dateField, {11, QFont::Normal, right, Tone::Secondary}));
    return layout;
}
