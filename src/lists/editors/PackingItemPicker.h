#pragma once

#include "PackingItems.h"
#include "platform/NotificationCenter.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/Popover.h"

#include <QObject>
#include <QPointer>

// The item selection of the packing list editor and screen: a multiple selection of items,
// "Select items", in a popover of its own at the anchor's right, made afresh at each opening.
// It acts only on its own controller's notifications: Select hands over the chosen items that
// still exist, in the offered order, and the popover closes; a close button closes it.
class PackingItemPicker : public QObject {
    Q_OBJECT

public:
    explicit PackingItemPicker(QWidget* owner);

    // Closes a shown selection; otherwise opens a new one offering the inventory's items not
    // among present at anchor.
    void toggle(QWidget* anchor, const QSet<QString>& present);
    bool isShown() const;
    Popover* RBLSelectionPopover() const { return m_popover; }
    GenericSelectionVC* controller() const { return m_controller; }

    void genericSelect_Selected(const NotificationCenter::Notification& notification);
    void genericSelect_Closed(const NotificationCenter::Notification& notification);

signals:
    // At least one item.
    void itemsChosen(const PackingItems::Items& items);

private:
    void close();

    QWidget* m_owner;
    QPointer<Popover> m_popover;
    QPointer<GenericSelectionVC> m_controller;
};
