#pragma once

#include "SB_InventoryItem.h"

// A row of the item lists of the rooms, collections, tags, packing-list and contacts screens.
// It holds the item itself, so it always shows the item's present values; its own item fields
// stay absent.
class QNP_CategoryEx : public RecordOf<QNP_CategoryEx, SB_InventoryItem> {
public:
    static constexpr const char* ClassName = "QNP_CategoryEx";
    static const KeyTable<QNP_CategoryEx>& keyTable();

    std::shared_ptr<SB_InventoryItem> category;
    bool isAsset = false;

    static std::shared_ptr<QNP_CategoryEx> initFrom(std::shared_ptr<SB_InventoryItem> item,
                                                    bool isAsset);
};
