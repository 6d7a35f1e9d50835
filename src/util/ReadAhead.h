#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The records of a list lie far apart in memory, and a rebuild reads them one after the other:
// asking a few places ahead for the line that will be read lets its reading overlap the work
// on the records before, instead of waiting for each in turn.
class ReadAhead {
public:
    static constexpr qsizetype distance = 8;

    // The record that far ahead of the position; none past the end.
    template <class T>
    static const T* ahead(const QList<std::shared_ptr<T>>& records, qsizetype position,
                          qsizetype by = distance)
    {
        const qsizetype at = position + by;
        return at < records.size() ? records.at(at).get() : nullptr;
    }

    // Asks for the line of the record's field; nothing without a record.
    template <class T, class Field> static void field(const T* record, Field T::*member)
    {
        if (record)
            __builtin_prefetch(&(record->*member));
    }

    // Asks for the characters of the record's text, once the record itself is at hand.
    template <class T> static void text(const T* record, std::optional<QString> T::*member)
    {
        if (record && record->*member)
            __builtin_prefetch((record->*member)->constData());
    }

    // Asks for the start of the record, which its count of owners shares.
    template <class T> static void start(const T* record)
    {
        if (record)
            __builtin_prefetch(record);
    }
};
