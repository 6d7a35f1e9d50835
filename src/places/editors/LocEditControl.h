#pragma once

#include "ui/common/Popover.h"

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

class DateField;
class QLabel;
class QLineEdit;
class QNPAssetLocation;
class QRadioButton;
class UnsavedChange;
class UnsavedChangeQuestion;

// The popover editor of one property location: name, description, address or map coordinates,
// purchase date and price, estimated value, mortgage and interest rate, areas and the bank,
// manager, tenant and listing texts. The purchase date is typed or picked, and empty while the
// location has none. Save refuses a blank name, a name another location has exactly,
// coordinates that do not read or lie out of range, a date and amounts that do not read; it
// creates the location through the store or changes it in place, saves under the progress
// overlay and posts "LocRecordSave" with the location. The screen that opened it closes it on
// that notification. A failed save shows its reason and the next Save saves the same location.
// When the editor closes without a successful save, a new location leaves the store and a
// stored one gets back the values the store last saved, posted as after a save (see
// UnsavedChange). A close the user starts (Escape, the command again) asks first whether to
// discard what the form holds unsaved. One editor serves one opening; the locations screen and
// the dashboard both open it.
class LocEditControl : public QWidget, public PopoverContent {
    Q_OBJECT

public:
    explicit LocEditControl(QWidget* parent = nullptr);

    std::shared_ptr<QNPAssetLocation> locationRecord() const { return m_locationRecord; }
    // The location to edit, none to add one.
    void setLocationRecord(std::shared_ptr<QNPAssetLocation> location);
    // Fills the controls from the location, or for a new one; run as the popover is about to
    // show.
    void setValues();
    // The edited location's ID; none while adding.
    const std::optional<QString>& editedLocationItemID() const { return m_editedLocationItemID; }

    void saveButtonClick();
    // Closes the popover's window; nothing is written.
    void cancelButtonClick();
    // Switches between address and coordinates mode; the mode reaches the record on Save.
    void addressRadioClick();
    // The live check of the coordinates while they are typed.
    void geoChanged();

    // Whether the coordinates mode is on in the form.
    bool usesGeoLocation() const { return m_useGeoLocation; }
    // The purchase date as Save writes it: none while the field is empty; the stored date and
    // time while the field shows its day.
    std::optional<QDateTime> purchaseTSB() const;
    DateField* purchaseDateField() const { return m_fldPurchaseDate; }

    // Closes at once while the form shows what it was filled with, else asks.
    bool popoverShouldClose(Popover* popover) override;
    // The form shows other than it was filled with.
    bool hasUnsavedChanges() const override;
    // The location's.
    QStringList editedRecordIDs() const override;

    // Money text with at most two fraction digits and the negative format, "(¤00.0)" when none.
    static QString toCurrencyString(double amount,
                                    const std::optional<QString>& format = std::nullopt);
    static bool isLocationValid(double longitude, double latitude);
    static QString trimWhitespace(const QString& text);

private:
    // Whether the location is still in the open inventory; when it is not, the user is told and
    // asked (RecordGoneOffer).
    bool locationIsThere();
    QLineEdit* field(const char* name);
    void buildLayout();
    void showMode();
    void showError(const QString& message);
    // The first check Save fails, as its message; none when every check passes.
    std::optional<QString> refusal() const;
    // Whether a location other than the edited one has exactly this name.
    bool nameInUse(const QString& name) const;
    // The amount of a money or rate field: 0 when empty, none when the text does not read.
    std::optional<double> amountOf(const QLineEdit* field) const;
    void writeRecord();
    // What a save posts; the screens show the location as it is in memory.
    static void postSaved(const std::shared_ptr<QNPAssetLocation>& location);

    std::shared_ptr<QNPAssetLocation> m_locationRecord;
    std::optional<QString> m_originalLocationName;
    std::optional<QString> m_editedLocationItemID;
    // The location's purchase date as the form was filled.
    std::optional<QDateTime> m_filledPurchaseTS;
    bool m_useGeoLocation = false;
    bool m_saveInFlight = false;
    UnsavedChange* m_unsavedChange;
    UnsavedChangeQuestion* m_closeQuestion;

    QLabel* m_titleLabel;
    QLabel* m_errorLabel;
    QLineEdit* m_tagNameCtl;
    QLineEdit* m_tagDescCtl;
    QLineEdit* m_tagAddressCtl;
    QLineEdit* m_fldLotArea;
    QLineEdit* m_fldFloorArea;
    QLineEdit* m_fldZillowID;
    QLineEdit* m_fldZillowURL;
    QLineEdit* m_fldBankInfo;
    QLineEdit* m_fldManagerInfo;
    QLineEdit* m_fldtenantInfo;
    QLineEdit* m_fldPurchasePrice;
    QLineEdit* m_fldEstimatedValue;
    QLineEdit* m_fldMortgageAmount;
    QLineEdit* m_fldInterestRate;
    DateField* m_fldPurchaseDate;
    QRadioButton* m_addressRadio;
    QRadioButton* m_geoRadio;
    QLineEdit* m_longitude;
    QLineEdit* m_latitude;
};
