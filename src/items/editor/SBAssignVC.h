#pragma once

#include <QVariant>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class SB_InventoryItem;

// Popover content that assigns one record to the items selected on the item screen: a
// location, room, collection or heir to each of them, the first item's documents (or one of
// them) to another item, or the items to a packing list. The choice is made in a pop-up
// whose first entry chooses nothing; Save changes the records, saves and posts
// "dataReFetched", and closes the popover only once the save has succeeded.
class SBAssignVC : public QWidget {
    Q_OBJECT

public:
    enum Type : unsigned {
        Location = 0,
        Room = 1,
        Collection = 2,
        Heir = 3,
        DestinationItem = 4, // move documents
        PackingList = 5,
    };
    static constexpr unsigned TypeCount = 6;

    explicit SBAssignVC(QWidget* parent = nullptr);

    // Each opening starts afresh: the type, the selection in row order and, for type 4 only,
    // the one document to move (none: all documents of the first item). Clears every choice and
    // fills the pop-up for the type.
    void setParams(unsigned type, const QList<std::shared_ptr<SB_InventoryItem>>& items,
                   const std::optional<QString>& object);

    unsigned assignType() const { return m_assignType; }
    QComboBox* comboPopup() const { return m_comboPopup; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* errorStrLabel() const { return m_errorStrLabel; }
    // The record chosen for a type (a std::shared_ptr of its record class), null when none.
    QVariant choice(unsigned type) const { return m_choices.at(type); }

    void comboItemChange();
    void saveButtonClick();
    void cancelButtonClick();

private:
    void loadView();
    void showError(const QString& text);
    void moveDocuments(const QString& targetID);
    void assignToItems(const QString& recordID);
    void addToPackingList(const QVariant& list);

    unsigned m_assignType = Location;
    QList<std::shared_ptr<SB_InventoryItem>> m_selectedInventoryItems;
    std::optional<QString> m_paramObject;
    std::array<QVariant, TypeCount>
        m_choices; // locRow, roomRow, collRow, heirRow, itemRow, packRow
    std::array<QString, TypeCount> m_choiceIDs;
    QLabel* m_titleLabel;
    QComboBox* m_comboPopup;
    QLabel* m_errorStrLabel;
    QPushButton* m_saveButton;
    QPushButton* m_cancelButton;
};
