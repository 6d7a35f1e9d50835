#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QList>

#include <memory>

// What a record read from a data file could not take, as the JSON text the file had it: the
// values of its fields that were of the wrong kind or could not be read, and the members whose
// keys its class does not know (a newer version's, another program's). The writer puts them back
// where they belong, so that a save loses nothing the program cannot read. A record holds them
// shared and never changes them: a copy of the record, the save's among them, shares them too.
struct KeptValues {
    struct Value {
        qsizetype field; // the field's place in its class's key table
        QByteArray text;
        bool operator==(const Value&) const = default;
    };
    struct Member {
        QByteArray key; // as JSON text, in its quotes
        QByteArray text;
        bool operator==(const Member&) const = default;
    };

    QList<Value> values;   // in key-table order
    QList<Member> members; // in the file's order

    bool isEmpty() const { return values.isEmpty() && members.isEmpty(); }
    // The text kept for the field at that place, or none.
    const QByteArray* valueOf(qsizetype field) const;
    bool operator==(const KeptValues&) const = default;

    // The value a kept text gives as the Qt reader reads it; null when it gives none.
    static QJsonValue parse(QByteArrayView text);
    // Whether two records keep the same: none and none, or the same texts.
    static bool same(const std::shared_ptr<const KeptValues>& a,
                     const std::shared_ptr<const KeptValues>& b);
    static size_t hash(const std::shared_ptr<const KeptValues>& kept);
};
