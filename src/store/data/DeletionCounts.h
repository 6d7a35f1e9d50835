#pragma once

#include <QList>
#include <QtGlobal>

#include <memory>

class QNPAssetLocation;
class QNP_Contact;
class QNP_Model;
class SB_InventoryItem;

// What deleting a location, a contact or items touches, counted as the delete will find it, for
// the question asked before it.
namespace DeletionCounts {

struct Location {
    qsizetype items = 0;       // lose the location
    qsizetype liabilities = 0; // lose the location
    qsizetype documents = 0;   // go with their files
    qsizetype policies = 0;    // go
    qsizetype claims = 0;      // go
};
Location ofLocation(const QNP_Model& model, const QNPAssetLocation& location);

struct Contact {
    qsizetype heirItems = 0; // lose their heir
    qsizetype openLoans = 0; // keep the borrower's name
};
Contact ofContact(const QNP_Model& model, const QNP_Contact& contact);

// The items of an inventory as its list shows them: the archived ones apart. Liabilities are
// no items.
struct Inventory {
    qsizetype items = 0;
    qsizetype archived = 0;
    qsizetype total() const { return items + archived; }
};
Inventory ofInventory(const QNP_Model& model);

// What goes with the items, as QNData::deleteInventoryItems() takes it.
struct Items {
    qsizetype documents = 0; // with their files
    qsizetype events = 0;
    qsizetype journal = 0;
    qsizetype loans = 0;
    qsizetype policies = 0;
    qsizetype claims = 0;
    qsizetype snapshotValues = 0; // positive entries, taken off their snapshots' totals
};
Items ofItems(const QNP_Model& model, const QList<std::shared_ptr<SB_InventoryItem>>& items);

} // namespace DeletionCounts
