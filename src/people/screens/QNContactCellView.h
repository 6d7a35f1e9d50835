#pragma once

#include "ui/cells/CellAvatar.h"
#include "ui/cells/CellPainter.h"
#include "ui/cells/CellText.h"

class QNP_Contact;

// The cell of a contact ("ContactCell"), painted by a RecordCellDelegate: the round photo at
// the left, the name above the notes, and the number of items the contact is heir to at the
// right. The balance and type fields are given nothing.
class QNContactCellView {
public:
    static constexpr int rowHeight = 48;

    CellText nameField;
    CellText descField;
    CellText countField;
    CellText balanceField;
    CellText typeField;
    CellAvatar photoField;

    // The name, the notes (also their tooltip) and the photo, or the placeholder
    // "UnknownContact" for none or one that does not decode; the count is the screen's.
    static QNContactCellView forContact(const QNP_Contact& contact);

    CellPainter::Layout layout(const QRect& cell) const;
};
