#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

// One item of the JSON export: every value a text, references resolved to names. Never read.
class EInventoryItem : public RecordOf<EInventoryItem> {
public:
    static constexpr const char* ClassName = "EInventoryItem";
    static const KeyTable<EInventoryItem>& keyTable();

    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> location;
    std::optional<QString> room;
    std::optional<QString> collection;
    std::optional<QString> quantity;
    std::optional<QString> yearmade;
    std::optional<QString> condition;
    std::optional<QString> serial;
    std::optional<QString> purchasedate;
    std::optional<QString> purchaseprice;
    std::optional<QString> make;
    std::optional<QString> model;
    std::optional<QString> deprate;
    IdList tags;
};
