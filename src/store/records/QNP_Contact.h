#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

// A person who may inherit items or borrow them ("contacts"). The photo is the Base64 text of
// the picture, carried exactly as read.
class QNP_Contact : public RecordOf<QNP_Contact> {
public:
    static constexpr const char* ClassName = "QNP_Contact";
    static const KeyTable<QNP_Contact>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> notes;
    std::optional<QString> address;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> photo;
};
