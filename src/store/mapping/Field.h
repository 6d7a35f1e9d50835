#pragma once

#include "FieldCodec.h"
#include "KeptValues.h"

#include <QLatin1String>

#include <functional>
#include <type_traits>

// One row of a class's key table: the field as the system names it, its JSON key, its kind and
// the operations that its codec gives it.
template <class R> struct Field {
    QLatin1String name;
    QLatin1String key;
    FieldKind kind;
    bool stored; // false for run-time fields, which are never written or read
    std::function<QJsonValue(const R&, QString& error)> write;
    std::function<void(const R&, JsonText& out, QString& error)> writeText;
    std::function<ReadOutcome(R&, const QJsonValue&, const ReadContext&)> read;
    std::function<bool(const R&, const R&)> equal;
    std::function<size_t(const R&)> hash;
    std::function<QString(const R&)> text;
    // The same as read, for a value the caller gives up: a record list lets go of each
    // element's JSON as soon as the element is read. Stored fields only.
    std::function<ReadOutcome(R&, QJsonValue&&, const ReadContext&)> take;
    // The same as read, for a value of a DataDocument. Stored fields only.
    std::function<ReadOutcome(R&, const DataValue&, const ReadContext&)> readData;
    // A stored text field's member, so that a write can ask for the text's memory ahead.
    std::optional<QString> R::*textMember = nullptr;
    // Gives a shared list field a list of its own with the same elements, so that a change of
    // the list in place leaves the other records that shared it as they were; none for the
    // fields that are values.
    std::function<void(R&)> detach;
    // Gives the field the value it has in the kept record (a detached copy of this one): a
    // shared list keeps its own list object and takes the kept list's elements, so that the
    // screens and indexes holding the list see them; a value field is assigned.
    std::function<void(R& live, const R& kept)> putBack;
    // Whether the field holds what the JSON text reads as: a value kept as the file had it is
    // written back only while its field still holds what it was read as, so that any value set
    // since, by whatever editor or command, takes its place.
    std::function<bool(const R&, QByteArrayView text)> readsAs;
};

template <class M> constexpr bool isSharedList = false;
template <class E> constexpr bool isSharedList<std::shared_ptr<QList<E>>> = true;

// The detach of a field of kind M.
template <class R, class M> std::function<void(R&)> detacher(M R::*member)
{
    if constexpr (isSharedList<M>) {
        return [member](R& r) {
            if (r.*member)
                r.*member = std::make_shared<typename M::element_type>(*(r.*member));
        };
    } else {
        return {};
    }
}

// The putBack of a field of kind M.
template <class R, class M> std::function<void(R&, const R&)> putBacker(M R::*member)
{
    return [member](R& live, const R& kept) {
        if constexpr (isSharedList<M>) {
            if (live.*member && kept.*member) {
                *(live.*member) = *(kept.*member);
                return;
            }
        }
        live.*member = kept.*member;
    };
}

// The context a field's value is read in: a list of records is read in its own, which names
// the list's key for the records in it; any other value in the record's.
template <class Codec>
decltype(auto) inner(const ReadContext& ctx, [[maybe_unused]] const char* key)
{
    if constexpr (Codec::kind == FieldKind::RecordList)
        return ctx.list(QLatin1String(key));
    else
        return (ctx);
}

template <class R, class M> Field<R> field(const char* name, const char* key, M R::*member)
{
    using Codec = FieldCodec<M>;
    std::optional<QString> R::*textMember = nullptr;
    if constexpr (std::is_same_v<M, std::optional<QString>>)
        textMember = member;
    return Field<R>{
        QLatin1String(name),
        QLatin1String(key),
        Codec::kind,
        true,
        [member](const R& r, QString& error) { return Codec::write(r.*member, error); },
        [member](const R& r, JsonText& out, QString& error) {
            Codec::writeText(r.*member, out, error);
        },
        [member, key](R& r, const QJsonValue& v, const ReadContext& ctx) {
            return Codec::read(v, r.*member, inner<Codec>(ctx, key));
        },
        [member](const R& a, const R& b) { return Codec::equal(a.*member, b.*member); },
        [member](const R& r) { return Codec::hash(r.*member); },
        [member](const R& r) { return Codec::text(r.*member); },
        [member, key](R& r, QJsonValue&& v, const ReadContext& ctx) {
            if constexpr (requires { Codec::take(std::move(v), r.*member, ctx); })
                return Codec::take(std::move(v), r.*member, inner<Codec>(ctx, key));
            else
                return Codec::read(v, r.*member, inner<Codec>(ctx, key));
        },
        [member, key](R& r, const DataValue& v, const ReadContext& ctx) {
            return Codec::readData(v, r.*member, inner<Codec>(ctx, key));
        },
        textMember,
        detacher<R>(member),
        putBacker<R>(member),
        [member](const R& r, QByteArrayView text) {
            M read{};
            Codec::read(KeptValues::parse(text), read, ReadContext{});
            return Codec::equal(read, r.*member);
        },
    };
}

// A run-time field: compared, hashed and described like the others, never in the file.
template <class R, class M> Field<R> runtimeField(const char* name, M R::*member)
{
    Field<R> f = field<R, M>(name, "", member);
    f.stored = false;
    f.textMember = nullptr;
    return f;
}

// The same field seen from a subclass (the report rows extend the item's table).
template <class D, class B> Field<D> inheritedField(const Field<B>& f)
{
    return Field<D>{
        f.name,
        f.key,
        f.kind,
        f.stored,
        [w = f.write](const D& r, QString& error) { return w(r, error); },
        [w = f.writeText](const D& r, JsonText& out, QString& error) { w(r, out, error); },
        [rd = f.read](D& r, const QJsonValue& v, const ReadContext& ctx) { return rd(r, v, ctx); },
        [eq = f.equal](const D& a, const D& b) { return eq(a, b); },
        [h = f.hash](const D& r) { return h(r); },
        [t = f.text](const D& r) { return t(r); },
        [tk = f.take](D& r, QJsonValue&& v, const ReadContext& ctx) {
            return tk(r, std::move(v), ctx);
        },
        [rd = f.readData](D& r, const DataValue& v, const ReadContext& ctx) {
            return rd(r, v, ctx);
        },
        f.textMember,
        f.detach ? std::function<void(D&)>([dt = f.detach](D& r) { dt(r); }) : nullptr,
        [pb = f.putBack](D& live, const D& kept) { pb(live, kept); },
        [ra = f.readsAs](const D& r, QByteArrayView text) { return ra(r, text); },
    };
}
