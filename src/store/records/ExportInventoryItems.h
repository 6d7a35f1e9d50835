#pragma once

#include "store/mapping/RecordOf.h"

class EInventoryItem;

// The document of the JSON export: {"items":[...]}.
class ExportInventoryItems : public RecordOf<ExportInventoryItems> {
public:
    static constexpr const char* ClassName = "ExportInventoryItems";
    static const KeyTable<ExportInventoryItems>& keyTable();

    RecordList<EInventoryItem> items;
};
