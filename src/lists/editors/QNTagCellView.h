#pragma once

#include "ui/cells/CellImage.h"
#include "ui/cells/CellPainter.h"
#include "ui/cells/CellText.h"

class QNP_Tags;

// The cell of a tag ("TagCell"), painted by a RecordCellDelegate: the colour image at the left,
// the name above the description, and the number of the tag's items at the right.
class QNTagCellView {
public:
    static constexpr int rowHeight = 44;

    CellText nameField;
    CellText countField;
    CellText descField;
    CellImage tagView;

    // The name, the description (also its tooltip) and the colour image of a tag; the count is
    // the screen's.
    static QNTagCellView forTag(const QNP_Tags& tag);
    // "blueTag" .. "yellowTag" for the eight colour names, empty for any other.
    static QString imageName(const std::optional<QString>& colorName);

    CellPainter::Layout layout(const QRect& cell) const;
};
