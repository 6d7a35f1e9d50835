#pragma once

#include "store/mapping/KeyTable.h"
#include "store/mapping/RecordOf.h"

#include <QString>

// A record of the companion's model packet that carries only a name: ID, name and description
// copied from the store's record of the same kind. Rooms, collections and locations share it.
template <class Derived> class SYNC_NamedRecord : public RecordOf<Derived> {
public:
    static const KeyTable<Derived>& keyTable()
    {
        using Text = std::optional<QString>;
        static const KeyTable<Derived> table({
            field<Derived, Text>("ID", "ID", &Derived::ID),
            field<Derived, Text>("name", "name", &Derived::name),
            field<Derived, Text>("desc", "desc", &Derived::desc),
        });
        return table;
    }

    template <class Source> static std::shared_ptr<Derived> initWith(const Source& source)
    {
        auto record = std::make_shared<Derived>();
        record->ID = source.ID;
        record->name = source.name;
        record->desc = source.desc;
        return record;
    }

    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> desc;
};
