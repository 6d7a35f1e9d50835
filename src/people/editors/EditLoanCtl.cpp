/*
 * Fills a loan form from a record or from defaults, lets the user pick a borrower from a popover
 * list, and writes the form back into the loan. The chosen borrower is held twice, as the name
 * button's text and as m_borrowerID; a pick and the Remove button change both together. The
 * popover reports back through two broadcast notifications, which the form matches against its own
 * picker before acting. For a new loan, insertRecord has to put a record into m_objectRecord
 * before writeFields runs, since writeFields dereferences it without a test.
 */
#include "EditLoanCtl.h"

#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "store/RecordMetaTypes.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/common/AGAvatarImageView.h"
#include "ui/common/NamedImages.h"
#include "ui/common/UnsavedChange.h"
#include "util/NameOrder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int photoSide = 64;

// An unset field reads as an empty string, so it shows as blank and fails the same isEmpty() tests
// as an empty one.
QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

} // namespace

// The return date is copied from the loan date, so both start at the same moment. This relies on
// m_loanTSB being declared before m_returnTSB in the class, because members are initialised in
// declaration order.
EditLoanCtl::EditLoanCtl(QWidget* parent)
    : RecordEditor(parent), m_loanTSB(Clock::now()), m_returnTSB(m_loanTSB)
{
    buildForm();
    auto* center = NotificationCenter::defaultCenter();
    center->observe(NotificationNames::GenericSelectSelected, this,
                    [this](const auto& n) { genericSelect_Selected(n); });
    center->observe(NotificationNames::GenericSelectClosed, this,
                    [this](const auto& n) { genericSelect_Closed(n); });
}

void EditLoanCtl::buildForm()
{
    m_photoCtl = new AGAvatarImageView;
    m_photoCtl->setObjectName(QStringLiteral("photoCtl"));
    m_photoCtl->setFixedSize(photoSide, photoSide);
    m_photoCtl->setAllowDrag(false);
    m_photoCtl->setAllowDrop(false);
    m_photoCtl->setToolTip(tr("Select the borrower"));
    connect(m_photoCtl, &AGAvatarImageView::clicked, this, [this] { imageClick(); });
    showPlaceholder();

    m_nameButton = new QPushButton;
    m_nameButton->setObjectName(QStringLiteral("nameButton"));
    m_nameButton->setMinimumWidth(180);
    m_nameButton->setToolTip(tr("Select the borrower"));
    connect(m_nameButton, &QPushButton::clicked, this, [this] { imageClick(); });
    m_deleteImageButton = new QPushButton(tr("Remove"));
    m_deleteImageButton->setObjectName(QStringLiteral("deleteImageButton"));
    connect(m_deleteImageButton, &QPushButton::clicked, this, [this] { deleteImageClick(); });

    m_categoryDescCtl = descriptionField(QStringLiteral("categoryDescCtl"));
    // The field is handed the address of m_loanTSB, and writeFields saves that member rather than
    // the widget's date. The same holds for m_returnTSB below.
    m_dateCtl = makeDateField(&m_loanTSB);
    m_dateCtl->setObjectName(QStringLiteral("dateCtl"));
    m_returnByCheck = new QCheckBox(tr("Return by:"));
    m_returnByCheck->setObjectName(QStringLiteral("returnByCheck"));
    m_returnByDateCtl = makeDateField(&m_returnTSB);
    m_returnByDateCtl->setObjectName(QStringLiteral("returnByDateCtl"));
    connect(m_returnByCheck, &QCheckBox::toggled, this, [this] { returnByCheckChanged(); });
    // A new check box is unchecked and has emitted no toggled signal, so the date field is
    // disabled by hand here.
    returnByCheckChanged();
    m_itemReturnedCtl = new QCheckBox(tr("Item returned"));
    m_itemReturnedCtl->setObjectName(QStringLiteral("itemReturnedCtl"));

    auto* borrowerText = new QVBoxLayout;
    borrowerText->addWidget(m_nameButton);
    borrowerText->addWidget(m_deleteImageButton, 0, Qt::AlignLeft);
    auto* borrower = new QHBoxLayout;
    borrower->setContentsMargins(0, 0, 0, 0);
    borrower->addWidget(m_photoCtl);
    borrower->addLayout(borrowerText, 1);
    auto* form = new QWidget;
    auto* rows = new QFormLayout(form);
    rows->addRow(tr("Borrower:"), borrower);
    rows->addRow(tr("Note:"), m_categoryDescCtl);
    rows->addRow(tr("Loan date:"), m_dateCtl);
    rows->addRow(m_returnByCheck, m_returnByDateCtl);
    rows->addRow(QString(), m_itemReturnedCtl);
    layOut(form);
}

void EditLoanCtl::setObjectRecord(std::shared_ptr<QNP_Loan> loan)
{
    m_objectRecord = std::move(loan);
}

void EditLoanCtl::setValues()
{
    if (!m_objectRecord) {
        titleLabel()->setText(tr("Add a new loan record"));
        m_nameButton->setText(QString());
        m_categoryDescCtl->clear();
        showDate(m_dateCtl, m_loanTSB);
        showDate(m_returnByDateCtl, m_returnTSB);
        return;
    }
    const QNP_Loan& loan = *m_objectRecord;
    titleLabel()->setText(tr("Edit item's loan record"));
    m_nameButton->setText(text(loan.name));
    m_categoryDescCtl->setPlainText(text(loan.note));
    // A loan stored without a date shows the present moment, and a save then writes that moment
    // into it.
    m_loanTSB = loan.loanDate.value_or(Clock::now());
    showDate(m_dateCtl, m_loanTSB);
    m_returnByCheck->setChecked(loan.returnDateSet);
    // setChecked emits toggled only when the state changes; the direct call sets the date field's
    // enabled state in either case.
    returnByCheckChanged();
    // The return date is loaded even when returnDateSet is false, so ticking the box brings the
    // stored date back into use.
    m_returnTSB = loan.returnDate.value_or(Clock::now());
    showDate(m_returnByDateCtl, m_returnTSB);
    m_itemReturnedCtl->setChecked(loan.returned);
    m_borrowerID = loan.loanedToID;
    if (!m_borrowerID)
        return;
    // A contact that is gone keeps the stored name and ID; only the photo falls back.
    const auto contact = QNData::shared()->getHeirFromID(m_borrowerID);
    if (!contact || text(contact->photo).isEmpty()) {
        showPlaceholder();
        return;
    }
    // A null image leaves the control as it is, which on a form just built means the placeholder
    // laid by buildForm.
    const QImage picture = ItemScreenCells::contactPhoto(*contact->photo);
    if (!picture.isNull())
        showPhoto(picture);
}

void EditLoanCtl::showPlaceholder()
{
    m_photoCtl->setAVImage(NamedImages::image(QStringLiteral("UnknownContact"), m_photoCtl->size()),
                           true);
    // The null image draws nothing; the call is made for the border, so that photo and placeholder
    // are framed alike.
    showPhoto(QImage());
}

void EditLoanCtl::showPhoto(const QImage& picture)
{
    // A null picture here only sets the border again, over the placeholder just laid.
    if (!picture.isNull())
        m_photoCtl->setAVImage(picture, false);
    QColor border = QColor::fromRgbF(1.0f, 149.0f / 255.0f, 0.0f);
    // The border is the orange 255, 149, 0 at half opacity.
    border.setAlphaF(0.5f);
    m_photoCtl->setBorderColor(border);
    m_photoCtl->setBorderWidth(2);
}

void EditLoanCtl::imageClick()
{
    // A click on the name button also comes through here, so the list opens beside the photo in
    // both cases.
    selectBorrower(m_photoCtl);
}

// Const for the form, but not for the store: the sort below reorders the model's own contact list.
// Without a model or contacts the list is empty.
GenericSelectionRecordList EditLoanCtl::contactList() const
{
    GenericSelectionRecordList records;
    const auto model = QNData::shared()->appData();
    if (!model || !model->contacts)
        return records;
    // The store keeps the new order: the next save writes the contacts by name.
    NameOrder::sort(*model->contacts, true, [](const std::shared_ptr<QNP_Contact>& contact) {
        return text(contact->name);
    });
    for (const auto& contact : std::as_const(*model->contacts))
        records.append(GenericSelectionRecord::make(
            text(contact->ID), text(contact->name), text(contact->email),
            ItemScreenCells::contactPhoto(text(contact->photo))));
    return records;
}

void EditLoanCtl::selectBorrower(QWidget* sender)
{
    // A second click while the list is open closes it instead of opening another.
    if (m_selectContactPopover && m_selectContactPopover->isShown()) {
        closeContactList();
        return;
    }
    // Here the list is not shown, so this just drops pointers that may still refer to a popover
    // waiting to be deleted.
    closeContactList();
    const GenericSelectionRecordList records = contactList();
    auto* picker = new GenericSelectionVC;
    auto* popover = new Popover(this);
    popover->setContentWidget(picker);
    popover->setCanBecomeKey(true);
    popover->setBehavior(Popover::ApplicationDefined);
    // The records are captured by value, so the list shows the contacts as they were at the click.
    // The connection must be made before showRelativeTo, whose showing triggers it.
    connect(popover, &Popover::popoverWillShow, picker, [picker, records] {
        picker->setSelectionRecords(records);
        picker->setUnknownImageName(QStringLiteral("UnknownContact"));
        picker->setMultiSelect(false);
        picker->setViewTitle(tr("Select the borrower"));
        picker->reloadData();
    });
    // The popover deletes itself once closed; deleteLater lets the handlers of the closing finish
    // first.
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_selectContactPopover = popover;
    m_selectContactController = picker;
    popover->showRelativeTo({}, sender ? sender : m_photoCtl, Qt::RightEdge);
}

void EditLoanCtl::genericSelect_Selected(const NotificationCenter::Notification& notification)
{
    // The notification reaches every open loan form, so a pick from another form's list is
    // ignored. The null test keeps a form with no open list from answering at all.
    if (!m_selectContactController ||
        GenericSelectionVC::controllerOf(notification) != m_selectContactController)
        return;
    const auto records = GenericSelectionVC::recordsOf(notification);
    // An empty selection keeps the present borrower and still closes the list.
    if (records && !records->isEmpty()) {
        const GenericSelectionRecord& chosen = *records->first();
        m_nameButton->setText(chosen.name);
        // A contact without a photo shows the empty picture, not the unknown contact.
        m_photoCtl->setAVImage(chosen.image, chosen.image.isNull());
        m_borrowerID = chosen.ID;
    }
    closeContactList();
}

void EditLoanCtl::genericSelect_Closed(const NotificationCenter::Notification& notification)
{
    if (m_selectContactController &&
        GenericSelectionVC::controllerOf(notification) == m_selectContactController)
        closeContactList();
}

void EditLoanCtl::closeContactList()
{
    // A popover not shown any more is already on its way out and drops itself.
    if (m_selectContactPopover && m_selectContactPopover->isShown())
        m_selectContactPopover->close();
    // Both pointers are dropped at once although the popover is deleted later, so a notification
    // still to come from the old picker no longer matches.
    m_selectContactPopover = nullptr;
    m_selectContactController = nullptr;
}

void EditLoanCtl::deleteImageClick()
{
    showPlaceholder();
    m_borrowerID.reset();
    m_nameButton->setText(QString());
}

void EditLoanCtl::returnByCheckChanged()
{
    m_returnByDateCtl->setEnabled(m_returnByCheck->isChecked());
}

QStringList EditLoanCtl::requiredTexts() const
{
    // The name is what is required, not the ID. A loan whose contact is gone can therefore still
    // be saved under its stored name, while Remove blanks the text and blocks the save.
    return {m_nameButton->text()};
}

QString EditLoanCtl::requiredMessage() const
{
    return tr("Loan record cannot be empty! Please choose the borrower.");
}

QString EditLoanCtl::recordID() const
{
    return m_objectRecord ? m_objectRecord->ID.value_or(QString()) : QString();
}

OpenRecord::Found EditLoanCtl::findRecordAgain()
{
    return OpenRecord::findAgain(m_objectRecord, &QNP_Model::loans);
}

void EditLoanCtl::insertRecord()
{
    // The borrower's ID, the return date and the flags are not passed here; the new loan gets them
    // from writeFields.
    m_objectRecord =
        QNData::shared()->insertNewLoan(m_nameButton->text(), m_categoryDescCtl->toPlainText(),
                                        Clock::now(), inventoryItemID(), 0.0);
}

std::function<void()> EditLoanCtl::withdrawal() const
{
    // The lambda holds its own shared pointer, so it still reaches the loan after forgetRecord has
    // reset m_objectRecord.
    return [loan = m_objectRecord] { QNData::shared()->deleteLoan(loan); };
}

std::function<void()> EditLoanCtl::restoration() const
{
    return UnsavedChange::restoring(m_objectRecord);
}

void EditLoanCtl::writeFields()
{
    QNP_Loan& loan = *m_objectRecord;
    loan.name = m_nameButton->text();
    loan.loanedToID = m_borrowerID;
    loan.itemID = inventoryItemID();
    loan.note = m_categoryDescCtl->toPlainText();
    loan.loanDate = m_loanTSB;
    // Written even when the box is unchecked; returnDateSet on the next line tells whether the
    // date counts.
    loan.returnDate = m_returnTSB;
    loan.returnDateSet = m_returnByCheck->isChecked();
    loan.numItemsLoaned = 1;
    loan.setReturned(m_itemReturnedCtl->isChecked());
}

QStringList EditLoanCtl::savedNotifications() const
{
    return {NotificationNames::LoanCategorySave, NotificationNames::LoansUpdated};
}

QVariant EditLoanCtl::savedObject(const QString& notification) const
{
    // The loan travels as a shared_ptr inside the QVariant, so a receiver has to unpack exactly
    // that type. Other notifications carry an empty QVariant.
    if (notification == NotificationNames::LoansUpdated)
        return QVariant::fromValue(m_objectRecord);
    return {};
}
