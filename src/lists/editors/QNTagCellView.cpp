/*
 * Fills a tag's row from its record and works out where the row's parts go. forTag leaves
 * countField alone, so the count must be set before layout() places it.
 */
#include "QNTagCellView.h"

#include "store/records/QNP_Tags.h"
#include "store/records/ShownName.h"
#include "ui/cells/RecordCellLayout.h"
#include "ui/common/TagImages.h"

namespace {

constexpr int imageSide = 20;
constexpr int countWidth = 60;

} // namespace

QNTagCellView QNTagCellView::forTag(const QNP_Tags& tag)
{
    QNTagCellView cell;
    cell.nameField.text = ShownName::of(tag.name);
    cell.descField.text = tag.desc.value_or(QString());
    cell.descField.toolTip = cell.descField.text;
    cell.tagView.name = imageName(tag.hexColorString);
    return cell;
}

// Shared with the tag selection list, so both lists choose a tag's image by the same rule.
QString QNTagCellView::imageName(const std::optional<QString>& colorName)
{
    return TagImages::name(colorName, QStringLiteral("Tag"), QString());
}

CellPainter::Layout QNTagCellView::layout(const QRect& cell) const
{
    using namespace RecordCellLayout;
    CellPainter::Layout layout;
    // Centred vertically: in a row 44 high the image starts 12 below the top and leaves 12 under
    // it.
    const QRect image(cell.left() + margin, cell.top() + (cell.height() - imageSide) / 2, imageSide,
                      imageSide);
    layout.append(CellPainter::imageAt(image, tagView));
    const QRect count = blockBefore(cell, cell.right() - margin, countWidth);
    CellPainter::placeAmount(layout, count, nullptr, countField);
    // QRect::right() is the last column inside the rectangle, hence the 1 before the margin. The
    // title takes what remains up to one margin before the count, so the count has to be placed
    // first.
    const int left = image.right() + 1 + margin;
    CellPainter::placeTitle(layout,
                            QRect(left, cell.top(), count.left() - margin - left, cell.height()),
                            nameField, descField);
    return layout;
}
