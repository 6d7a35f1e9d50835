#pragma once

// Included only by the source file of a record class, followed by
// `template class RecordOf<ThatClass>;`.

#include "KeyTable.h"
#include "RecordOf.h"

#include <typeinfo>

template <class Derived, class Base> QString RecordOf<Derived, Base>::className() const
{
    return QString::fromLatin1(Derived::ClassName);
}

template <class Derived, class Base> bool RecordOf<Derived, Base>::equals(const Record& other) const
{
    if (typeid(other) != typeid(*this))
        return false;
    return Derived::keyTable().equal(self(), static_cast<const Derived&>(other));
}

template <class Derived, class Base> size_t RecordOf<Derived, Base>::hashValue() const
{
    return Derived::keyTable().hash(self());
}

template <class Derived, class Base> QString RecordOf<Derived, Base>::description() const
{
    return Derived::keyTable().describe(self());
}

template <class Derived, class Base>
QJsonObject RecordOf<Derived, Base>::toJson(WriteContext& ctx) const
{
    return Derived::keyTable().write(self(), ctx);
}

template <class Derived, class Base>
void RecordOf<Derived, Base>::toJsonText(QByteArray& out, WriteContext& ctx) const
{
    JsonText text(out);
    toJsonText(text, ctx);
}

template <class Derived, class Base>
void RecordOf<Derived, Base>::toJsonText(JsonText& out, WriteContext& ctx) const
{
    Derived::keyTable().writeText(self(), out, ctx);
}

template <class Derived, class Base> void RecordOf<Derived, Base>::prefetchTexts() const
{
    Derived::keyTable().prefetchTexts(self());
}

template <class Derived, class Base>
std::shared_ptr<Derived> RecordOf<Derived, Base>::fromJson(const QJsonValue& value,
                                                           const ReadContext& ctx, QString* error)
{
    if (!value.isObject()) {
        if (error)
            *error = value.isNull() ? QStringLiteral("null") : QStringLiteral("not an object");
        return nullptr;
    }
    auto record = std::make_shared<Derived>();
    if (!Derived::keyTable().read(*record, value.toObject(), ctx, error))
        return nullptr;
    return record;
}

template <class Derived, class Base>
std::shared_ptr<Derived> RecordOf<Derived, Base>::fromJsonTaking(QJsonObject&& object,
                                                                 const ReadContext& ctx,
                                                                 QString* error)
{
    auto record = std::make_shared<Derived>();
    if (!Derived::keyTable().take(*record, std::move(object), ctx, error))
        return nullptr;
    return record;
}

template <class Derived, class Base> std::shared_ptr<Derived> RecordOf<Derived, Base>::copy() const
{
    return std::make_shared<Derived>(self());
}
