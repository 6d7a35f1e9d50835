#pragma once

#include "ui/cells/CellPainter.h"
#include "ui/cells/CellText.h"

struct ExpireWarrantyClass;

// The cell of a warranty that ends soon: the item's name and description at the left, the
// issuer and contract and the day the warranty ends at the right.
class DashWarrantyCellView {
public:
    static constexpr int rowHeight = 45;

    CellText nameField;
    CellText descField;
    CellText warrantyInfoField;
    CellText expireTSField;

    static DashWarrantyCellView forWarranty(const ExpireWarrantyClass& warranty);
    // "5 Mar 2025": the medium date style, with the locale's month names.
    static QString expiryText(const QDate& date);
    CellPainter::Layout layout(const QRect& cell) const;
};
