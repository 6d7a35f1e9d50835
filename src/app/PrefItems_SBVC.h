#pragma once

#include "ui/common/PreferencePane.h"

class SegmentedControl;

// The Inventory Items pane: which value of an item the screens show and sort by
// ("UserInventoryValueType": 0 purchase price, 1 replacement cost, 2 the value of the monthly
// snapshots). A change makes every screen reload.
class PrefItems_SBVC : public PreferencePane {
    Q_OBJECT

public:
    explicit PrefItems_SBVC(QWidget* parent = nullptr);

    QString identifier() const override { return QStringLiteral("PrefItems_SBVC"); }
    QString toolbarItemImage() const override { return QStringLiteral("InventoryPref"); }
    QString toolbarItemLabel() const override { return tr("Inventory Items"); }

    static QString valueTypeKey() { return QStringLiteral("UserInventoryValueType"); }

    void viewDidAppear() override;
    void valueTypeChanged();
    SegmentedControl* valueTypeSeg() const { return m_valueTypeSeg; }

private:
    SegmentedControl* m_valueTypeSeg;
    bool m_uiInitDone = false;
    int m_typeSelected = 0;
};
