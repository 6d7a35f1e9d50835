#pragma once

#include "PackingItems.h"
#include "ui/common/RecordEditor.h"

#include <memory>

class HoverTableView;
class PackingItemPicker;
class Popover;
class QAction;
class QLineEdit;
class QNP_PackingList;
class QPushButton;
template <class T> class RecordTableModel;

// The add and edit form of a packing list: its name, note and items, opened through an
// EditorOpener with no owner. The items are a working list until Save: added ones go at the
// end, removed ones leave it entirely. The name must not be blank nor another list's exact
// name. A save writes the name, the note and the working list's IDs into the list, and posts
// "dataReFetched" and then "PListRecordSave".
class PackingEditControl : public RecordEditor {
    Q_OBJECT

public:
    explicit PackingEditControl(QWidget* parent = nullptr);

    const std::shared_ptr<QNP_PackingList>& packingRecord() const { return m_packingRecord; }
    void setPackingRecord(std::shared_ptr<QNP_PackingList> list);
    // As EditorOpener hands the record over.
    void setObjectRecord(std::shared_ptr<QNP_PackingList> list)
    {
        setPackingRecord(std::move(list));
    }
    void setValues() override;

    const PackingItems::Items& itemsArray() const { return m_itemsArray; }
    // Opens the item selection at sender (the items table without one), or closes it.
    void addItemsClick(QWidget* sender);
    // Takes the selected rows' items off the working list.
    void removetemsClick();
    Popover* RBLSelectionPopover() const;
    PackingItemPicker* picker() const { return m_picker; }

    QLineEdit* tagNameCtl() const { return m_tagNameCtl; }
    QLineEdit* tagDescCtl() const { return m_tagDescCtl; }
    HoverTableView* itemsTableView() const { return m_itemsTableView; }
    QPushButton* addItemBtn() const { return m_addItemBtn; }
    QPushButton* removeItemBtn() const { return m_removeItemBtn; }
    QAction* removeItemMenuCommand() const { return m_removeItemMenuCommand; }

protected:
    QStringList requiredTexts() const override;
    QString requiredMessage() const override;
    // The duplicate check.
    bool readForm() override;
    bool hasRecord() const override { return m_packingRecord != nullptr; }
    OpenRecord::Found findRecordAgain() override;
    QString recordID() const override;
    void forgetRecord() override { m_packingRecord.reset(); }
    void insertRecord() override;
    std::function<void()> withdrawal() const override;
    std::function<void()> restoration() const override;
    void writeFields() override;
    QStringList savedNotifications() const override;

private:
    void buildForm();
    void showItems(PackingItems::Items items);
    void selectionDidChange();

    std::shared_ptr<QNP_PackingList> m_packingRecord;
    std::optional<QString> m_originalTagName;
    PackingItems::Items m_itemsArray;
    PackingItemPicker* m_picker;
    QLineEdit* m_tagNameCtl = nullptr;
    QLineEdit* m_tagDescCtl = nullptr;
    HoverTableView* m_itemsTableView = nullptr;
    RecordTableModel<SB_InventoryItem>* m_itemsModel = nullptr;
    QPushButton* m_addItemBtn = nullptr;
    QPushButton* m_removeItemBtn = nullptr;
    QAction* m_removeItemMenuCommand = nullptr;
};
