#pragma once

#include "HoverEditTableView2.h"

// The click-to-edit table of the bulk image import list. It behaves as HoverEditTableView2;
// it is a class of its own because an in-table text field whose editing ends by a click into
// this table reports nothing (QNTableTextField): the table's delegate has already committed
// the text to the model, and the click moves editing to the clicked row.
class HoverEditTableView3 : public HoverEditTableView2 {
    Q_OBJECT

public:
    using HoverEditTableView2::HoverEditTableView2;
};
