#pragma once

#include "store/mapping/RecordTypes.h"
#include "ui/cells/QNCategoryCellView.h"
#include "ui/common/GenericSelectionRecord.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QNP_Model;
class SB_InventoryItem;

// Names each weighed item with its weight; off by default, since it lists the household's
// belongings.
Q_DECLARE_LOGGING_CATEGORY(packingWeights)

// The items of a packing list and what the packing screens work out from them, without
// widgets: the items in name order, their total weight, the item lists after adding and
// removing items, and the offer of items to add. A list names its items by ID; an ID whose item
// is gone is neither shown nor weighed.
class PackingItems {
public:
    using Items = QList<std::shared_ptr<SB_InventoryItem>>;

    // The store's items named by ids, an ID standing twice giving the item twice, sorted by name
    // case-insensitively (stable, so equal names keep the list's order).
    static Items itemsOf(const IdList& ids, bool ascending);
    static void sortByName(Items& items, bool ascending);

    // The unit shown: the stored one, else kg, or lb in the US system.
    static QString weightUnit(const std::optional<QString>& stored,
                              const QLocale& locale = QLocale());
    // "%@ %@" of the items' summed weights (quantities ignored, no weight adding nothing) and
    // the unit; empty for no items.
    static QString totalWeight(const Items& items, const std::optional<QString>& storedUnit,
                               const QLocale& locale = QLocale());

    // The list after adding: the chosen items' IDs in the given order, then those of ids whose
    // item still exists.
    static QStringList withAdded(const Items& chosen, const IdList& ids);
    // The list without every occurrence of the removed IDs; the others, also IDs whose item is
    // gone, keep their order.
    static QStringList withoutIDs(const IdList& ids, const QSet<QString>& removed);

    // One row for every item of the inventory, in store order, whose ID is not among present:
    // the name, the description as subtitle and the thumbnail.
    static GenericSelectionRecordList offer(const QNP_Model& model, const QSet<QString>& present);
    // The IDs of items.
    static QSet<QString> idsOf(const Items& items);

    // An item's row on a packing list: the list row's fields, the weight with the unit ("%@ %@",
    // empty without a weight) and the loan mark.
    static QNCategoryCellView itemCell(const SB_InventoryItem& item, const QString& unit);
};
