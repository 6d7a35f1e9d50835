#pragma once

#include "CellAvatar.h"
#include "CellImage.h"
#include "CellPainter.h"
#include "DatedCellFields.h"

#include <QString>

class PreviewImageLoader;

// The cell of a loan: the loan date, name and note, the return date when one is set, and the
// borrower's round photo. The dashboard's loans also show the loaned item's picture: its
// thumbnail file in itemImagePath, shown once requestPreviewImage() has its preview, which
// RecordCellDelegate asks for at every paint.
class LoanCellView : public DatedCellFields {
public:
    CellImage calendarImageView{.name = QStringLiteral("QNCalendar3")};
    CellText rmonthField;
    CellText rdayField;
    CellText ryearField;
    CellImage rcalendarImageView{.name = QStringLiteral("QNCalendar3")};
    // Ready as every loan cell starts: the unknown-contact picture in an orange border.
    CellAvatar photoField = preparedPhoto();
    // Hidden unless the list shows the item: the item screen's loans are all of one item.
    CellImage itemImageView{.hidden = true};
    QString itemImagePath;

    static CellAvatar preparedPhoto();

    // Shows the preview of itemImagePath when the loader has it (otherwise it makes it and
    // tells its owner, who paints the cell again).
    void requestPreviewImage(PreviewImageLoader& loader);

    CellPainter::Layout layout(const QRect& cell) const;
};
