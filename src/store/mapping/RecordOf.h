#pragma once

#include "Record.h"
#include "RecordTypes.h"

#include <optional>

class QByteArray;
class QJsonObject;
class QJsonValue;
class JsonText;
struct ReadContext;
struct WriteContext;
template <class R> class KeyTable;

// The record operations of a class, all driven by Derived::keyTable(). Each record class
// instantiates them in its own source file (see RecordOfImpl.h), which keeps the headers light.
template <class Derived, class Base = Record> class RecordOf : public Base {
public:
    QString className() const override;
    bool equals(const Record& other) const override;
    size_t hashValue() const override;
    QString description() const override;

    QJsonObject toJson(WriteContext& ctx) const;
    // The same as compact JSON text, appended to out; much faster for whole data files.
    void toJsonText(QByteArray& out, WriteContext& ctx) const;
    void toJsonText(JsonText& out, WriteContext& ctx) const;
    // Asks for the memory of the record's texts ahead of a write (see FieldCodec<RecordList>).
    void prefetchTexts() const;
    // A record from a JSON value, or none with the reason when the value is not an object or a
    // strict read finds an invalid value.
    static std::shared_ptr<Derived> fromJson(const QJsonValue& value, const ReadContext& ctx,
                                             QString* error = nullptr);
    // The same from an object the caller gives up; its JSON goes while it is read.
    static std::shared_ptr<Derived> fromJsonTaking(QJsonObject&& object, const ReadContext& ctx,
                                                   QString* error = nullptr);
    // A new record of the same class with the same field values; lists and nested records are
    // shared, not copied.
    std::shared_ptr<Derived> copy() const;

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};
