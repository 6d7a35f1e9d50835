/*
 * Fills a form from a location record, checks the input and writes it back through the store.
 * setLocationRecord comes first, then setValues, which fills the controls and has m_closeQuestion
 * remember them for later comparison. saveButtonClick checks the form, creates the record if there
 * is none, registers with m_unsavedChange how to undo the change, writes the fields and starts the
 * save. The record pointer is kept after a failure, so a further attempt works on the same
 * location. m_useGeoLocation holds the mode, and showMode brings the controls into line with it.
 */
#include "LocEditControl.h"

#include "places/core/LocationCoordinates.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/RecordMetaTypes.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Model.h"
#include "ui/common/DateField.h"
#include "ui/common/NamedColors.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordGoneOffer.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChange.h"
#include "ui/common/UnsavedChangeQuestion.h"
#include "util/QNCurrencyFormatter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char* const kEmptyName =
    QT_TRANSLATE_NOOP("LocEditControl", "A location/partition name cannot be empty!");
const char* const kNameInUse =
    QT_TRANSLATE_NOOP("LocEditControl", "A location/partition with the same name already exists!");
const char* const kInvalidCoordinates =
    QT_TRANSLATE_NOOP("LocEditControl", "Latitude and/or longitude contain an invalid value!");

// Showing and reading amounts both go through this formatter, with the same format when none is
// given, so a change here affects what setValues shows as well as what amountOf accepts.
QNCurrencyFormatter moneyFormatter(const std::optional<QString>& format)
{
    return QNCurrencyFormatter(2, format ? *format
                                         : QNCurrencyFormatter::parenthesesFormat.toString());
}

// Coordinates are written with a decimal point whatever the user's locale, in the fewest digits
// that read back as the same number: 52.52 gives "52.52". A missing number gives empty text.
QString decimalText(const std::optional<double>& number)
{
    return number ? QLocale::c().toString(*number, 'g', QLocale::FloatingPointShortest) : QString();
}

} // namespace

LocEditControl::LocEditControl(QWidget* parent)
    : QWidget(parent), m_unsavedChange(new UnsavedChange(this)),
      m_closeQuestion(new UnsavedChangeQuestion(this)), m_titleLabel(new QLabel),
      m_errorLabel(new QLabel), m_tagNameCtl(field("tagNameCtl")),
      m_tagDescCtl(field("tagDescCtl")), m_tagAddressCtl(field("tagAddressCtl")),
      m_fldLotArea(field("fldLotArea")), m_fldFloorArea(field("fldFloorArea")),
      m_fldZillowID(field("fldZillowID")), m_fldZillowURL(field("fldZillowURL")),
      m_fldBankInfo(field("fldBankInfo")), m_fldManagerInfo(field("fldManagerInfo")),
      m_fldtenantInfo(field("fldtenantInfo")), m_fldPurchasePrice(field("fldPurchasePrice")),
      m_fldEstimatedValue(field("fldEstimatedValue")),
      m_fldMortgageAmount(field("fldMortgageAmount")), m_fldInterestRate(field("fldInterestRate")),
      m_fldPurchaseDate(new DateField), m_addressRadio(new QRadioButton(tr("Address"))),
      m_geoRadio(new QRadioButton(tr("Coordinates"))), m_longitude(field("longitude")),
      m_latitude(field("latitude"))
{
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont title = m_titleLabel->font();
    title.setBold(true);
    m_titleLabel->setFont(title);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setStyleSheet(NamedColors::alertStyleSheet(palette()));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    m_fldPurchaseDate->setObjectName(QStringLiteral("fldPurchaseDate"));
    m_fldPurchaseDate->setAllowsNoDate(true);
    m_addressRadio->setObjectName(QStringLiteral("addressRadio"));
    m_geoRadio->setObjectName(QStringLiteral("geoRadio"));
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_addressRadio);
    modes->addButton(m_geoRadio);
    m_addressRadio->setChecked(true);
    // Setting a radio button in code does not emit clicked, so showMode can check the buttons
    // without starting addressRadioClick again.
    for (QRadioButton* radio : {m_addressRadio, m_geoRadio})
        connect(radio, &QRadioButton::clicked, this, &LocEditControl::addressRadioClick);
    // textEdited comes from the user's typing and not from setText, so filling the form does not
    // run the check.
    for (QLineEdit* coordinate : {m_longitude, m_latitude})
        connect(coordinate, &QLineEdit::textEdited, this, &LocEditControl::geoChanged);
    buildLayout();
}

// Runs while the constructor is still initializing members, so it must not use them. The new field
// has no parent until the layouts take it over.
QLineEdit* LocEditControl::field(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    return edit;
}

void LocEditControl::buildLayout()
{
    auto* place = new QFormLayout;
    place->addRow(tr("Name:"), m_tagNameCtl);
    place->addRow(tr("Description:"), m_tagDescCtl);
    auto* modes = new QHBoxLayout;
    modes->addWidget(m_addressRadio);
    modes->addWidget(m_geoRadio);
    modes->addStretch(1);
    place->addRow(tr("Location by:"), modes);
    place->addRow(tr("Address:"), m_tagAddressCtl);
    place->addRow(tr("Latitude:"), m_latitude);
    place->addRow(tr("Longitude:"), m_longitude);
    place->addRow(tr("Lot area:"), m_fldLotArea);
    place->addRow(tr("Floor area:"), m_fldFloorArea);

    auto* money = new QFormLayout;
    money->addRow(tr("Purchase date:"), m_fldPurchaseDate);
    money->addRow(tr("Purchase price:"), m_fldPurchasePrice);
    money->addRow(tr("Estimated value:"), m_fldEstimatedValue);
    money->addRow(tr("Mortgage amount:"), m_fldMortgageAmount);
    money->addRow(tr("Interest rate:"), m_fldInterestRate);
    money->addRow(tr("Bank:"), m_fldBankInfo);
    money->addRow(tr("Manager:"), m_fldManagerInfo);
    money->addRow(tr("Tenant:"), m_fldtenantInfo);
    money->addRow(tr("Property ID:"), m_fldZillowID);
    money->addRow(tr("Listing address:"), m_fldZillowURL);

    auto* columns = new QHBoxLayout;
    columns->addLayout(place, 1);
    columns->addSpacing(16);
    columns->addLayout(money, 1);

    auto* save = new QPushButton(tr("Save"));
    save->setObjectName(QStringLiteral("saveButton"));
    save->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(save, &QPushButton::clicked, this, &LocEditControl::saveButtonClick);
    connect(cancel, &QPushButton::clicked, this, &LocEditControl::cancelButtonClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_errorLabel, 1);
    // Holds the buttons at the right while there is no message.
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(save);

    // Installing the outer layout on this widget and adding the nested ones makes the widget the
    // parent, and so the owner, of the controls placed in them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    setMinimumWidth(720);
}

void LocEditControl::setLocationRecord(std::shared_ptr<QNPAssetLocation> location)
{
    m_locationRecord = std::move(location);
}

void LocEditControl::setValues()
{
    QNPAssetLocation* location = m_locationRecord.get();
    // The area, listing, bank, manager, tenant, rate and coordinate fields are not reset for a new
    // location. They are still empty from construction, which holds because one editor serves one
    // opening.
    if (!location) {
        m_titleLabel->setText(tr("Add a new property location/partition"));
        for (QLineEdit* text : {m_tagNameCtl, m_tagDescCtl, m_tagAddressCtl})
            text->clear();
        for (QLineEdit* amount : {m_fldPurchasePrice, m_fldEstimatedValue, m_fldMortgageAmount})
            amount->setText(toCurrencyString(0));
        m_originalLocationName.reset();
        m_editedLocationItemID.reset();
        m_useGeoLocation = false;
        m_filledPurchaseTS.reset();
        m_fldPurchaseDate->setOptionalDate(std::nullopt);
        showMode();
        // Has to come after the last control is filled: anything set later would count as a change
        // by the user and bring up the question on closing.
        m_closeQuestion->remember();
        return;
    }
    m_editedLocationItemID = location->ID;
    m_titleLabel->setText(tr("Edit property location/partition"));
    m_tagNameCtl->setText(location->name.value_or(QString()));
    // Opening writes the empty text into a missing description or address.
    if (!location->desc)
        location->desc = QString();
    if (!location->address)
        location->address = QString();
    // Both texts can be dereferenced because the lines above have just replaced a missing one.
    m_tagDescCtl->setText(*location->desc);
    m_tagAddressCtl->setText(*location->address);
    m_originalLocationName = location->name;
    const std::pair<QLineEdit*, std::optional<QString> QNPAssetLocation::*> texts[] = {
        {m_fldLotArea, &QNPAssetLocation::lotArea},
        {m_fldFloorArea, &QNPAssetLocation::floorArea},
        {m_fldZillowID, &QNPAssetLocation::zillowID},
        {m_fldZillowURL, &QNPAssetLocation::zillowURL},
        {m_fldBankInfo, &QNPAssetLocation::bankInfo},
        {m_fldManagerInfo, &QNPAssetLocation::managerInfo},
        {m_fldtenantInfo, &QNPAssetLocation::tenantInfo},
    };
    // A missing text leaves its field as it was built, that is, empty.
    for (const auto& [edit, member] : texts)
        if (location->*member)
            edit->setText(*(location->*member));
    const std::pair<QLineEdit*, std::optional<double> QNPAssetLocation::*> amounts[] = {
        {m_fldPurchasePrice, &QNPAssetLocation::purchasePrice},
        {m_fldEstimatedValue, &QNPAssetLocation::estimatedValue},
        {m_fldMortgageAmount, &QNPAssetLocation::mortgageAmount},
    };
    // A missing amount is shown as zero money, so Save writes back a number and the amount is no
    // longer missing.
    for (const auto& [edit, member] : amounts)
        edit->setText(toCurrencyString((location->*member).value_or(0)));
    // The rate is shown in the user's locale, which amountOf tries first when reading it. Fifteen
    // digits keep binary rounding noise out of the field: 0.1 + 0.2 shows as 0.3.
    if (location->interestRate)
        m_fldInterestRate->setText(QLocale().toString(*location->interestRate, 'g', 15));
    // The date field shows only the day, so the full value is kept here for purchaseTSB to take
    // the time from.
    m_filledPurchaseTS = location->purchaseTS;
    m_fldPurchaseDate->setOptionalDate(
        m_filledPurchaseTS ? std::optional(m_filledPurchaseTS->date()) : std::nullopt);
    m_longitude->setText(decimalText(location->longitude));
    m_latitude->setText(decimalText(location->latitude));
    m_useGeoLocation = location->useGeoLocation;
    showMode();
    m_closeQuestion->remember();
}

// With a stored value of the 5th at 14:30, an unchanged day returns that value as it is, and
// picking the 6th gives the 6th at 14:30. Without a stored value the current time of day is used.
std::optional<QDateTime> LocEditControl::purchaseTSB() const
{
    const std::optional<QDate> day = m_fldPurchaseDate->optionalDate();
    if (!day)
        return std::nullopt;
    if (m_filledPurchaseTS && m_filledPurchaseTS->date() == *day)
        return m_filledPurchaseTS;
    return QDateTime(*day, m_filledPurchaseTS ? m_filledPurchaseTS->time()
                                              : QDateTime::currentDateTime().time());
}

// While a save runs the second operand is not evaluated, so the user is not asked about changes
// that are just being saved.
bool LocEditControl::popoverShouldClose(Popover*)
{
    // A save under way decides what stays once it ends.
    return m_saveInFlight || m_closeQuestion->mayClose(hasUnsavedChanges());
}

bool LocEditControl::hasUnsavedChanges() const
{
    return m_closeQuestion->formChanged();
}

// A new location stays in address mode until it has been saved once: until then the
// coordinates cannot be chosen, and say so.
void LocEditControl::showMode()
{
    m_addressRadio->setChecked(!m_useGeoLocation);
    m_geoRadio->setChecked(m_useGeoLocation);
    m_geoRadio->setEnabled(m_locationRecord != nullptr);
    m_geoRadio->setToolTip(m_locationRecord
                               ? QString()
                               : tr("Coordinates can be given once the location has been saved."));
    // Only the fields of the chosen mode can be edited; the others keep their text, so switching
    // back and forth loses nothing.
    m_tagAddressCtl->setEnabled(!m_useGeoLocation);
    m_longitude->setEnabled(m_useGeoLocation);
    m_latitude->setEnabled(m_useGeoLocation);
}

void LocEditControl::addressRadioClick()
{
    // Without a record the flag stays false, and showMode then sets the buttons back to address
    // mode.
    if (m_locationRecord)
        m_useGeoLocation = !m_addressRadio->isChecked();
    showMode();
}

void LocEditControl::geoChanged()
{
    if (LocationCoordinates::isBlank(m_longitude->text()) &&
        LocationCoordinates::isBlank(m_latitude->text()))
        return;
    m_errorLabel->hide();
    m_errorLabel->clear();
    // The message only informs here. What stops Save is the same check in refusal.
    if (!LocationCoordinates::readPair(m_longitude->text(), m_latitude->text()).valid)
        showError(tr(kInvalidCoordinates));
}

void LocEditControl::showError(const QString& message)
{
    m_errorLabel->setText(message);
    m_errorLabel->show();
}

std::optional<double> LocEditControl::amountOf(const QLineEdit* field) const
{
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return 0.0;
    // With French settings both "4,25" and "4.25" give 4.25: the first reads in the user's locale,
    // the second only in the C locale that is tried next.
    if (field == m_fldInterestRate) {
        bool ok = false;
        double rate = QLocale().toDouble(text, &ok);
        if (!ok)
            rate = QLocale::c().toDouble(text, &ok);
        // QLocale also reads "inf" and "nan" as numbers, so a successful conversion alone is not
        // enough.
        return ok && std::isfinite(rate) ? std::optional(rate) : std::nullopt;
    }
    return moneyFormatter(std::nullopt).numberFromString(text);
}

std::optional<QString> LocEditControl::refusal() const
{
    const QString name = m_tagNameCtl->text();
    const QString trimmed = trimWhitespace(name);
    if (trimmed.isEmpty())
        return tr(kEmptyName);
    if (!m_fldPurchaseDate->refusedText().isEmpty())
        return tr("ERROR: %1 is not a valid date!").arg(m_fldPurchaseDate->refusedText());
    // A name that is unchanged apart from outer spaces passes even if another location has it.
    // Otherwise one of two locations both called "Attic" could not be edited without renaming it.
    if (nameInUse(name) &&
        !(m_originalLocationName && trimmed == trimWhitespace(*m_originalLocationName)))
        return tr(kNameInUse);
    // Coordinates matter only in coordinates mode. A blank pair passes, and writeRecord then
    // leaves the stored coordinates alone.
    if (m_locationRecord && m_useGeoLocation) {
        const auto pair = LocationCoordinates::readPair(m_longitude->text(), m_latitude->text());
        if (!pair.blank && !pair.valid)
            return tr(kInvalidCoordinates);
    }
    const std::pair<const QLineEdit*, const char*> amounts[] = {
        {m_fldPurchasePrice, QT_TR_NOOP("purchase price")},
        {m_fldEstimatedValue, QT_TR_NOOP("estimated value")},
        {m_fldMortgageAmount, QT_TR_NOOP("mortgage amount")},
        {m_fldInterestRate, QT_TR_NOOP("interest rate")},
    };
    // Passing this loop means each amount reads as a number, which writeRecord relies on when it
    // calls amountOf for the same four fields.
    for (const auto& [edit, label] : amounts)
        if (!amountOf(edit))
            return tr("The %1 is not a valid number!").arg(tr(label));
    return std::nullopt;
}

// The edited location itself, in the store since a save that failed, does not count.
bool LocEditControl::nameInUse(const QString& name) const
{
    // Without an open model no name counts as taken. While adding, the record pointer is null, so
    // no location is left out of the comparison.
    const auto model = QNData::shared()->appData();
    return model && RecordScan::otherWith(model->locationsArray, &QNPAssetLocation::name, name,
                                          m_locationRecord.get());
}

void LocEditControl::saveButtonClick()
{
    // A second click during a save would write into the record while the first save is still under
    // way.
    if (m_saveInFlight)
        return;
    m_errorLabel->hide();
    // A date still being typed counts, as if the field had been left.
    m_fldPurchaseDate->readTypedText();
    // Comes before the checks and the write, so that nothing is written into a location the store
    // no longer has.
    if (!locationIsThere())
        return;
    if (const auto message = refusal()) {
        showError(*message);
        return;
    }
    // Every field holds what was typed once no editor is active.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    if (!m_locationRecord) {
        m_locationRecord = QNData::shared()->insertNewLocation(
            m_tagNameCtl->text(), m_tagDescCtl->text(), m_tagAddressCtl->text());
        if (!m_locationRecord)
            return;
        // A new location is undone by deleting it. The function holds its own pointer to the
        // record, so it does not depend on the editor still existing.
        m_unsavedChange->changed(
            [location = m_locationRecord] { QNData::shared()->deleteLocationRecord(location); });
    } else if (!m_unsavedChange->isPending()) {
        // Reached only when no change is pending. After a failed save the undo registered first
        // stays in force, which for a new location is its deletion and not a restore.
        m_unsavedChange->changed(
            [restore = UnsavedChange::restoring(m_locationRecord), location = m_locationRecord] {
                // The values go back first, so receivers of the notification find the restored
                // location.
                restore();
                postSaved(location);
            });
    }
    // The record is overwritten only now, with the checks passed and the undo registered.
    writeRecord();
    m_saveInFlight = true;
    // popoverShouldClose lets the editor close during a save, so it may be gone when the save
    // ends. The flag is then skipped, but end still runs and reports the result.
    QPointer<LocEditControl> self = this;
    const auto ended = [self, end = m_unsavedChange->saveStarted()](bool succeeded) {
        if (self)
            self->m_saveInFlight = false;
        end(succeeded);
    };
    SaveRunner::saveEditor(
        this, m_errorLabel,
        [ended, location = m_locationRecord] {
            // The end is reported before the notification, because the screen closes the editor on
            // receiving it and the change must no longer be pending by then.
            ended(true);
            postSaved(location);
        },
        [ended] { ended(false); });
}

void LocEditControl::postSaved(const std::shared_ptr<QNPAssetLocation>& location)
{
    NotificationCenter::defaultCenter()->post(NotificationNames::LocRecordSave,
                                              QVariant::fromValue(location));
}

// Needs a record, and expects refusal to have passed. An empty text field is stored as empty text,
// even where the record had none before.
void LocEditControl::writeRecord()
{
    QNPAssetLocation& location = *m_locationRecord;
    location.name = m_tagNameCtl->text();
    location.desc = m_tagDescCtl->text();
    location.address = m_tagAddressCtl->text();
    location.lotArea = m_fldLotArea->text();
    location.floorArea = m_fldFloorArea->text();
    location.zillowID = m_fldZillowID->text();
    location.zillowURL = m_fldZillowURL->text();
    location.bankInfo = m_fldBankInfo->text();
    location.managerInfo = m_fldManagerInfo->text();
    location.tenantInfo = m_fldtenantInfo->text();
    location.purchaseTS = purchaseTSB();
    location.purchasePrice = amountOf(m_fldPurchasePrice);
    location.estimatedValue = amountOf(m_fldEstimatedValue);
    location.mortgageAmount = amountOf(m_fldMortgageAmount);
    location.interestRate = amountOf(m_fldInterestRate);
    location.useGeoLocation = m_useGeoLocation;
    // In address mode the stored coordinates stay in the record, so they are there again when the
    // user returns to coordinates mode.
    if (!m_useGeoLocation)
        return;
    const auto pair = LocationCoordinates::readPair(m_longitude->text(), m_latitude->text());
    if (pair.blank)
        return;
    location.longitude = pair.longitude;
    location.latitude = pair.latitude;
}

QStringList LocEditControl::editedRecordIDs() const
{
    // While adding, the list holds one empty string and is not itself empty.
    return {m_locationRecord ? m_locationRecord->ID.value_or(QString()) : QString()};
}

bool LocEditControl::locationIsThere()
{
    // A location not yet created cannot have gone missing. The retry below relies on this to get
    // past the check.
    if (!m_locationRecord)
        return true;
    switch (OpenRecord::follow(m_locationRecord,
                               QNData::shared()->getLocationFromID(m_locationRecord->ID))) {
    case OpenRecord::Found::Same:
        return true;
    case OpenRecord::Found::Anew:
        // The registered undo holds the record it was made with, so it is dropped and
        // saveButtonClick registers a fresh one.
        m_unsavedChange->forget();
        return true;
    case OpenRecord::Found::Gone:
        break;
    }
    // The first callback turns the edit into an addition: with the pointer cleared,
    // saveButtonClick inserts a new location from what the form still shows.
    // m_originalLocationName and the mode are kept, so the old name still passes refusal and the
    // coordinates are still written.
    RecordGoneOffer::recordGone(
        this, m_errorLabel,
        [this] {
            m_locationRecord.reset();
            m_editedLocationItemID.reset();
            m_unsavedChange->forget();
            saveButtonClick();
        },
        [this] { cancelButtonClick(); });
    // Ends the current save attempt in either case; going on is left to the callbacks.
    return false;
}

void LocEditControl::cancelButtonClick()
{
    // Comes before the window closes, so that what a failed save left behind is taken back.
    m_unsavedChange->closed();
    window()->close();
}

QString LocEditControl::toCurrencyString(double amount, const std::optional<QString>& format)
{
    return moneyFormatter(format).stringFromNumber(amount);
}

// Takes the longitude first, although the form shows the latitude first. Both are doubles, so the
// compiler does not notice a swap.
bool LocEditControl::isLocationValid(double longitude, double latitude)
{
    return LocationCoordinates::isLocationValid(longitude, latitude);
}

// Removes whitespace at both ends only: " Attic  2 " becomes "Attic  2", with the inner spaces
// kept.
QString LocEditControl::trimWhitespace(const QString& text)
{
    return text.trimmed();
}
