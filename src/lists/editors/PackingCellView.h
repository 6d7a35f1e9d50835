#pragma once

#include "ui/cells/CellPainter.h"
#include "ui/cells/CellText.h"

class QNP_PackingList;

// The cell of a packing list ("PackingCell"), painted by a RecordCellDelegate: the list's name
// above its note.
class PackingCellView {
public:
    static constexpr int rowHeight = 58;

    CellText nameField;
    CellText descField;

    // The name, and the note (also its tooltip; empty without one).
    static PackingCellView forList(const QNP_PackingList& list);

    CellPainter::Layout layout(const QRect& cell) const;
};
