#pragma once

#include "platform/AddressBook.h"
#include "ui/common/RecordEditor.h"

#include <QImage>
#include <QList>

#include <memory>
#include <optional>

class AGAvatarImageView;
class ChromeTableView;
class QLineEdit;
class QNP_Contact;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;

// The add and edit form of a contact: name, notes, e-mail, phone, postal address and photo,
// opened through an EditorOpener with no owner. The photo is picked from a file, dropped on
// the photo, or comes with an entry of the address book (a vCard file the user picks once,
// listed whole once picked and searched by name), whose name, note, photo, first phone number,
// first e-mail address and postal addresses a double click on a search result transfers. The
// name must not be blank nor another contact's exact name. A save posts "dataReFetched" and
// then "ContactsSave".
//
// The stored photo text is rewritten only when the user picked, dropped, transferred or removed
// a photo, so a photo that this system cannot show survives edits of the other fields.
class EditContact : public RecordEditor {
    Q_OBJECT

public:
    explicit EditContact(QWidget* parent = nullptr);

    const std::shared_ptr<QNP_Contact>& objectRecord() const { return m_objectRecord; }
    void setObjectRecord(std::shared_ptr<QNP_Contact> contact);
    // The screen hands over its mode; the form does not use it.
    void setCanReorder(bool canReorder) { m_canReorder = canReorder; }
    bool CanReorder() const { return m_canReorder; }
    void setValues() override;

    // The photo: a click opens the file dialog; a drop gives the dropped file's path (empty
    // for dropped image data); remove shows the placeholder, and the next save stores "".
    void imageClick();
    void dropComplete(const QString& path);
    void deleteImageClick();

    // The address book: the search field's text, the file to search, the results.
    void searchAction();
    void getMatchingContacts(const QString& text);
    void chooseAddressBook();
    const std::optional<QList<AddressBookEntry>>& contactSearch() const { return m_contactSearch; }
    void contactItemDoubleClickHandler();
    // Transfers the selected result, else the clicked one, into the fields.
    void transferContactInfo();
    void clearAll();
    static QStringList parseAddressWithContac(const AddressBookEntry& entry);
    void appendToAddressTextView(const QString& text);

    QLineEdit* categoryNameCtl() const { return m_categoryNameCtl; }
    QLineEdit* categoryDescCtl() const { return m_categoryDescCtl; }
    QLineEdit* emailCtl() const { return m_emailCtl; }
    QLineEdit* phoneCtl() const { return m_phoneCtl; }
    QPlainTextEdit* addressCtl() const { return m_addressCtl; }
    AGAvatarImageView* photoCtl() const { return m_photoCtl; }
    QLineEdit* searchField() const { return m_searchField; }
    ChromeTableView* contactsTableView() const { return m_contactsTableView; }
    QPushButton* transferBtn() const { return m_transferBtn; }

protected:
    QStringList requiredTexts() const override;
    QString requiredMessage() const override;
    // The duplicate check, and the photo's text when the user changed the photo.
    bool readForm() override;
    bool hasRecord() const override { return m_objectRecord != nullptr; }
    OpenRecord::Found findRecordAgain() override;
    QString recordID() const override;
    void forgetRecord() override { m_objectRecord.reset(); }
    void insertRecord() override;
    std::function<void()> withdrawal() const override;
    std::function<void()> restoration() const override;
    void writeFields() override;
    QStringList savedNotifications() const override;
    bool hasOtherUnsavedChange() const override { return m_photoChanged; }
    // Return in the search field searches, and saves nothing: the field takes the key before
    // the search runs, since the search may open a dialog that takes the keyboard meanwhile.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QWidget* buildSearch();
    void showPlaceholder();
    // The user's own picture: shown, kept, and stored at the next save.
    void setPhoto(const QImage& picture);
    void reloadResults();
    void selectionDidChange();

    std::shared_ptr<QNP_Contact> m_objectRecord;
    std::optional<QString> m_originalCategoryName;
    std::optional<QList<AddressBookEntry>> m_contactSearch;
    bool m_canReorder = false;
    bool m_photoChanged = false;
    QString m_photoText;
    int m_clickedRow = -1;

    QLineEdit* m_categoryNameCtl = nullptr;
    QLineEdit* m_categoryDescCtl = nullptr;
    QLineEdit* m_emailCtl = nullptr;
    QLineEdit* m_phoneCtl = nullptr;
    QPlainTextEdit* m_addressCtl = nullptr;
    AGAvatarImageView* m_photoCtl = nullptr;
    QPushButton* m_deleteImageButton = nullptr;
    QLineEdit* m_searchField = nullptr;
    QPushButton* m_chooseBookButton = nullptr;
    ChromeTableView* m_contactsTableView = nullptr;
    QStandardItemModel* m_results = nullptr;
    QPushButton* m_transferBtn = nullptr;
};
