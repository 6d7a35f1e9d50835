#pragma once

#include "CellAvatar.h"
#include "CellImage.h"
#include "CellPainter.h"
#include "DatedCellFields.h"

// The cell of a loan: the loan date, name and note, the return date when one is set, and the
// borrower's round photo.
class LoanCellView : public DatedCellFields {
public:
    CellImage calendarImageView{.name = QStringLiteral("QNCalendar3")};
    CellText rmonthField;
    CellText rdayField;
    CellText ryearField;
    CellImage rcalendarImageView{.name = QStringLiteral("QNCalendar3")};
    // Ready as every loan cell starts: the unknown-contact picture in an orange border.
    CellAvatar photoField = preparedPhoto();

    static CellAvatar preparedPhoto();

    CellPainter::Layout layout(const QRect& cell) const;
};
