#pragma once

#include "ACatBGView.h"
#include "ui/common/Popover.h"
#include "ui/common/TokenFieldDelegate.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class CustomizableTabView;
class MonthCalendarView;
class Popover;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QNPAssetLocation;
class QNP_CategoryDocument;
class QNP_Collections;
class QNP_Contact;
class QNP_Insurance;
class QNP_Rooms;
class QNP_Tags;
class SB_InventoryItem;
class TagTokenField;
class UnsavedChangeQuestion;

// The add and edit form of one inventory item, the content of an item-edit popover. Every
// screen that edits items opens it the same way, with a new editor for each opening:
//
//     auto* editor = new EditAssetCategoryViewController;
//     auto* popover = new Popover(this);
//     popover->setContentWidget(editor);
//     popover->setDefaultProperties_ItemEdit();
//     connect(popover, &Popover::popoverWillShow, editor, [editor] {
//         editor->setValues();
//         editor->setSecondaryEdit(true); // rooms, collections, locations, tags, contacts
//     });
//     connect(popover, &Popover::popoverDidClose, this, [=] {
//         m_editedItemID = editor->editedItemInventoryItemID();
//         popover->deleteLater();
//     });
//     editor->setAssetRecord(item); // none adds a new item
//     popover->showRelativeTo({}, button, Qt::BottomEdge);
//
// Save checks the form, looks the item up again by its ID in the open inventory (when it is gone
// the user is told and may keep the typing as a new item, see RecordGoneOffer; the chosen tags
// are found again by ID or name), creates the item when adding, writes the form into the item,
// saves the inventory under the progress HUD and posts "NewInventoryRecordSave" (a new item) or
// "dataReFetched" (not for a secondary edit) and "AssetCategorySave" (a changed item), each
// with the item; the opener closes the popover on them. A failed save shows its reason and
// keeps the editor open. Save writes only the fields the user changed: a field left as it was
// filled keeps the item's value, none included, and a value another writer set meanwhile.
// Any close without a successful save counts as Cancel: the tags the editor created that no
// other item carries and an item it inserted leave the inventory again, and an item it changed
// gets back the values the store last saved, posted as after a save so that the screens show
// it so. A close the user starts (Escape, the opening command again) asks first whether to
// discard what the form holds unsaved.
class EditAssetCategoryViewController : public ACatBGView,
                                        public TokenFieldDelegate,
                                        public PopoverContent {
    Q_OBJECT

public:
    using TagList = QList<std::shared_ptr<QNP_Tags>>;
    using DocumentList = QList<std::shared_ptr<QNP_CategoryDocument>>;

    // Builds the form from the open inventory as it is now: its lists, pop-ups and labels.
    explicit EditAssetCategoryViewController(QWidget* parent = nullptr);
    ~EditAssetCategoryViewController() override;

    // ---- What openers use ------------------------------------------------------------------
    // The item shown and saved; none adds a new one, which the first save creates.
    const std::shared_ptr<SB_InventoryItem>& assetRecord() const { return m_assetRecord; }
    void setAssetRecord(std::shared_ptr<SB_InventoryItem> record);
    // Fills the form from assetRecord, or empties it for a new item; just before showing.
    void setValues();
    // A secondary edit posts no "dataReFetched" after saving a changed item.
    bool secondaryEdit() const { return m_secondaryEdit; }
    void setSecondaryEdit(bool secondaryEdit) { m_secondaryEdit = secondaryEdit; }
    // The item the editor saved last; none before its first save.
    const std::optional<QString>& editedItemInventoryItemID() const
    {
        return m_editedItemInventoryItemID;
    }

    // ---- State -----------------------------------------------------------------------------
    bool isNewItemRecord() const { return m_isNewItemRecord; }
    const std::optional<QDateTime>& purchaseTSB() const { return m_purchaseTSB; }
    const QDateTime& createTSB() const { return m_createTSB; }
    // As the field shows it: percent a year.
    double percentDepreciation() const { return m_percentDepreciation; }
    bool isDepreciable() const { return m_isDepreciable; }
    bool defaultSetTrackValues() const { return m_defaultSetTrackValues; }
    // The records chosen in the pop-ups; none for their first entry.
    const std::shared_ptr<QNPAssetLocation>& newLocRow() const
    {
        return m_generalPage.location.chosen();
    }
    const std::shared_ptr<QNP_Insurance>& newInsuranceRow() const
    {
        return m_purchasePage.insurance.chosen();
    }
    const std::shared_ptr<QNP_Rooms>& newRoomRow() const { return m_generalPage.room.chosen(); }
    const std::shared_ptr<QNP_Contact>& newHeirRow() const { return m_generalPage.heir.chosen(); }
    const std::shared_ptr<QNP_Collections>& newCollectionRow() const
    {
        return m_generalPage.collection.chosen();
    }
    // The tags chosen for the item; the names the editor itself put into the token field;
    // the IDs of the tags created by typing (none before the first).
    const TagList& tokenObjectArray() const { return m_tokenObjectArray; }
    const QStringList& tokenFieldArray() const { return m_tokenFieldArray; }
    const std::optional<QStringList>& addedTagsArray() const { return m_addedTagsArray; }
    const DocumentList& availableDocuments() const { return m_documentsPage.availableDocuments; }
    const DocumentList& assignedDocuments() const { return m_documentsPage.assignedDocuments; }

    // ---- Actions of the form ---------------------------------------------------------------
    void saveButtonClick();
    void cancelButtonClick();
    void addTokenCLick();
    void trackValuesChanged();
    void depreciableChange();
    void locationChange();
    void insuranceChange();
    void roomChange();
    void heirChange();
    void collectionChange();
    void archiveChanged();
    // The purchase-date and creation-date calendars, each in a transient popover below its
    // button, made on first use.
    void datButtonClick();
    void createButtonClick();
    void didSelectDate(const QDate& date, MonthCalendarView* sender);
    // The calendar popover of a date field, made on first use and kept: the creation date's for
    // the creation date field, the purchase date's for any other.
    Popover* createCalendarPopover(QLineEdit* field);
    // Keeps only the chosen tags whose names the token field shows.
    void updateTagFieldValues();
    void assignDocClick();
    void removeDocClick();

    // The calendars and their popovers; none before first use.
    Popover* calendarPopover() const { return m_calendarPopover; }
    MonthCalendarView* calendarView() const { return m_calendarView; }
    Popover* calendarPopoverCreate() const { return m_calendarPopoverCreate; }
    MonthCalendarView* calendarViewCreate() const { return m_calendarViewCreate; }

    // Closes at once while the form shows what it was filled with, else asks.
    bool popoverShouldClose(Popover* popover) override;
    // The form shows other than it was filled with, or holds typing not yet read (a tag).
    bool hasUnsavedChanges() const override;
    // The item's.
    QStringList editedRecordIDs() const override;
    // The next or the previous page of the form, round; Ctrl+Tab and Ctrl+PgDn, Ctrl+Shift+Tab
    // and Ctrl+PgUp.
    void showNextPage(int step);

    // ---- Token field -----------------------------------------------------------------------
    QStringList completionsForSubstring(TokenField* field, const QString& substring, int tokenIndex,
                                        int* selectedIndex) override;
    QStringList shouldAddObjects(TokenField* field, const QStringList& tokens, int index) override;

    // ---- Utilities -------------------------------------------------------------------------
    // White space and line breaks trimmed from both ends.
    static QString trimWhitespace(const QString& text);

protected:
    void hideEvent(QHideEvent* event) override;
    // Return that no field took (a text area makes a new line, the tag field ends a tag) saves.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct FormValues;
    // A field of numbers and the item's number behind it.
    struct NumberField {
        QLineEdit* field;
        std::optional<double> SB_InventoryItem::*member;
    };

    // Building the form.
    void buildView();
    QWidget* buildGeneralTab();
    QWidget* buildPurchaseTab();
    QWidget* buildWarrantyTab();
    QWidget* buildPropertyTab();
    QWidget* buildCustomTab();
    QWidget* buildNotesTab();
    QWidget* buildDocumentsTab();
    void keepRoomForTabPages();
    void setComboBoxes();
    void rebuildTagMenu();
    void prepareTokenField();
    void rebuildPopUps();
    void rebuildConditionList();
    void showCustomFieldLabels();
    void showWeightUnit();
    void addPageShortcuts();

    // Filling.
    void fillFields(const SB_InventoryItem& item);
    void fillPopUps(const SB_InventoryItem& item);
    void fillTags(const SB_InventoryItem& item);
    void fillDocuments(const SB_InventoryItem& item);
    void showPicture(const SB_InventoryItem& item);
    void showPurchaseDate();
    void showCreateDate();

    // Dates typed or picked.
    void commitDateFields();
    void showCalendar(bool creation);
    MonthCalendarView* makeCalendar(Popover** popover);

    // Saving.
    // Whether the item is still in the open inventory, looked up by its ID; when it is not, the
    // user is told and asked (RecordGoneOffer).
    bool itemIsThere();
    void findTagsAgain();
    // Why the form cannot be saved; a null text when it can.
    QString readForm(FormValues* values) const;
    void rememberFilledForm();
    QList<NumberField> numberFields() const;
    void insertNewItem(const QString& name, const QString& desc);
    void writeChangedFields(SB_InventoryItem& item, const FormValues& values);
    void writeForm(SB_InventoryItem& item, const FormValues& values);
    void writeFields(SB_InventoryItem& item, const FormValues& values);
    void writeTags(SB_InventoryItem& item);
    // The tags this editor created that are no longer chosen leave the inventory.
    void dropRemovedNewTags();
    static bool isCarriedByAnItem(const QString& tagID);
    void writeDocuments(SB_InventoryItem& item);
    void showError(const QString& text);
    void saveSucceeded();
    void saveFailed();
    // What a close without a successful save takes back.
    void discardUnsavedChanges();
    // The same in the store, as it is now; it may run after the editor is gone.
    std::function<void()> takingBack() const;
    // What the save of a changed item posts.
    static void postChangedItem(const std::shared_ptr<SB_InventoryItem>& item, bool secondary);
    void closeEditor();

    void reloadDocumentTables();
    void moveSelectedDocuments(QListWidget* table, DocumentList& from, DocumentList& to);
    void setTokenFieldCategoryTags();

    // A pop-up of records with the records behind its entries and the one chosen. Its first
    // entry chooses none; each further entry holds its record's ID.
    template <class T> class RecordPopUp {
    public:
        QComboBox* popUp = nullptr;
        // The entries anew: the first one, then one per record of the store's list that has a
        // title, in stored order.
        template <class Title>
        void fill(const QString& firstTitle,
                  const std::shared_ptr<QList<std::shared_ptr<T>>>& records, Title title);
        // Chooses the record and shows its entry; a record without one stays chosen, unseen
        // behind the first entry.
        void choose(std::shared_ptr<T> record);
        // Takes the record of the entry the user picked.
        void takePickedEntry();
        const std::shared_ptr<T>& chosen() const { return m_chosen; }

    private:
        QList<std::shared_ptr<T>> m_entries;
        std::shared_ptr<T> m_chosen;
    };

    // The controls above the tab pages.
    struct Heading {
        QLabel* titleLabel = nullptr;
        QLabel* nameLabel = nullptr;
        QLabel* errorLabel = nullptr;
        QLineEdit* categoryNameCtl = nullptr;
        QPlainTextEdit* categoryDescCtl = nullptr;
        QLabel* thumbnailViewCtl = nullptr;
        QLabel* flagImageView = nullptr;
        QCheckBox* archivedCtl = nullptr;
        QCheckBox* flagCtl = nullptr;
        TagTokenField* tokenField = nullptr;
        QComboBox* tokenNamesPopup = nullptr;
        QPushButton* addTokenButton = nullptr;
    };
    // The controls of each tab page.
    struct GeneralPage {
        QLineEdit* serialNumber = nullptr;
        QComboBox* makeCombo = nullptr;
        QLineEdit* model = nullptr;
        QComboBox* conditionCombo = nullptr;
        QLineEdit* yearMade = nullptr;
        QLineEdit* quantity = nullptr;
        QLineEdit* weight = nullptr;
        QLabel* weightUnitLabel = nullptr;
        RecordPopUp<QNPAssetLocation> location;
        RecordPopUp<QNP_Rooms> room;
        RecordPopUp<QNP_Collections> collection;
        RecordPopUp<QNP_Contact> heir;
    };
    struct PurchasePage {
        QLineEdit* purchaseDateCtl = nullptr;
        QToolButton* purchaseDateButton = nullptr;
        QComboBox* purchaseFromCombo = nullptr;
        QLineEdit* purchasePriceCtl = nullptr;
        QLabel* purchasePriceTotalLabel = nullptr;
        QLineEdit* purchaseCostCtl = nullptr;
        // Policies of locations only.
        RecordPopUp<QNP_Insurance> insurance;
        QLineEdit* createDateCtl = nullptr;
        QToolButton* createDateButton = nullptr;
        QCheckBox* trackValues = nullptr;
        QCheckBox* depreciableCtl = nullptr;
        QLabel* depLabel = nullptr;
        QLineEdit* percentCtl = nullptr;
    };
    struct WarrantyPage {
        QLineEdit* warrantyIssuer = nullptr;
        QLineEdit* warrantyContract = nullptr;
        QLineEdit* warrantyTerm = nullptr;
    };
    struct PropertyPage {
        QLineEdit* propAddress = nullptr;
        QLineEdit* zillowID = nullptr;
        QLineEdit* zillowURL = nullptr;
        QLineEdit* propertyManager = nullptr;
        QLineEdit* floorArea = nullptr;
        QLineEdit* lotArea = nullptr;
    };
    struct CustomPage {
        QList<QLabel*> customFieldNames; // aFieldName ... gFieldName
        QList<QLineEdit*> customFields;  // aField ... gField
    };
    struct NotesPage {
        QPlainTextEdit* notes = nullptr;
    };
    // Kept out of the form (the constructor removes the page).
    struct DocumentsPage {
        QWidget* page = nullptr;
        QListWidget* assetDocsTable = nullptr;
        QListWidget* availableDocsTable = nullptr;
        QPushButton* assignDocumentButton = nullptr;
        QPushButton* removeDocumentButton = nullptr;
        DocumentList availableDocuments;
        DocumentList assignedDocuments;
    };

    // State.
    std::shared_ptr<SB_InventoryItem> m_assetRecord;
    bool m_isNewItemRecord = false;
    bool m_secondaryEdit = false;
    std::optional<QDateTime> m_purchaseTSB;
    QDateTime m_createTSB;
    double m_percentDepreciation = 0;
    std::optional<QString> m_editedItemInventoryItemID;
    bool m_isDepreciable = false;
    bool m_defaultSetTrackValues = true;
    TagList m_tokenObjectArray;
    QStringList m_tokenFieldArray;
    std::optional<QStringList> m_addedTagsArray;
    // The item this editor inserted, until a save of it succeeds.
    std::shared_ptr<SB_InventoryItem> m_unsavedInsert;
    // The edited item as the store last saved it, while a failed save's changes are in it.
    std::shared_ptr<SB_InventoryItem> m_savedItem;
    // The form as filled, written into a copy of the item: a field of the form that still
    // shows this value at Save is one the user left alone.
    std::shared_ptr<SB_InventoryItem> m_filledItem;
    // The texts of numberFields() as filled.
    QStringList m_filledNumberTexts;
    bool m_saveInFlight = false;
    bool m_closedWhileSaving = false;

    // Controls.
    Heading m_heading;
    GeneralPage m_generalPage;
    PurchasePage m_purchasePage;
    WarrantyPage m_warrantyPage;
    PropertyPage m_propertyPage;
    CustomPage m_customPage;
    NotesPage m_notesPage;
    DocumentsPage m_documentsPage;
    CustomizableTabView* m_tabView = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    UnsavedChangeQuestion* m_closeQuestion = nullptr;

    Popover* m_calendarPopover = nullptr;
    MonthCalendarView* m_calendarView = nullptr;
    Popover* m_calendarPopoverCreate = nullptr;
    MonthCalendarView* m_calendarViewCreate = nullptr;
};
