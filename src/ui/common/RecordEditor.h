#pragma once

#include "Popover.h"
#include "store/data/OpenRecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class MonthCalendarView;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class UnsavedChange;
class UnsavedChangeQuestion;

// The base of the small record editors shown in popovers (policies, claims, loans, contacts,
// tags, packing lists, events, journal entries). A new editor serves one opening; the opener
// (see EditorOpener) hands it the record, or none for a new one, and the owner, then calls
// setValues().
//
// Save runs the same steps for every editor: the required texts are checked trimmed (they
// are stored as typed), the record is looked up again in the open inventory by its ID (a new
// record's owner too), which tells the user when it is gone and offers to keep the typing as
// a new record (see RecordGoneOffer), the amounts are read, a new record is inserted, the fields
// are written into the store's record, the inventory is saved under the progress HUD, and only
// after a successful save the editor's notifications are posted, in order, and saved() is
// emitted for the opener, which closes the popover. A failed save shows its reason in the
// error label, keeps the editor open and posts nothing; the record stays changed in memory,
// and the next Save saves it again. When the editor closes before a save of it succeeded, a
// new record leaves the store again and a stored one gets back the values the store last
// saved, after which the notifications are posted so that the screens show it so (see
// UnsavedChange). A close the user starts while the form shows other than it was filled with
// asks first whether to discard the changes (see UnsavedChangeQuestion).
class RecordEditor : public QWidget, public PopoverContent {
    Q_OBJECT

public:
    ~RecordEditor() override;

    // The owner: an item's or a location's ID, and the name the owner label shows.
    const QString& inventoryItemID() const { return m_inventoryItemID; }
    void setInventoryItemID(const QString& ownerID) { m_inventoryItemID = ownerID; }
    const std::optional<QString>& inventoryItemName() const { return m_inventoryItemName; }
    void setInventoryItemName(const std::optional<QString>& name) { m_inventoryItemName = name; }

    // Fills the form from the record, or prepares it for a new one.
    virtual void setValues() = 0;
    void saveButtonClick();
    // Closes the popover; nothing is written.
    void cancelButtonClick();

    // Names the owner under the title, for an editor left open while its screen shows
    // another item or location, so that its Save is not taken for the one shown.
    void nameOwner(const QString& name);
    // True once the owner is named: the user kept the editor for it, and is not asked again
    // as the screen's selection moves on.
    bool namesOwner() const;

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* ownerLabel() const { return m_ownerLabel; }
    QLabel* errorLabel() const { return m_errorLabel; }

    // Closes at once without changes, else asks.
    bool popoverShouldClose(Popover* popover) override;
    // Whether the form shows other than it was filled with, or the editor holds a change of
    // its own (hasOtherUnsavedChange()).
    bool hasUnsavedChanges() const override;
    // The record's and its owner's.
    QStringList editedRecordIDs() const override;

    // Money text with at most two fraction digits; "(¤00.0)" for negatives unless a format
    // is given.
    static QString toCurrencyString(double value, const std::optional<QString>& format);
    // Reads a money field as the currency formatter writes it, or a plain number with a
    // decimal point; an empty field is 0. False for a text that is no finite amount.
    static bool readMoneyField(const QLineEdit* field, double* value);
    // The amount as money text; an empty field for none.
    static void showAmount(QLineEdit* field, const std::optional<double>& value);
    // White space and line breaks trimmed from both ends.
    static QString trimWhitespace(const QString& text);

signals:
    // The save succeeded and the notifications are posted.
    void saved();

protected:
    explicit RecordEditor(QWidget* parent = nullptr);

    // ---- What each editor gives the save ---------------------------------------------------
    // The texts that must not be blank, in the order they are checked, and the message.
    virtual QStringList requiredTexts() const = 0;
    virtual QString requiredMessage() const = 0;
    // Reads what can be refused beyond the required texts (amounts); shows the reason itself.
    virtual bool readForm() { return true; }
    virtual bool hasRecord() const = 0;
    // Looks the record up again by its ID in the open inventory (OpenRecord::findAgain()), and
    // forgets it, so that the next save inserts a new one.
    virtual OpenRecord::Found findRecordAgain() = 0;
    // The record's ID; empty while there is none.
    virtual QString recordID() const = 0;
    virtual void forgetRecord() = 0;
    // Whether a record of the kind is an item's or a location's (inventoryItemID()).
    virtual bool isOwned() const { return false; }
    virtual void insertRecord() = 0;
    // How to take the record insertRecord() made out of the store again; it may run after the
    // editor is gone.
    virtual std::function<void()> withdrawal() const = 0;
    // How to put the stored record back as it is now, before writeFields() changes it; it may
    // run after the editor is gone. UnsavedChange::restoring() serves most editors.
    virtual std::function<void()> restoration() const = 0;
    virtual void writeFields() = 0;
    // Posted after a successful save, in this order, each with its object (none by default).
    virtual QStringList savedNotifications() const = 0;
    virtual QVariant savedObject(const QString& /*notification*/) const { return {}; }
    // A change no field shows, such as a picture.
    virtual bool hasOtherUnsavedChange() const { return false; }

    // The form as it is shown counts as unchanged.
    void showEvent(QShowEvent* event) override;
    // A control whose text is no part of the record, such as a search field.
    void excludeFromChanges(QWidget* control);

    // ---- Helpers for the forms -------------------------------------------------------------
    void showError(const QString& text);
    // Reads an amount; a text that is no amount shows "ERROR: %1 is not a valid amount!"
    // naming the field.
    bool readAmount(const QLineEdit* field, const QString& fieldName, double* value);
    // A DateField whose month calendar is made once and kept: it opens on the field's date and
    // closes on a click outside. Each change goes into date, keeping its time of day.
    QDateEdit* makeDateField(QDateTime* date);
    static void showDate(QDateEdit* field, const QDateTime& date);
    // A one-line and a multi-line field of the form, named for the tests.
    static QLineEdit* textField(const QString& objectName);
    static QPlainTextEdit* descriptionField(const QString& objectName);
    // A label that shows user text as it is, never as markup.
    static QLabel* plainLabel(const QString& text = {});
    // The title and error labels above the form, and the Cancel and Save buttons below it.
    void layOut(QWidget* form);

private:
    using Notifications = QList<std::pair<QString, QVariant>>;

    // Whether the record, or the owner a new one is for, is still in the open inventory; when
    // it is not, the user is told and asked.
    bool recordIsThere();
    void keepAsNewRecord();
    Notifications notifications() const;
    static void post(const Notifications& notifications);
    // The stored record back as it is now, then shown so.
    std::function<void()> takingBack() const;

    QString m_inventoryItemID;
    std::optional<QString> m_inventoryItemName;
    QLabel* m_titleLabel;
    QLabel* m_ownerLabel;
    QLabel* m_errorLabel;
    bool m_saveInFlight = false;
    UnsavedChange* m_unsavedChange;
    UnsavedChangeQuestion* m_closeQuestion;
};
