#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class SB_InventoryItem;

// The content of an item's value-history popover, kept plain: the item's name over its value
// in each monthly snapshot, newest month first.
class ItemValueLogView : public QWidget {
    Q_OBJECT

public:
    explicit ItemValueLogView(QWidget* parent = nullptr);

    // With isAsset the item's asset entries (its first entry of each snapshot); none shows no
    // entries.
    void setCategory(const SB_InventoryItem* item, bool isAsset);
    QStringList lines() const;

private:
    QLabel* m_name = nullptr;
    QListWidget* m_entries = nullptr;
};
