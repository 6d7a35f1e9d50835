#pragma once

#include <QWidget>

#include <array>

class ItemValues;
class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QNP_Model;
class QPlainTextEdit;
class QToolButton;
class SB_InventoryItem;

// The General tab of the item screen: the selected item's fields, read only. Controls carry the
// names the screen gives them ("nameCtl", "warrantyTermCtl", ...).
class ItemDetailForm : public QWidget {
    Q_OBJECT

public:
    explicit ItemDetailForm(QWidget* parent = nullptr);

    // Empties the form, then shows what the item has; a field the item has no value for, and a
    // room, collection, location or heir that no record of the inventory has, stay empty. The
    // current value comes from values, the newest snapshot.
    void setInventoryDetails(const SB_InventoryItem& item, const QNP_Model& model,
                             const ItemValues& values);
    void clearInventoryDetails();
    // The captions of the four custom fields: the inventory's name for each; a field whose
    // name is absent or empty is not shown. Emptying the form leaves them.
    void showCustomLabels(const QNP_Model* model);

signals:
    // The web-link button was pressed.
    void openInSafariRequested();
    // The value-history button beside the current value was pressed.
    void valueHistoryRequested();

private:
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_nameCtl = nullptr;
    QPlainTextEdit* m_descriptionCtl = nullptr;
    QPlainTextEdit* m_noteCtl = nullptr;
    QCheckBox* m_trackValue = nullptr;
    QToolButton* m_openInSafariBtn = nullptr;
    // Every one-line field, empty when cleared.
    QList<QLineEdit*> m_fields;
    QLineEdit* m_quantityCtl = nullptr;
    QLineEdit* m_serialCtl = nullptr;
    QLineEdit* m_yearmadeCtl = nullptr;
    QLineEdit* m_conditionCtl = nullptr;
    QLineEdit* m_purchaseDateCtl = nullptr;
    QLineEdit* m_makeCtl = nullptr;
    QLineEdit* m_modelCtl = nullptr;
    QLineEdit* m_purchasedFromCtl = nullptr;
    QLineEdit* m_purchasepriceCtl = nullptr;
    QLineEdit* m_replacementCostCtl = nullptr;
    QLineEdit* m_currentValueGenTab = nullptr;
    QLineEdit* m_warrantyIssuerCtl = nullptr;
    QLineEdit* m_warrantyTermCtl = nullptr;
    QLineEdit* m_warrantyContractCtl = nullptr;
    QLineEdit* m_propertyAddressCtl = nullptr;
    QLineEdit* m_zillowIDCtl = nullptr;
    QLineEdit* m_zillowURLCtl = nullptr;
    QLineEdit* m_roomCtl = nullptr;
    QLineEdit* m_collectionCtl = nullptr;
    QLineEdit* m_locationCtl = nullptr;
    QLineEdit* m_propertyManager = nullptr;
    QLineEdit* m_floorArea = nullptr;
    QLineEdit* m_lotArea = nullptr;
    QLineEdit* m_heirLabel = nullptr;
    QFormLayout* m_customFields = nullptr;
    std::array<QLabel*, 4> m_customLabels{};
    std::array<QLineEdit*, 4> m_customValues{};
};
