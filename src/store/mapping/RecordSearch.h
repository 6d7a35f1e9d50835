#pragma once

#include "FieldKind.h"
#include "util/TextFold.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

// The search of the record lists (rooms, collections, tags, contacts, packing lists): a record
// matches when its name contains the needle, already folded by TextFold; with searchAll also
// when the value of any other stored text field, or any element of a list of IDs, does, each
// value on its own. The needle is only ever compared, never made part of an expression, so
// quotes, "%" and backslashes match as they are.
class RecordSearch {
public:
    template <class T> static bool matches(const T& record, const QString& needle, bool searchAll)
    {
        if (record.name && TextFold::containsFolded(*record.name, needle))
            return true;
        if (!searchAll)
            return false;
        QString error;
        for (const auto& field : T::keyTable().fields()) {
            if (field.kind != FieldKind::Text && field.kind != FieldKind::IdList)
                continue;
            const QJsonValue value = field.write(record, error);
            if (value.isString() && TextFold::containsFolded(value.toString(), needle))
                return true;
            for (const QJsonValue element : value.toArray())
                if (element.isString() && TextFold::containsFolded(element.toString(), needle))
                    return true;
        }
        return false;
    }
};
