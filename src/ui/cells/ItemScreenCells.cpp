/*
 * Turns stored records into filled cells for the screens that list them. Each cell function starts
 * from a fresh cell, copies or formats the record's own fields into it, and asks the shared store
 * for what lives in another record, such as a borrower, a location or a photo. The document
 * overloads end in one that compares IDs, both loan cells start from one helper, and item rows and
 * dashboard loans find their thumbnail through the same search. That search keeps a static index
 * of documents without a lock, so calls must not overlap between threads.
 */
#include "ItemScreenCells.h"

#include "platform/Clock.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/cells/CellFormats.h"
#include "ui/common/TagTokenField.h"
#include "util/QNCurrencyFormatter.h"

#include <QByteArray>
#include <QHash>

namespace {

using Text = std::optional<QString>;

QString text(const Text& value)
{
    return value.value_or(QString());
}

// Two IDs name the same record only when both are there.
bool sameID(const Text& one, const Text& other)
{
    return one && other && *one == *other;
}

using Documents = QList<std::shared_ptr<QNP_InventoryDocument>>;

// The item documents of each item ID, in store order, as one state of the documents list holds
// them: every drawn row would otherwise scan the whole list. The kept copy shares the list's
// elements, so any insert, delete or reorder detaches the list from it and the next lookup
// indexes anew. A document's own fields are read at each lookup.
const QList<const QNP_InventoryDocument*>& documentsOf(const Documents& list, const QString& itemID)
{
    static Documents indexed;
    static QHash<QString, QList<const QNP_InventoryDocument*>> byItem;
    // QList copies share their data until one is changed, so the same address and size mean the
    // same elements. Holding the copy also keeps the address from being reused and the documents
    // behind the raw pointers in byItem alive. The returned reference is good until a lookup with
    // a changed list rebuilds the index.
    if (indexed.constData() != list.constData() || indexed.size() != list.size()) {
        indexed = list;
        byItem.clear();
        for (const auto& document : std::as_const(indexed))
            if (document && document->itemID)
                byItem[*document->itemID].append(document.get());
    }
    // Static, so that the reference returned for an item without documents stays valid.
    static const QList<const QNP_InventoryDocument*> none;
    const auto found = byItem.constFind(itemID);
    return found == byItem.cend() ? none : found.value();
}

// An absent value leaves the field as it was, while a present but empty one overwrites it.
void setIfPresent(CellText& field, const Text& value)
{
    if (value)
        field.text = *value;
}

// The record tabs show a description, with itself as tooltip, only when there is one.
void describe(CellText& field, const Text& description)
{
    if (!description)
        return;
    field.text = *description;
    field.toolTip = *description;
}

// Sets the picture and its opacity but leaves the hidden flag alone; a caller whose field may be
// hidden has to clear that itself.
void showImage(CellImage& field, const QString& name, qreal alpha = 1.0)
{
    field.name = name;
    field.alpha = alpha;
}

// A stored type outside the known codes, however large or odd, is none of them.
int typeCode(const std::optional<double>& type)
{
    // The range is tested before the cast because converting a double that int cannot hold is
    // undefined. NaN fails the comparisons and gives -1, as do -0.5 and 3, while 1.9 is cut to 1.
    return type && *type >= 0 && *type < 3 ? int(*type) : -1;
}

QString amountText(const std::optional<double>& amount)
{
    return amount ? CellFormats::moneyText(amount) : QString();
}

// To the cent, for the sums claimed and paid.
QString exactAmountText(const std::optional<double>& amount)
{
    return amount ? QNCurrencyFormatter::exactCurrencyString(*amount) : QString();
}

} // namespace

// With an open loan this sets the picture but does not clear a hidden flag set earlier, so pass a
// field that is still shown.
void ItemScreenCells::fillLoanTag(CellImage& field, const SB_InventoryItem& item)
{
    const QNData* store = QNData::shared();
    const auto loan = store->openLoanOf(item.ID);
    if (!loan) {
        field.hidden = true;
        return;
    }
    showImage(field, QStringLiteral("CornerOrangeTag"));
    if (const Text borrower = store->borrowerName(*loan))
        field.toolTip = tr("Item loaned to %1").arg(*borrower);
}

QNCategoryCellView ItemScreenCells::itemCell(const SB_InventoryItem& item)
{
    QNCategoryCellView cell;
    cell.nameField.text = ShownName::of(item.Name);
    if (item.archived)
        cell.nameField.color = CellPainter::systemRed();
    cell.descField.text = text(item.desc);
    cell.descField.toolTip = cell.descField.text;
    fillLoanTag(cell.loanTagView, item);
    if (item.flagged)
        showImage(cell.flagView, QStringLiteral("ItemFlag2"));
    else
        cell.flagView.hidden = true;
    const QString thumbnail = thumbnailPath(item);
    if (!thumbnail.isEmpty())
        cell.url = QUrl::fromLocalFile(thumbnail);
    cell.tokenField.categoryTags = TagTokenField::tagsForIDs(item.tags);
    // Adds one name for each tag, in the order of categoryTags.
    for (const auto& tag : std::as_const(cell.tokenField.categoryTags))
        cell.tokenField.objectValue << ShownName::of(tag->name);
    return cell;
}

QString ItemScreenCells::thumbnailPath(const SB_InventoryItem& item)
{
    const QNData* store = QNData::shared();
    // An ID that is present but empty counts as naming a document, so the search below runs only
    // for items with no main document ID at all.
    if (item.PrimaryDocumentID) {
        const auto document = store->getDocumentfromID(item.PrimaryDocumentID);
        return document ? text(document->thumbnail) : QString();
    }
    const auto model = store->appData();
    if (!model || !model->documents || !item.ID)
        return {};
    // The index is keyed by the item ID each document had when it was built. Comparing the ID
    // again skips a document that has moved to another item since, and an empty thumbnail passes
    // the turn to the next document.
    for (const QNP_InventoryDocument* document : documentsOf(*model->documents, *item.ID))
        if (sameID(document->itemID, item.ID) && !text(document->thumbnail).isEmpty())
            return *document->thumbnail;
    return {};
}

QNDocCellView ItemScreenCells::docCell(const QNP_InventoryDocument& document,
                                       const SB_InventoryItem* selectedItem)
{
    // With both IDs absent sameID() matches nothing, so the document gets neither the star nor the
    // invoice label.
    if (!selectedItem)
        return docCell(document, std::nullopt, std::nullopt);
    return docCell(document, selectedItem->PrimaryDocumentID, selectedItem->InvoiceDocumentID);
}

QNDocCellView ItemScreenCells::docCell(const QNP_InventoryDocument& document,
                                       const QNPAssetLocation* location)
{
    return docCell(document, location ? location->PrimaryDocumentID : std::nullopt, std::nullopt);
}

QNDocCellView ItemScreenCells::docCell(const QNP_InventoryDocument& document,
                                       const std::optional<QString>& primaryID,
                                       const std::optional<QString>& invoiceID)
{
    QNDocCellView cell;
    cell.nameField.text = text(document.name);
    cell.descField.text = text(document.desc);
    cell.descField.toolTip = cell.descField.text;
    // A missing or unknown type gives -1 and leaves the type text as the fresh cell has it.
    switch (typeCode(document.type)) {
    case 0:
        cell.typeField.text = tr("photo");
        break;
    case 1:
        cell.typeField.text = tr("document");
        break;
    case 2:
        cell.typeField.text = tr("receipt");
        break;
    default:
        break;
    }
    // Has to follow the switch, since being the invoice overrides the stored type: a document of
    // type 2 whose ID is invoiceID reads "invoice" in green, not "receipt".
    if (sameID(invoiceID, document.ID)) {
        cell.typeField.text = tr("invoice");
        cell.typeField.color = CellPainter::systemGreen();
    }
    cell.primaryDocStar.hidden = !sameID(primaryID, document.ID);
    cell.dateField.text = CellFormats::shortDate(document.dateAdded);
    cell.iconFile = text(document.thumbnail);
    return cell;
}

QNJournalCellView ItemScreenCells::journalCell(const QNP_Journal& entry)
{
    QNJournalCellView cell;
    setIfPresent(cell.nameField, entry.name);
    describe(cell.descField, entry.desc);
    CellFormats::splitDate(entry.date, cell.monthField, cell.dayField, cell.yearField);
    // A missing amount is shown as a formatted zero here, whereas claimCell() leaves a missing sum
    // empty.
    cell.amountField.text = QNCurrencyFormatter::exactCurrencyString(entry.amount.value_or(0));
    return cell;
}

InsuranceCellView ItemScreenCells::insuranceCell(const QNP_Insurance& policy,
                                                 const SB_InventoryItem* selectedItem)
{
    InsuranceCellView cell;
    // The number is shown only together with a company; a policy without one keeps the fresh name
    // field even when it has a number.
    if (policy.company) {
        cell.nameField.text = *policy.company;
        if (policy.policyNo) {
            const QString& number = *policy.policyNo;
            // The leading star marks the policy that the selected item names as its property
            // insurance. The policy's itemID is then looked up as a location: number 12 of company
            // C at Home reads "*C: 12 (Home)", or "*C: 12" when no location is found.
            if (selectedItem && sameID(selectedItem->propertyInsurance, policy.ID)) {
                const auto location = QNData::shared()->getLocationFromID(policy.itemID);
                cell.nameField.text =
                    location ? QStringLiteral("*%1: %2 (%3)")
                                   .arg(*policy.company, number, ShownName::of(location->name))
                             : QStringLiteral("*%1: %2").arg(*policy.company, number);
            } else {
                cell.nameField.text = QStringLiteral("%1: %2").arg(*policy.company, number);
            }
        }
    }
    describe(cell.descField, policy.desc);
    CellFormats::splitDate(policy.dateFrom, cell.monthField, cell.dayField, cell.yearField);
    CellFormats::splitDate(policy.dateTo, cell.monthFieldTO, cell.dayFieldTO, cell.yearFieldTO);
    // Without an end date both pictures stay as the fresh cell has them, which are the same two an
    // unexpired policy gets.
    if (policy.dateTo) {
        // The comparison is strict, so a policy still counts as current at the exact moment of
        // dateTo. Once expired, the start and end pictures both change.
        const bool expired = Clock::now() > *policy.dateTo;
        showImage(cell.calendarView,
                  expired ? QStringLiteral("QNCalendar3_OFF") : QStringLiteral("QNCalendar4"));
        showImage(cell.calendarViewTO,
                  expired ? QStringLiteral("QNCalendar3_OFF") : QStringLiteral("QNCalendar3"));
    }
    cell.insuredAmount.text = amountText(policy.policyLimit);
    return cell;
}

ClaimCellView ItemScreenCells::claimCell(const QNP_Claim& claim)
{
    ClaimCellView cell;
    // The title decides whether the name is filled: a policy number without a title is not shown.
    if (claim.title)
        cell.nameField.text = claim.policyNo
                                  ? QStringLiteral("%1: %2").arg(*claim.title, *claim.policyNo)
                                  : *claim.title;
    describe(cell.descField, claim.desc);
    CellFormats::splitDate(claim.date, cell.monthField, cell.dayField, cell.yearField);
    cell.amountSubmitted.text = exactAmountText(claim.claimAmount);
    cell.amountPaid.text = exactAmountText(claim.paidAmount);
    return cell;
}

EventsCellView ItemScreenCells::eventCell(const QNP_Event& event)
{
    EventsCellView cell;
    setIfPresent(cell.nameField, event.name);
    describe(cell.descField, event.desc);
    // An undated event ends here with name and description only; its marks get no picture and the
    // acknowledge button stays hidden.
    if (!event.date)
        return cell;
    CellFormats::splitDate(event.date, cell.monthField, cell.dayField, cell.yearField);
    // A mark that is off is drawn faintly, at 0.2 opacity, rather than hidden.
    if (event.repeats)
        showImage(cell.repeatView, QStringLiteral("Cycle_ON"));
    else
        showImage(cell.repeatView, QStringLiteral("Cycle_OFF"), 0.2);
    if (event.createNotification)
        showImage(cell.alarmView, QStringLiteral("Alarm_ON"));
    else
        showImage(cell.alarmView, QStringLiteral("Alarm_OFF"), 0.2);
    showImage(cell.ackButton,
              event.acked ? QStringLiteral("Check_ON") : QStringLiteral("Check_OFF"));
    // A fresh cell has this button hidden and showImage() does not change that.
    cell.ackButton.hidden = false;
    showImage(cell.calendarView,
              event.acked ? QStringLiteral("QNCalendar3_OFF") : QStringLiteral("QNCalendar3"));
    return cell;
}

LoanCellView ItemScreenCells::loanCell(const QNP_Loan& loan)
{
    LoanCellView cell = loanDatesAndPhoto(loan);
    setIfPresent(cell.nameField, loan.name);
    describe(cell.descField, loan.note);
    return cell;
}

LoanCellView ItemScreenCells::dashboardLoanCell(const QNP_Loan& loan)
{
    LoanCellView cell = loanDatesAndPhoto(loan);
    // The loan's name goes into the description field here, because the name field is kept for the
    // item.
    setIfPresent(cell.descField, loan.name);
    cell.itemImageView.hidden = false;
    // A loan whose item is gone shows its borrower and dates only.
    if (const auto item = QNData::shared()->getInventoryFromID(loan.itemID)) {
        cell.nameField.text = ShownName::of(item->Name);
        cell.nameField.toolTip = text(item->desc);
        cell.itemImagePath = thumbnailPath(*item);
    }
    return cell;
}

LoanCellView ItemScreenCells::loanDatesAndPhoto(const QNP_Loan& loan)
{
    LoanCellView cell;
    CellFormats::splitDate(loan.loanDate, cell.monthField, cell.dayField, cell.yearField);
    if (loan.loanDate)
        showImage(cell.calendarImageView, loan.returned ? QStringLiteral("QNCalendar3_OFF")
                                                        : QStringLiteral("QNCalendar3"));
    // A return date counts only while returnDateSet holds as well; otherwise its three texts and
    // its picture are all hidden, even if a date is stored.
    const bool returnShown = loan.returnDate && loan.returnDateSet;
    for (CellText* field : {&cell.rmonthField, &cell.rdayField, &cell.ryearField})
        field->hidden = !returnShown;
    cell.rcalendarImageView.hidden = !returnShown;
    if (returnShown)
        CellFormats::splitDate(loan.returnDate, cell.rmonthField, cell.rdayField, cell.ryearField);
    // The photo stays as in a fresh cell when the loan names no contact or the contact is not
    // found.
    if (loan.loanedToID)
        if (const auto contact = QNData::shared()->getHeirFromID(loan.loanedToID))
            cell.photoField.picture = contactPhoto(text(contact->photo));
    return cell;
}

QImage ItemScreenCells::contactPhoto(const QString& base64)
{
    if (base64.isEmpty())
        return {};
    // Strict decoding gives up at the first character outside the Base64 alphabet, line breaks
    // included, where the default would skip it and decode the rest.
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    // The picture format is detected from the bytes; data that is no readable picture gives a null
    // image.
    return QImage::fromData(*decoded);
}
