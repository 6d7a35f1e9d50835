/*
 * Fills, checks and saves the form of one contact, beside a pane that searches an address book and
 * copies an entry into the fields. setValues loads the record into the widgets; typing, transfers
 * and photo changes then touch the widgets and m_photoChanged, and the record's fields are set in
 * writeFields. readForm prepares the photo text that writeFields stores, so it has to succeed
 * first, and m_objectRecord has to be set by then, through setObjectRecord or insertRecord. A
 * search keeps its entries in m_contactSearch and shows them as table rows in the same order,
 * which is how a row number finds its entry.
 */
#include "EditContact.h"

#include "ContactPhoto.h"
#include "platform/NotificationNames.h"
#include "platform/PostalAddressFormatter.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/common/AGAvatarImageView.h"
#include "ui/common/ChromeTableView.h"
#include "ui/common/Dialogs.h"
#include "ui/common/NamedImages.h"
#include "ui/common/UnsavedChange.h"
#include "util/ImageUtils.h"
#include "util/TextFold.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// An absent value becomes an empty string, so callers need no case of their own for it.
QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// The space between the names stays when one of them is empty: "Ann" without a family name gives
// "Ann ". The two-argument arg() fills both markers in one pass, so a "%2" inside a given name is
// not taken for a marker.
QString fullName(const AddressBookEntry& entry)
{
    return QStringLiteral("%1 %2").arg(entry.givenName, entry.familyName);
}

} // namespace

EditContact::EditContact(QWidget* parent) : RecordEditor(parent)
{
    setObjectName(QStringLiteral("EditContact"));
    buildForm();
}

void EditContact::buildForm()
{
    m_categoryNameCtl = textField(QStringLiteral("categoryNameCtl"));
    m_categoryDescCtl = textField(QStringLiteral("categoryDescCtl"));
    m_emailCtl = textField(QStringLiteral("emailCtl"));
    m_phoneCtl = textField(QStringLiteral("phoneCtl"));
    m_addressCtl = descriptionField(QStringLiteral("addressCtl"));

    m_photoCtl = new AGAvatarImageView;
    m_photoCtl->setObjectName(QStringLiteral("photoCtl"));
    // showPlaceholder and setPhoto size their images by this widget, so its size has to be settled
    // here, before either runs.
    m_photoCtl->setFixedSize(ContactPhoto::side, ContactPhoto::side);
    m_photoCtl->setAllowDrag(false);
    m_photoCtl->setToolTip(tr("Click to pick a photo, or drop one here"));
    QColor border = QColor::fromRgbF(1.0f, 149.0f / 255.0f, 0.0f);
    border.setAlphaF(0.5f);
    m_photoCtl->setBorderColor(border);
    m_photoCtl->setBorderWidth(2);
    connect(m_photoCtl, &AGAvatarImageView::clicked, this, &EditContact::imageClick);
    connect(m_photoCtl, &AGAvatarImageView::dropComplete, this, &EditContact::dropComplete);
    m_deleteImageButton = new QPushButton(tr("Remove Photo"));
    m_deleteImageButton->setObjectName(QStringLiteral("deleteImageButton"));
    connect(m_deleteImageButton, &QPushButton::clicked, this, &EditContact::deleteImageClick);

    auto* photo = new QVBoxLayout;
    photo->addWidget(m_photoCtl, 0, Qt::AlignHCenter);
    photo->addWidget(m_deleteImageButton, 0, Qt::AlignHCenter);
    photo->addStretch();
    auto* fields = new QFormLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addRow(tr("Name:"), m_categoryNameCtl);
    fields->addRow(tr("Notes:"), m_categoryDescCtl);
    fields->addRow(tr("E-mail:"), m_emailCtl);
    fields->addRow(tr("Phone:"), m_phoneCtl);
    fields->addRow(tr("Address:"), m_addressCtl);
    auto* form = new QWidget;
    auto* columns = new QHBoxLayout(form);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(photo);
    columns->addLayout(fields, 1);
    columns->addWidget(buildSearch());
    layOut(form);
    setMinimumWidth(760);
}

QWidget* EditContact::buildSearch()
{
    m_searchField = textField(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(tr("Search the address book"));
    m_searchField->setClearButtonEnabled(true);
    // Lets eventFilter see the field's keys before the field does.
    m_searchField->installEventFilter(this);
    // The search text is never written to the contact, so it must not count as an edit of it.
    excludeFromChanges(m_searchField);
    m_chooseBookButton = new QPushButton(tr("Address Book ..."));
    m_chooseBookButton->setObjectName(QStringLiteral("chooseBookButton"));
    m_chooseBookButton->setToolTip(tr("Choose the vCard file to search"));
    connect(m_chooseBookButton, &QPushButton::clicked, this, &EditContact::chooseAddressBook);

    m_results = new QStandardItemModel(this);
    m_contactsTableView = new ChromeTableView;
    m_contactsTableView->setObjectName(QStringLiteral("contactsTableView"));
    m_contactsTableView->setRowViewClass(RowViewClass::ContactSearchRV);
    m_contactsTableView->setModel(m_results);
    m_contactsTableView->horizontalHeader()->hide();
    m_contactsTableView->horizontalHeader()->setStretchLastSection(true);
    m_contactsTableView->verticalHeader()->hide();
    m_contactsTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_contactsTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_contactsTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_contactsTableView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) {
                // Kept for transferContactInfo, which falls back on this row when the table
                // reports no selected one.
                m_clickedRow = index.row();
                contactItemDoubleClickHandler();
            });
    // setModel gives the view a new selection model, so this connection has to come after it; a
    // later setModel would need the connection made again.
    connect(m_contactsTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditContact::selectionDidChange);
    m_transferBtn = new QPushButton(tr("Transfer"));
    m_transferBtn->setObjectName(QStringLiteral("transferBtn"));
    m_transferBtn->setToolTip(tr("Fill the form from the selected entry"));
    m_transferBtn->hide();
    connect(m_transferBtn, &QPushButton::clicked, this, &EditContact::transferContactInfo);

    auto* pane = new QWidget;
    pane->setFixedWidth(240);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    auto* search = new QHBoxLayout;
    search->addWidget(m_searchField, 1);
    search->addWidget(m_chooseBookButton);
    column->addLayout(search);
    column->addWidget(m_contactsTableView, 1);
    column->addWidget(m_transferBtn, 0, Qt::AlignRight);
    return pane;
}

// Only keeps the contact; the fields show it once setValues runs. Null puts the form in its adding
// state.
void EditContact::setObjectRecord(std::shared_ptr<QNP_Contact> contact)
{
    m_objectRecord = std::move(contact);
}

void EditContact::setValues()
{
    // Loading a contact is no photo change by the user. Left true from earlier use, the flag would
    // make the next save replace this contact's stored photo.
    m_photoChanged = false;
    if (!m_objectRecord) {
        titleLabel()->setText(tr("Add a new contact"));
        for (QLineEdit* field : {m_categoryNameCtl, m_categoryDescCtl, m_emailCtl, m_phoneCtl})
            field->clear();
        m_addressCtl->clear();
        showPlaceholder();
        return;
    }
    const QNP_Contact& contact = *m_objectRecord;
    titleLabel()->setText(tr("Edit contact"));
    m_categoryNameCtl->setText(text(contact.name));
    // A value the contact lacks leaves its field as it is.
    if (contact.notes)
        m_categoryDescCtl->setText(*contact.notes);
    if (contact.email)
        m_emailCtl->setText(*contact.email);
    if (contact.phone)
        m_phoneCtl->setText(*contact.phone);
    if (contact.address)
        m_addressCtl->setPlainText(*contact.address);
    // readForm compares with this name, so a contact that already shares its name with another can
    // still be saved under it.
    m_originalCategoryName = contact.name;
    // Photo text that yields no picture is shown as the placeholder while m_photoChanged stays
    // false, so a save of other fields keeps that text.
    const QImage picture = ItemScreenCells::contactPhoto(text(contact.photo));
    m_photoCtl->setAVImage(QImage(), true);
    if (picture.isNull())
        showPlaceholder();
    else
        m_photoCtl->setAVImage(picture, false);
}

// Leaves m_photoChanged alone: the placeholder can stand for a contact without a photo, as in
// setValues, or for a removed one, as in deleteImageClick, and the caller has to tell which.
void EditContact::showPlaceholder()
{
    m_photoCtl->setAVImage(QImage(), true);
    m_photoCtl->setAVImage(NamedImages::image(QStringLiteral("UnknownContact"), m_photoCtl->size()),
                           true);
}

void EditContact::setPhoto(const QImage& picture)
{
    // An opaque ground first lets go of the placeholder, which would show through the empty
    // margins of a fitted picture.
    QImage ground(m_photoCtl->size(), QImage::Format_RGB32);
    ground.fill(palette().color(QPalette::Base));
    m_photoCtl->setAVImage(ground, true);
    m_photoCtl->setAVImage(picture, false);
    // From now on readForm encodes the view's picture, and writeFields stores the result in place
    // of the old text.
    m_photoChanged = true;
}

// ---- Photo -------------------------------------------------------------------------------

void EditContact::imageClick()
{
    // A cancelled dialog has to end here, because dropComplete takes an empty path to mean dropped
    // image data.
    const QString path = Dialogs::openFile(this, tr("Select a photo"), FileFolders::Kind::Image);
    if (!path.isEmpty())
        dropComplete(path);
}

void EditContact::dropComplete(const QString& path)
{
    if (path.isEmpty()) {
        // Dropped image data: the view holds the picture it carried.
        const QImage dropped = m_photoCtl->image();
        // Dropped data that gave no image changes nothing: the earlier photo and m_photoChanged
        // both stay.
        if (!dropped.isNull())
            setPhoto(ImageUtils::resizedToSizeUsingScalingMode(
                dropped, QSize(ContactPhoto::side, ContactPhoto::side), 2));
        return;
    }
    // An error text takes precedence over the picture. A null picture without an error leaves the
    // photo as it was.
    QString error;
    const QImage picture = ContactPhoto::fromFile(path, &error);
    if (!error.isEmpty())
        showError(error);
    else if (!picture.isNull())
        setPhoto(picture);
}

void EditContact::deleteImageClick()
{
    showPlaceholder();
    // The flag is what makes the removal count; with the placeholder alone, writeFields would keep
    // the stored photo.
    m_photoChanged = true;
}

// ---- Address book ------------------------------------------------------------------------

void EditContact::chooseAddressBook()
{
    const QString path =
        Dialogs::openFile(this, tr("Choose the address book"), FileFolders::Kind::VCard);
    if (path.isEmpty())
        return;
    // The path has to be set before the search below, which reads the book through
    // AddressBook::shared(). A cancelled dialog has returned by now, leaving the earlier book and
    // results in place.
    AddressBook::setFilePath(path);
    // The book's people show at once: those the search text names, or all of them.
    getMatchingContacts(m_searchField->text());
}

bool EditContact::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_searchField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            searchAction();
            return true;
        }
    }
    return RecordEditor::eventFilter(watched, event);
}

void EditContact::searchAction()
{
    m_transferBtn->hide();
    // A book chosen here is searched as it is chosen.
    if (!AddressBook::shared().isChosen() && !m_searchField->text().isEmpty()) {
        chooseAddressBook();
        return;
    }
    // With no book chosen and no text, this call searches nothing and just empties the list.
    getMatchingContacts(m_searchField->text());
}

void EditContact::getMatchingContacts(const QString& searchText)
{
    // The old entries go first, so a failed search leaves an empty list instead of people who do
    // not match the new text.
    m_contactSearch.reset();
    // An empty text lists the whole book; "O'Brien" typed finds "O’Brien" as phones write it.
    if (!searchText.isEmpty() || AddressBook::shared().isChosen()) {
        // The needle is folded once, ahead of the search, while the predicate treats one name at a
        // time. Quotes have to be straightened on both sides, or the two spellings would not
        // match.
        const QString needle = TextFold::folded(TextFold::withStraightQuotes(searchText));
        AddressBook::Result found = AddressBook::shared().search([&needle](const QString& name) {
            return TextFold::containsFolded(TextFold::withStraightQuotes(name), needle);
        });
        // The fields stay as they are; the reason is one line above them.
        if (!found.error.isEmpty())
            showError(found.error);
        else
            m_contactSearch = std::move(found.entries);
    }
    // Runs after a failure too, so the table never shows rows that m_contactSearch no longer
    // holds.
    reloadResults();
}

void EditContact::reloadResults()
{
    m_results->clear();
    // The number belonged to the old list; kept, it could make transferContactInfo pick a
    // different person from the new one.
    m_clickedRow = -1;
    // Row n has to stand for entry n, because transferContactInfo uses the row as an index into
    // m_contactSearch. Sorting or filtering the table would break that.
    if (m_contactSearch)
        for (const AddressBookEntry& entry : std::as_const(*m_contactSearch))
            m_results->appendRow(new QStandardItem(fullName(entry)));
    // Clearing the model resets the selection without a selectionChanged signal, so
    // selectionDidChange does not run and the button has to be updated here.
    m_transferBtn->setVisible(m_contactsTableView->selectionModel()->hasSelection());
}

void EditContact::selectionDidChange()
{
    m_transferBtn->setVisible(m_contactsTableView->selectionModel()->hasSelection());
}

void EditContact::contactItemDoubleClickHandler()
{
    transferContactInfo();
}

void EditContact::transferContactInfo()
{
    const QModelIndexList selected = m_contactsTableView->selectionModel()->selectedRows();
    // A selected row wins over the remembered one: with row 2 selected and m_clickedRow at 0, row
    // is 2. With nothing selected and nothing clicked since the last search it is -1, which the
    // next check turns away.
    const int row = selected.isEmpty() ? m_clickedRow : selected.first().row();
    if (!m_contactSearch || row < 0 || row >= m_contactSearch->size())
        return;
    const AddressBookEntry entry = m_contactSearch->at(row);
    // Drops whatever was typed, and the error line with it, so it has to run before the photo
    // error below is shown.
    clearAll();
    // Set even when the entry has no photo: the transfer replaces the whole contact, so the
    // placeholder left by clearAll counts as the new choice and the old photo is not kept.
    m_photoChanged = true;
    m_categoryNameCtl->setText(fullName(entry));
    m_categoryDescCtl->setText(entry.note);
    // A null picture has two causes, told apart by photoGiven: an entry without a photo passes
    // silently, while one whose photo cannot be read is reported and the remaining fields are
    // still filled.
    const QImage picture = ContactPhoto::fromAddressBook(entry.imageData);
    if (!picture.isNull())
        setPhoto(picture);
    else if (entry.photoGiven)
        showError(tr("The photo of \"%1\" in the address book cannot be read; the rest was "
                     "transferred.")
                      .arg(fullName(entry).trimmed()));
    if (!entry.phoneNumbers.isEmpty())
        m_phoneCtl->setText(entry.phoneNumbers.first());
    if (!entry.emailAddresses.isEmpty())
        m_emailCtl->setText(entry.emailAddresses.first());
    // Each address ends in a line break, so "A" and "B" give "A", "B" and an empty last line.
    for (const QString& address : parseAddressWithContac(entry))
        appendToAddressTextView(address + QLatin1Char('\n'));
}

// Empties the contact's own fields but leaves the search text and the results, so another entry of
// the same list can be transferred next. It does not set m_photoChanged; transferContactInfo does
// so itself.
void EditContact::clearAll()
{
    for (QLineEdit* field : {m_categoryNameCtl, m_categoryDescCtl, m_emailCtl, m_phoneCtl})
        field->clear();
    m_addressCtl->clear();
    errorLabel()->clear();
    showPlaceholder();
}

QStringList EditContact::parseAddressWithContac(const AddressBookEntry& entry)
{
    QStringList addresses;
    for (const PostalAddress& address : entry.postalAddresses)
        addresses.append(PostalAddressFormatter::format(address));
    return addresses;
}

void EditContact::appendToAddressTextView(const QString& addition)
{
    // Sets the whole text anew, which also resets the field's undo history.
    m_addressCtl->setPlainText(m_addressCtl->toPlainText() + addition);
}

// ---- Save --------------------------------------------------------------------------------

QStringList EditContact::requiredTexts() const
{
    return {m_categoryNameCtl->text()};
}

QString EditContact::requiredMessage() const
{
    return tr("A contact name cannot be empty!");
}

// Leaves the record untouched, so a false return, whose reason is already on show, loses nothing.
// The photo is encoded here and not in writeFields because that step can fail.
bool EditContact::readForm()
{
    const QString name = m_categoryNameCtl->text();
    // For a contact loaded as "Ann", "Ann " still passes beside another Ann, since both sides are
    // trimmed before they are compared; changing it to "Bob" while another contact has that name
    // is refused. Without an original name every clash is refused, and without a model the check
    // is skipped.
    const auto model = QNData::shared()->appData();
    // The contact's own name, as it was, passes; the contact itself, in the store since a save
    // that failed, is no other contact.
    if (model &&
        RecordScan::otherWith(model->contacts, &QNP_Contact::name, name, m_objectRecord.get()) &&
        (!m_originalCategoryName ||
         trimWhitespace(name) != trimWhitespace(*m_originalCategoryName))) {
        showError(tr("A contact with the same name already exists!"));
        return false;
    }
    // An untouched photo is not encoded again, and m_photoText is then not used by writeFields.
    if (!m_photoChanged)
        return true;
    // Only an absent text stops the save; an empty one passes and is stored.
    const std::optional<QString> photo = ContactPhoto::text(m_photoCtl->avImage());
    if (!photo) {
        showError(ContactPhoto::missingWriterMessage());
        return false;
    }
    m_photoText = *photo;
    return true;
}

// Empty both when there is no contact and when the contact has no ID.
QString EditContact::recordID() const
{
    return m_objectRecord ? m_objectRecord->ID.value_or(QString()) : QString();
}

OpenRecord::Found EditContact::findRecordAgain()
{
    return OpenRecord::findAgain(m_objectRecord, &QNP_Model::contacts);
}

void EditContact::insertRecord()
{
    // Gives the store just the name and notes; writeFields sets these again together with the
    // other fields.
    m_objectRecord =
        QNData::shared()->insertNewContact(m_categoryNameCtl->text(), m_categoryDescCtl->text());
}

std::function<void()> EditContact::withdrawal() const
{
    // The function holds its own shared pointer, so it can still delete the contact after
    // forgetRecord has reset the member. It has to be made after insertRecord, or it would capture
    // the earlier pointer.
    return [contact = m_objectRecord] { QNData::shared()->deleteContact(contact); };
}

std::function<void()> EditContact::restoration() const
{
    return UnsavedChange::restoring(m_objectRecord);
}

// Needs a record, since the pointer is dereferenced unchecked.
void EditContact::writeFields()
{
    QNP_Contact& contact = *m_objectRecord;
    contact.name = m_categoryNameCtl->text();
    contact.notes = m_categoryDescCtl->text();
    contact.phone = m_phoneCtl->text();
    contact.email = m_emailCtl->text();
    contact.address = m_addressCtl->toPlainText();
    // Three cases: a changed photo stores m_photoText; an unchanged one that is absent becomes an
    // empty string; an unchanged one that exists is left alone.
    if (m_photoChanged || !contact.photo)
        contact.photo = m_photoChanged ? m_photoText : QString();
}

QStringList EditContact::savedNotifications() const
{
    return {NotificationNames::dataReFetched, NotificationNames::ContactsSave};
}
