#pragma once

#include "store/data/OpenRecord.h"
#include "ui/common/Popover.h"

#include <QLatin1String>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class UnsavedChange;
class UnsavedChangeQuestion;

// The popover editor of a room or a collection: a name and a description. Save refuses a name
// that is blank, or that another record of the kind has as its exact text (unless it is the
// edited record's own name as it was when the editor was filled); it stores the name as typed,
// looks the record up again in the open inventory by its ID (offering to keep the typing as a
// new record when it is gone), creates a new record through the store, saves under the progress
// overlay and then posts
// "dataReFetched" and the kind's save notification. A failed save shows its reason in the error
// label and posts nothing; the next Save saves the same record again. When the editor closes
// without a successful save, a new record leaves the store and a stored one gets back the
// values the store last saved, and the screens are told so (see UnsavedChange). The editor never
// closes its popover after a save; its screen does, on the notification. A close the user
// starts (Escape, the command again) asks first whether to discard what the form holds
// unsaved. EditRoomsCtl and EditCollection are its two forms.
class PlaceEditor : public QWidget, public PopoverContent {
    Q_OBJECT

public:
    // The texts and the notification of one kind.
    struct Description {
        const char* addTitle;
        const char* editTitle;
        const char* emptyName;
        const char* nameInUse;
        QLatin1String saveNotification;
    };

    bool CanReorder() const { return m_canReorder; }
    // In manual order a new record is put first.
    void setCanReorder(bool canReorder) { m_canReorder = canReorder; }

    // Fills the controls from the record, or empties them for a new one.
    void setValues();
    void saveButtonClick();
    // Closes the popover's window; nothing is written.
    void cancelButtonClick();

    static QString trimWhitespace(const QString& text);

    // Closes at once while the form shows what it was filled with, else asks.
    bool popoverShouldClose(Popover* popover) override;
    // The form shows other than it was filled with.
    bool hasUnsavedChanges() const override;
    QStringList editedRecordIDs() const override { return {recordID()}; }

protected:
    PlaceEditor(const Description& description, QWidget* parent);

    virtual bool hasRecord() const = 0;
    // Looks the record up again by its ID in the open inventory (OpenRecord::findAgain()), and
    // forgets it, so that the next save inserts a new one.
    virtual OpenRecord::Found findRecordAgain() = 0;
    virtual void forgetRecord() = 0;
    // The record's ID; empty while there is none.
    virtual QString recordID() const = 0;
    virtual QString recordName() const = 0;
    virtual QString recordDesc() const = 0;
    // Whether a record of the kind other than the edited one has exactly this name.
    virtual bool nameInUse(const QString& name) const = 0;
    // Creates the record through the store, as the edited one; in manual order it goes first.
    virtual void insertRecord(const QString& name, const QString& desc) = 0;
    virtual void writeRecord(const QString& name, const QString& desc) = 0;
    // How to take the inserted record out of the store again, with what its insert changed; it
    // may run after the editor is gone.
    virtual std::function<void()> withdrawal() const = 0;
    // How to put the edited record back as it is now; it may run after the editor is gone.
    virtual std::function<void()> restoration() const = 0;

private:
    bool check(const QString& name);
    // Whether the record is still in the open inventory; when it is not, the user is told and
    // asked (RecordGoneOffer).
    bool recordIsThere();
    // What a save posts, so that the screens show the records as they are in memory.
    static void postSaved(QLatin1String notification);

    const Description& m_description;
    bool m_canReorder = false;
    bool m_saveInFlight = false;
    UnsavedChange* m_unsavedChange;
    UnsavedChangeQuestion* m_closeQuestion;
    std::optional<QString> m_originalCategoryName;
    QLabel* m_titleLabel;
    QLineEdit* m_categoryNameCtl;
    QLineEdit* m_categoryDescCtl;
    QLabel* m_errorLabel;
};
