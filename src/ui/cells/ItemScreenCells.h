#pragma once

#include "ui/cells/ClaimCellView.h"
#include "ui/cells/EventsCellView.h"
#include "ui/cells/InsuranceCellView.h"
#include "ui/cells/LoanCellView.h"
#include "ui/cells/QNCategoryCellView.h"
#include "ui/cells/QNDocCellView.h"
#include "ui/cells/QNJournalCellView.h"

#include <QCoreApplication>

class QNPAssetLocation;
class QNP_Claim;
class QNP_Event;
class QNP_Insurance;
class QNP_InventoryDocument;
class QNP_Journal;
class QNP_Loan;
class SB_InventoryItem;

// What the cells of items and of their records show, for any screen that lists them: each
// cell made fresh from its record and the store. Fields a record has no value for stay as a
// fresh cell has them.
class ItemScreenCells {
    Q_DECLARE_TR_FUNCTIONS(ItemScreenCells)

public:
    // An item's row but for its value field, which shows what the list chooses: the name (red
    // when archived), the description, the loan and flag marks, the thumbnail's file and the
    // tags.
    static QNCategoryCellView itemCell(const SB_InventoryItem& item);
    // The thumbnail file of the item's picture: its main document's when it names one (and then
    // no other document's), else that of its first document with a thumbnail; empty for none.
    static QString thumbnailPath(const SB_InventoryItem& item);
    // The loan mark: "CornerOrangeTag" with "Item loaned to %@" while the item's first loan not
    // returned names a borrower (an empty tooltip when that contact is gone), else hidden.
    static void fillLoanTag(CellImage& field, const SB_InventoryItem& item);

    // The selected item decides the invoice colour and the main-document star of a document,
    // and the property-insurance form of a policy's name.
    static QNDocCellView docCell(const QNP_InventoryDocument& document,
                                 const SB_InventoryItem* selectedItem);
    // A location's document: the star on the location's main document; never "invoice".
    static QNDocCellView docCell(const QNP_InventoryDocument& document,
                                 const QNPAssetLocation* location);
    static QNJournalCellView journalCell(const QNP_Journal& entry);
    static InsuranceCellView insuranceCell(const QNP_Insurance& policy,
                                           const SB_InventoryItem* selectedItem);
    static ClaimCellView claimCell(const QNP_Claim& claim);
    static EventsCellView eventCell(const QNP_Event& event);
    static LoanCellView loanCell(const QNP_Loan& loan);
    // A loan in the dashboard's list of all loans: the item's name (its description as
    // tooltip), the borrower's name and the item's thumbnail file; the dates and the photo as
    // loanCell() has them.
    static LoanCellView dashboardLoanCell(const QNP_Loan& loan);

    // A contact's photo from its Base64 text; null unless the text is strict Base64 of a
    // picture.
    static QImage contactPhoto(const QString& base64);

private:
    static LoanCellView loanDatesAndPhoto(const QNP_Loan& loan);
    static QNDocCellView docCell(const QNP_InventoryDocument& document,
                                 const std::optional<QString>& primaryID,
                                 const std::optional<QString>& invoiceID);
};
