/*
 * Turns the value of a record's field into JSON and back, and compares, hashes and describes it,
 * with one codec chosen by the member's C++ type. Reading takes a Qt JSON value or a tape value;
 * the scalar codecs pass both to one template, so that either input gives the same field and the
 * same message. Reading reports through a ReadOutcome, while writing leaves its reason in the
 * error string, which the caller has to check, since a null result is also what an absent value
 * gives. Record lists recurse: each record is read and written by its own class's key table, whose
 * fields come back to these codecs.
 */
#pragma once

#include "DataValue.h"
#include "FieldKind.h"
#include "JsonText.h"
#include "KeptReader.h"
#include "ParallelParts.h"
#include "ReadContext.h"
#include "RecordTypes.h"
#include "TextBuffers.h"
#include "util/DateForm.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <vector>

// What reading one JSON value into a field gave.
struct ReadOutcome {
    enum Status {
        Ok,      // taken as it is (an absent value included)
        Dropped, // not usable: the field keeps its absent value, the reason is logged
        Invalid, // fails the root record; in a nested record the field keeps its initial value
    };
    // A default outcome is a success without a reason, which is what ok() relies on.
    Status status = Ok;
    QString reason;

    static ReadOutcome ok() { return {}; }
    static ReadOutcome dropped(QString why) { return {Dropped, std::move(why)}; }
    static ReadOutcome invalid(QString why) { return {Invalid, std::move(why)}; }
};

// A codec reads either input alike: a Qt JSON value or a value of a parsed data file. These
// name what the two spell apart.
namespace ReadInput {
// Overloads chosen by the input's type, so that the readFrom templates below can be written once.
// isDouble is true for the integers of Qt JSON as well.
inline bool isNumber(const QJsonValue& in)
{
    return in.isDouble();
}
inline bool isNumber(const DataValue& in)
{
    return in.isNumber();
}
inline std::optional<QDateTime> date(const QJsonValue& in)
{
    // toString gives an empty text for a value that is no string, so the date codec checks
    // isString before it asks for a date.
    return DateForm::parse(in.toString());
}
inline std::optional<QDateTime> date(const DataValue& in)
{
    // Goes through the document's RecurringValues rather than parsing here, so the document has to
    // be alive during the read.
    return in.toDate();
}
} // namespace ReadInput

// One codec per in-memory field type: how it is written, read, compared, hashed and described.
template <class M> struct FieldCodec;

// An absent text and an empty one are different values: the first is written as null, the second
// as an empty string, and equal tells them apart.
template <> struct FieldCodec<std::optional<QString>> {
    using Value = std::optional<QString>;
    static constexpr FieldKind kind = FieldKind::Text;
    static QJsonValue write(const Value& v, QString&) { return v ? QJsonValue(*v) : QJsonValue(); }
    static void writeText(const Value& v, JsonText& out, QString&)
    {
        v ? out.appendString(*v) : out.appendNull();
    }
    static ReadOutcome read(const QJsonValue& in, Value& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static ReadOutcome readData(const DataValue& in, Value& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static bool equal(const Value& a, const Value& b) { return a == b; }
    static size_t hash(const Value& v) { return v ? qHash(*v) : 0; }
    static QString text(const Value& v) { return v ? *v : QStringLiteral("(null)"); }

private:
    template <class In> static ReadOutcome readFrom(const In& in, Value& out)
    {
        // isString, toString and isNull are spelled alike in QJsonValue and DataValue, so this
        // template needs no help from ReadInput.
        if (in.isString()) {
            out = in.toString();
            return ReadOutcome::ok();
        }
        // Clears what the field held before, so that a read into a record already in use leaves no
        // old text behind. An undefined QJsonValue is not null and so counts as a value of the
        // wrong type here.
        out.reset();
        return in.isNull() ? ReadOutcome::ok()
                           : ReadOutcome::dropped(QStringLiteral("is not a text, read as absent"));
    }
};

template <> struct FieldCodec<std::optional<double>> {
    using Value = std::optional<double>;
    static constexpr FieldKind kind = FieldKind::Number;
    static QJsonValue write(const Value& v, QString& error)
    {
        if (!v)
            return QJsonValue();
        // JSON has no spelling for NaN or infinity. Without this check QJsonValue would turn them
        // into null when written, and the number would be lost without a word.
        if (!std::isfinite(*v)) {
            error = QStringLiteral("is not a finite number");
            return QJsonValue();
        }
        return QJsonValue(*v);
    }
    static void writeText(const Value& v, JsonText& out, QString& error)
    {
        if (!v)
            return out.appendNull();
        if (!std::isfinite(*v)) {
            error = QStringLiteral("is not a finite number");
            // Nothing is appended for the refused number, so the text in out is incomplete from
            // here on and is of use only when error stayed empty.
            return;
        }
        out.appendNumber(*v);
    }
    static ReadOutcome read(const QJsonValue& in, Value& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static ReadOutcome readData(const DataValue& in, Value& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static bool equal(const Value& a, const Value& b) { return a == b; }
    // qHash gives 0.0 and -0.0 the same hash, which it must, as equal finds them equal.
    static size_t hash(const Value& v) { return v ? qHash(*v) : 0; }
    static QString text(const Value& v)
    {
        // Fifteen significant digits hide the rounding of binary fractions: 0.1 + 0.2 is described
        // as 0.3. Two numbers that differ past that digit therefore share a description, although
        // equal tells them apart.
        return v ? QString::number(*v, 'g', 15) : QStringLiteral("(null)");
    }

private:
    template <class In> static ReadOutcome readFrom(const In& in, Value& out)
    {
        if (ReadInput::isNumber(in)) {
            out = in.toDouble();
            return ReadOutcome::ok();
        }
        out.reset();
        return in.isNull()
                   ? ReadOutcome::ok()
                   : ReadOutcome::dropped(QStringLiteral("is not a number, read as absent"));
    }
};

template <> struct FieldCodec<std::optional<QDateTime>> {
    using Value = std::optional<QDateTime>;
    static constexpr FieldKind kind = FieldKind::Date;
    static QJsonValue write(const Value& v, QString&)
    {
        return v ? QJsonValue(DateForm::format(*v)) : QJsonValue();
    }
    static void writeText(const Value& v, JsonText& out, QString&)
    {
        if (!v)
            return out.appendNull();
        // The date is formatted into a buffer on the stack, so that writing many dates makes no
        // QString for each. The result of the format call bounds the view, so the buffer needs no
        // terminator.
        char16_t text[DateForm::MaxLength];
        out.appendString(QStringView(text, DateForm::format(*v, text)));
    }
    static ReadOutcome read(const QJsonValue& in, Value& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static ReadOutcome readData(const DataValue& in, Value& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static bool equal(const Value& a, const Value& b) { return a == b; }
    // QDateTime compares instants, not their spelling, so the hash is taken from the instant too:
    // 12:00 UTC and 14:00 at two hours ahead of UTC are equal and must hash alike.
    static size_t hash(const Value& v) { return v ? qHash(v->toMSecsSinceEpoch()) : 0; }
    static QString text(const Value& v)
    {
        return v ? DateForm::format(*v) : QStringLiteral("(null)");
    }

private:
    template <class In> static ReadOutcome readFrom(const In& in, Value& out)
    {
        // Whatever comes in, the field starts from no date. The two failures differ in weight: a
        // value that is no text is Invalid and fails a root record, while a text in another form
        // is Dropped and costs just the date.
        out.reset();
        if (in.isNull())
            return ReadOutcome::ok();
        if (!in.isString())
            return ReadOutcome::invalid(QStringLiteral("is not a text, read as no date"));
        out = ReadInput::date(in);
        return out ? ReadOutcome::ok()
                   : ReadOutcome::dropped(
                         QStringLiteral("is not in the date form, read as no date"));
    }
};

template <> struct FieldCodec<bool> {
    static constexpr FieldKind kind = FieldKind::Flag;
    static QJsonValue write(bool v, QString&) { return QJsonValue(v); }
    static void writeText(bool v, JsonText& out, QString&) { out.appendBool(v); }
    static ReadOutcome read(const QJsonValue& in, bool& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static ReadOutcome readData(const DataValue& in, bool& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static bool equal(bool a, bool b) { return a == b; }
    static size_t hash(bool v) { return qHash(v); }
    static QString text(bool v) { return v ? QStringLiteral("YES") : QStringLiteral("NO"); }

private:
    template <class In> static ReadOutcome readFrom(const In& in, bool& out)
    {
        if (in.isBool()) {
            out = in.toBool();
            return ReadOutcome::ok();
        }
        if (ReadInput::isNumber(in)) {
            // Numbers are taken as flags without a note: 0 is NO, and 1, -1 or 0.5 are YES.
            out = in.toDouble() != 0;
            return ReadOutcome::ok();
        }
        out = false;
        // A bool has no absent state, so null is Invalid here, where the optional kinds take it as
        // a plain absent value.
        return notAFlag(in.isNull());
    }
    static ReadOutcome notAFlag(bool null)
    {
        return ReadOutcome::invalid(null ? QStringLiteral("is null, read as NO")
                                         : QStringLiteral("is not a flag, read as NO"));
    }
};

// What a number field that is never absent says of a null or a value of another type, which it
// reads as 0.
inline ReadOutcome notANumber(bool null)
{
    // Shared by the integer and the plain double codec, so that both give the same status and the
    // same words. The caller has set the field to 0 itself.
    return ReadOutcome::invalid(null ? QStringLiteral("is null, read as 0")
                                     : QStringLiteral("is not a number, read as 0"));
}

template <> struct FieldCodec<qint32> {
    static constexpr FieldKind kind = FieldKind::Integer;
    static QJsonValue write(qint32 v, QString&) { return QJsonValue(v); }
    static void writeText(qint32 v, JsonText& out, QString&) { out.appendInteger(v); }
    static ReadOutcome read(const QJsonValue& in, qint32& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static ReadOutcome readData(const DataValue& in, qint32& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static bool equal(qint32 a, qint32 b) { return a == b; }
    static size_t hash(qint32 v) { return qHash(v); }
    static QString text(qint32 v) { return QString::number(v); }

private:
    template <class In> static ReadOutcome readFrom(const In& in, qint32& out)
    {
        // The finite check keeps NaN away from clamped, where both comparisons would be false and
        // the cast would be undefined.
        if (ReadInput::isNumber(in) && std::isfinite(in.toDouble())) {
            out = clamped(in.toDouble());
            return ReadOutcome::ok();
        }
        out = 0;
        return notANumber(in.isNull());
    }
    static qint32 clamped(double number)
    {
        // The fraction is cut towards zero, then the value is held within the range, since casting
        // a double outside it is undefined. So 2.9 gives 2, -2.9 gives -2 and 3000000000 gives
        // 2147483647, without a note in the outcome. Both limits are exact as doubles, so the
        // comparisons are exact too.
        const double d = std::trunc(number);
        constexpr double lo = std::numeric_limits<qint32>::min();
        constexpr double hi = std::numeric_limits<qint32>::max();
        return static_cast<qint32>(d < lo ? lo : d > hi ? hi : d);
    }
};

// A number that is never absent: 0 at creation; null or another type reads as 0, as an
// integer's does.
template <> struct FieldCodec<double> {
    using Optional = FieldCodec<std::optional<double>>;
    static constexpr FieldKind kind = FieldKind::Number;
    // The number converts to a present optional, so the refusal of NaN and infinity is the same as
    // for optional numbers and null is written just together with an error.
    static QJsonValue write(double v, QString& error) { return Optional::write(v, error); }
    static void writeText(double v, JsonText& out, QString& error)
    {
        Optional::writeText(v, out, error);
    }
    static ReadOutcome read(const QJsonValue& in, double& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static ReadOutcome readData(const DataValue& in, double& out, const ReadContext&)
    {
        return readFrom(in, out);
    }
    static bool equal(double a, double b) { return a == b; }
    static size_t hash(double v) { return qHash(v); }
    static QString text(double v) { return Optional::text(v); }

private:
    template <class In> static ReadOutcome readFrom(const In& in, double& out)
    {
        const bool number = ReadInput::isNumber(in);
        out = number ? in.toDouble() : 0;
        return number ? ReadOutcome::ok() : notANumber(in.isNull());
    }
};

// A null pointer is an absent list and is written as null; a list without elements is written as
// []. The two are different values to equal as well.
template <> struct FieldCodec<IdList> {
    static constexpr FieldKind kind = FieldKind::IdList;
    static QJsonValue write(const IdList& v, QString&)
    {
        return v ? QJsonValue(QJsonArray::fromStringList(*v)) : QJsonValue();
    }
    static void writeText(const IdList& v, JsonText& out, QString&)
    {
        if (!v)
            return out.appendNull();
        out.append('[');
        for (qsizetype i = 0; i < v->size(); ++i) {
            if (i)
                out.append(',');
            out.appendString(v->at(i));
        }
        out.append(']');
    }
    static ReadOutcome read(const QJsonValue& in, IdList& out, const ReadContext&)
    {
        // Lets go of the list instead of clearing it: records may share one list object, and those
        // that hold the old one must keep its IDs. The IDs read go into a new list.
        out.reset();
        if (in.isNull())
            return ReadOutcome::ok();
        if (!in.isArray())
            return ReadOutcome::dropped(QStringLiteral("is not a list of IDs, read as absent"));
        const QJsonArray array = in.toArray();
        out = makeIdList();
        out->reserve(array.size());
        int skipped = 0;
        for (const QJsonValue& element : array) {
            // One bad element does not cost the list: ["a", 5, "b"] gives a and b, and a Dropped
            // outcome that says 1 element was left out. Here Dropped goes with a field that is
            // set.
            if (element.isString())
                out->append(element.toString());
            else
                ++skipped;
        }
        return skippedElements(skipped);
    }
    static ReadOutcome readData(const DataValue& in, IdList& out, const ReadContext&)
    {
        out.reset();
        if (in.isNull())
            return ReadOutcome::ok();
        if (!in.isArray())
            return ReadOutcome::dropped(QStringLiteral("is not a list of IDs, read as absent"));
        out = makeIdList();
        // The hint counts all elements, also those that will be skipped, and stops growing for
        // huge arrays. It is used for room and not as the loop's bound, so neither matters to the
        // result.
        out->reserve(in.sizeHint());
        int skipped = 0;
        in.forEachElement([&](const DataValue& element) {
            if (element.isString())
                out->append(element.toString());
            else
                ++skipped;
        });
        return skippedElements(skipped);
    }
    // Comparing the pointers first settles a shared list at once and also the case of two absent
    // ones. An absent list and an empty one are not equal.
    static bool equal(const IdList& a, const IdList& b) { return a == b || (a && b && *a == *b); }
    static size_t hash(const IdList& v) { return v ? qHash(*v) : 0; }
    static QString text(const IdList& v)
    {
        return v ? u'(' + v->join(u", ") + u')' : QStringLiteral("(null)");
    }

private:
    static ReadOutcome skippedElements(int skipped)
    {
        if (skipped == 0)
            return ReadOutcome::ok();
        return ReadOutcome::dropped(
            QStringLiteral("held %1 element(s) that are not texts, dropped").arg(skipped));
    }
};

// A JSON value that no screen edits, carried through reads and writes unchanged.
template <> struct FieldCodec<QJsonValue> {
    static constexpr FieldKind kind = FieldKind::Raw;
    static QJsonValue write(const QJsonValue& v, QString&)
    {
        // QJsonObject::insert removes the key when it is given an undefined value, so such a value
        // goes out as null to keep the key in the object.
        return v.isUndefined() ? QJsonValue() : v;
    }
    static void writeText(const QJsonValue& v, JsonText& out, QString&) { out.appendValue(v); }
    static ReadOutcome read(const QJsonValue& in, QJsonValue& out, const ReadContext&)
    {
        out = in;
        return ReadOutcome::ok();
    }
    static ReadOutcome readData(const DataValue& in, QJsonValue& out, const ReadContext&)
    {
        // The value is copied out of the tape into Qt JSON, so the field does not depend on the
        // document after the read. Whole decimals become integers on the way, as 3.0 becomes 3.
        out = in.toJsonValue();
        return ReadOutcome::ok();
    }
    static bool equal(const QJsonValue& a, const QJsonValue& b)
    {
        // Null and undefined count as equal because write turns both into null, so a record does
        // not look changed after it was saved and read again.
        return a == b || (a.isNull() && b.isUndefined()) || (a.isUndefined() && b.isNull());
    }
    static size_t hash(const QJsonValue& v) { return qHash(v); }
    static QString text(const QJsonValue& v)
    {
        return v.isNull() || v.isUndefined() ? QStringLiteral("(null)") : v.toVariant().toString();
    }
};

// Bytes kept as strict Base64 text (standard alphabet, no line breaks).
template <> struct FieldCodec<std::optional<QByteArray>> {
    using Value = std::optional<QByteArray>;
    static constexpr FieldKind kind = FieldKind::Base64;
    static QJsonValue write(const Value& v, QString&)
    {
        return v ? QJsonValue(QString::fromLatin1(v->toBase64())) : QJsonValue();
    }
    static void writeText(const Value& v, JsonText& out, QString&)
    {
        if (!v)
            return out.appendNull();
        // The Base64 alphabet has no quote, backslash or control character, so the text can go
        // between quotes without escaping.
        out.append('"');
        out.append(v->toBase64());
        out.append('"');
    }
    static ReadOutcome read(const QJsonValue& in, Value& out, const ReadContext&)
    {
        out.reset();
        if (in.isNull())
            return ReadOutcome::ok();
        if (!in.isString())
            return ReadOutcome::dropped(QStringLiteral("is not a text, read as no data"));
        // toLatin1 puts a question mark in place of characters it cannot hold. That is outside the
        // Base64 alphabet, so decode still refuses such a text.
        return decode(in.toString().toLatin1(), out);
    }
    // Characters past ASCII are no Base64, whether as UTF-8 or as Latin-1.
    static ReadOutcome readData(const DataValue& in, Value& out, const ReadContext&)
    {
        out.reset();
        if (in.isNull())
            return ReadOutcome::ok();
        if (!in.isString())
            return ReadOutcome::dropped(QStringLiteral("is not a text, read as no data"));
        return decode(in.utf8().toByteArray(), out);
    }
    static bool equal(const Value& a, const Value& b) { return a == b; }
    static size_t hash(const Value& v) { return v ? qHash(*v) : 0; }
    static QString text(const Value& v)
    {
        return v ? QStringLiteral("<%1 bytes>").arg(v->size()) : QStringLiteral("(null)");
    }

private:
    static ReadOutcome decode(const QByteArray& text, Value& out)
    {
        // Without the abort option Qt skips characters that are not Base64 and gives back other
        // bytes than were meant. An empty text decodes to present data of zero bytes, which is not
        // the same as an absent value.
        const auto decoded =
            QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return ReadOutcome::dropped(QStringLiteral("is not Base64, read as no data"));
        // Set just after the whole text has decoded, so a text that breaks off in the middle
        // leaves no partial data; both callers have reset the field before.
        out = decoded.decoded;
        return ReadOutcome::ok();
    }
};

// A record class whose records a text ID names.
template <class T>
concept IdentifiedRecord = requires(const T& record)
{
    {
        // The record is const here, so its member is seen as a const reference, and the type has
        // to match exactly. A class whose ID is a plain QString does not qualify, and its lists
        // are read without a tally of IDs.
        record.ID
        } -> std::same_as<const std::optional<QString>&>;
};

// A list of records of class T, each read and written by T's own key table.
template <class T> struct FieldCodec<RecordList<T>> {
    using Value = RecordList<T>;
    static constexpr FieldKind kind = FieldKind::RecordList;
    static QJsonValue write(const Value& v, QString& error)
    {
        if (!v)
            return QJsonValue();
        QJsonArray array;
        for (const auto& record : *v) {
            // A list may hold null pointers. They are left out of the JSON, so the written list
            // can be shorter than the one in memory.
            if (!record)
                continue;
            WriteContext ctx;
            QJsonObject object = record->toJson(ctx);
            // The first record that cannot be written fails the whole list, with that record's
            // reason. Each record gets a context of its own, so a failure seen here belongs to
            // this record.
            if (ctx.failed()) {
                error = ctx.error;
                return QJsonValue();
            }
            array.append(std::move(object));
        }
        return array;
    }
    static void writeText(const Value& v, JsonText& out, QString& error)
    {
        if (!v)
            return out.appendNull();
        out.append('[');
        const int parts = ParallelParts::partsFor(v->size());
        bool first = true;
        // Both ways give the same text. On a failure the opening bracket and perhaps some records
        // are already in out, so the caller must not use the text once error is set.
        if (parts > 1 ? !writeInParts(*v, parts, out, error)
                      : !writeRecords(*v, 0, v->size(), out, first, error))
            return;
        out.append(']');
    }
    static ReadOutcome read(const QJsonValue& in, Value& out, const ReadContext& ctx)
    {
        // readList takes a reference that it may empty, so a constant input is passed as a copy.
        // QJsonValue shares its contents, so this does not copy the list's JSON.
        QJsonValue shared = in;
        return readList(shared, out, ctx, false);
    }
    // When the caller held the only reference to the list's JSON, each element's JSON goes as
    // soon as its record is made, so that the JSON and the records are not all alive at once.
    static ReadOutcome take(QJsonValue&& in, Value& out, const ReadContext& ctx)
    {
        return readList(in, out, ctx, true);
    }
    // Front to back: each element's lines go to the log as they come.
    static ReadOutcome readData(const DataValue& in, Value& out, const ReadContext& ctx)
    {
        out.reset();
        if (in.isNull())
            return ReadOutcome::ok();
        // An object in place of a list is read as an empty list and not noted, whatever members it
        // has.
        if (in.isObject()) {
            out = makeRecordList<T>();
            return ReadOutcome::ok();
        }
        if (!in.isArray())
            return ReadOutcome::invalid(QStringLiteral("is not a list of records, read as absent"));
        out = makeRecordList<T>();
        out->reserve(in.sizeHint());
        QStringList dropped;
        qsizetype index = 0;
        IdHashes ids;
        reserveIDs(ctx, ids, in.sizeHint());
        in.forEachElement([&](const DataValue& element) {
            QString why;
            // The index counts every element, also the dropped ones, so that notes name the place
            // in the file: when element 1 of three is dropped, the last is still named 2, although
            // it becomes the second record in the list.
            if (auto record = recordOf(element, ctx.element(index, ctx.log), &why)) {
                // Has to come before the append, which moves the pointer away.
                tallyID(ctx, *record, ids);
                out->append(std::move(record));
            } else {
                dropped.append(QStringLiteral("%1 (%2)").arg(index).arg(why));
            }
            ++index;
        });
        // The IDs are noted under the address of the list, so this comes once out holds the list
        // object that stays in the field.
        noteIDs(ctx, out, ids);
        return droppedElements(dropped);
    }
    static bool equal(const Value& a, const Value& b)
    {
        if (a == b)
            return true;
        if (!a || !b || a->size() != b->size())
            return false;
        // Order counts. Records that are the same object are equal at once, others are compared by
        // their fields, and a null pointer equals just another null pointer.
        for (qsizetype i = 0; i < a->size(); ++i) {
            const auto& x = a->at(i);
            const auto& y = b->at(i);
            if (x != y && (!x || !y || !x->equals(*y)))
                return false;
        }
        return true;
    }
    static size_t hash(const Value& v)
    {
        // Combining by XOR ignores the order, and two equal records cancel each other, so a list
        // holding one record twice hashes to 0 like an empty list. Equal lists do hash alike, but
        // the same hash says nothing until equal has confirmed it.
        size_t h = 0;
        if (v)
            for (const auto& record : *v)
                h ^= record ? record->hashValue() : 0;
        return h;
    }
    static QString text(const Value& v)
    {
        return v ? QStringLiteral("(%1 records)").arg(v->size()) : QStringLiteral("(null)");
    }

private:
    using List = QList<std::shared_ptr<T>>;

    // The records from begin to end, each after a comma but the first one written; false, with
    // the reason, at the first that cannot be written.
    static bool writeRecords(const List& records, qsizetype begin, qsizetype end, JsonText& out,
                             bool& first, QString& error)
    {
        for (qsizetype i = begin; i < end; ++i) {
            prefetchAhead(records, i);
            const auto& record = records.at(i);
            if (!record)
                continue;
            if (!first)
                out.append(',');
            // The flag belongs to the caller and is cleared at the first record written, not at
            // the first index, so that null pointers at the front leave no stray comma. If it is
            // still true afterwards, nothing was written.
            first = false;
            WriteContext ctx;
            record->toJsonText(out, ctx);
            if (ctx.failed()) {
                error = ctx.error;
                return false;
            }
        }
        return true;
    }

    // A long list is written in parts on several threads, each into a buffer of TextBuffers, and
    // the parts joined in order: the text one thread writes, and the reason of the first record in
    // list order that cannot be written.
    static bool writeInParts(const List& records, int parts, JsonText& out, QString& error)
    {
        struct Part {
            QByteArray text;
            // Passed to writeRecords as its first flag. A part made up of null pointers keeps it
            // true and is passed over when the parts are joined, which would otherwise put two
            // commas in a row.
            bool empty = true;
            QString error;
        };
        // Has its full size before the threads start, so each thread touches just its own element
        // and no lock is needed. It must not grow while they run.
        std::vector<Part> written(static_cast<size_t>(parts));
        ParallelParts::run(parts, [&](int index) {
            Part& part = written[size_t(index)];
            // Called from several threads at a time, while the buffers go back from the calling
            // thread, so TextBuffers has to allow for both.
            part.text = TextBuffers::take();
            JsonText text(part.text);
            // The end of one part is computed as the beginning of the next, so no record is missed
            // or written twice: 10 records in 4 parts split at 0, 2, 5, 7 and 10. The returned
            // flag is not needed, as part.error carries the reason.
            writeRecords(records, records.size() * index / parts,
                         records.size() * (index + 1) / parts, text, part.empty, part.error);
        });
        bool first = true;
        bool writable = true;
        for (Part& part : written) {
            // Every part stops at its own first failure, and the parts are looked at in list
            // order, so the first reason found is the one that a single thread would have met.
            if (!part.error.isEmpty()) {
                error = part.error;
                writable = false;
                break;
            }
            if (!part.empty) {
                if (!first)
                    out.append(',');
                first = false;
                out.append(QByteArrayView(part.text));
            }
        }
        // Runs after a failure too, so that the loop above may break off without keeping buffers
        // from the next write.
        for (Part& part : written)
            TextBuffers::giveBack(std::move(part.text));
        return writable;
    }

    // A list may hold tens of thousands of records, which lie apart in memory, as do their
    // texts: while one is written, the memory of the one after next is asked for, and the texts
    // of the next, which is at hand by then.
    static void prefetchAhead(const QList<std::shared_ptr<T>>& records, qsizetype i)
    {
        // A prefetch is a hint that changes no result, but the pointer has to be fetched from the
        // list, hence the check of the bound and of null. One request is made for each 64 bytes: a
        // record of 200 bytes is asked for at 0, 64, 128 and 192.
        if (i + 2 < records.size() && records.at(i + 2)) {
            const auto* bytes = reinterpret_cast<const char*>(records.at(i + 2).get());
            for (size_t at = 0; at < sizeof(T); at += 64)
                __builtin_prefetch(bytes + at);
        }
        // Finding the texts means reading the record itself, which was asked for one round earlier
        // as the one after next. Asking for its texts sooner would wait on that memory.
        if (i + 1 < records.size() && records.at(i + 1))
            records.at(i + 1)->prefetchTexts();
    }

    // Serves both read and take. With taking set, the JSON is consumed and in is left null once it
    // has proved to be an array; otherwise in stays as it was.
    static ReadOutcome readList(QJsonValue& in, Value& out, const ReadContext& ctx, bool taking)
    {
        out.reset();
        if (in.isNull())
            return ReadOutcome::ok();
        if (in.isObject()) {
            out = makeRecordList<T>();
            return ReadOutcome::ok();
        }
        if (!in.isArray())
            return ReadOutcome::invalid(QStringLiteral("is not a list of records, read as absent"));
        QJsonArray array = in.toArray();
        // Drops the caller's reference, so that array can be the sole holder. While another
        // reference exists, the first takeAt would copy the whole array and nothing would be freed
        // early.
        if (taking)
            in = QJsonValue();
        // Read from the back, where taking an element costs nothing; the log still follows the
        // list's order.
        QList<std::shared_ptr<T>> records(array.size());
        QList<QStringList> notes;
        QStringList dropped;
        IdHashes ids;
        reserveIDs(ctx, ids, array.size());
        for (qsizetype i = array.size() - 1; i >= 0; --i) {
            QStringList elementNotes;
            // The element's lines are gathered apart, because writing them to the log now would
            // put them there in reverse. Without a log there is nothing to gather, and the element
            // gets none either.
            const ReadContext inner = ctx.element(i, ctx.log ? &elementNotes : nullptr);
            QString why;
            records[i] =
                T::fromJson(taking ? array.takeAt(i) : std::as_const(array).at(i), inner, &why);
            if (records[i])
                tallyID(ctx, *records[i], ids);
            else
                dropped.prepend(QStringLiteral("%1 (%2)").arg(i).arg(why));
            if (!elementNotes.isEmpty()) {
                // Sized at the first element that has notes, so a list without any needs no room
                // for them. Later calls find the size already right and keep the lines gathered so
                // far.
                notes.resize(records.size());
                notes[i] = std::move(elementNotes);
            }
        }
        for (const QStringList& lines : std::as_const(notes))
            for (const QString& line : lines)
                ctx.note(line);
        // Each null pointer left in records has its reason in dropped, so an empty dropped means
        // there is nothing to remove. This waits until the loop is over, as removing earlier would
        // shift the indexes.
        if (!dropped.isEmpty())
            records.removeIf([](const std::shared_ptr<T>& record) { return !record; });
        out = std::make_shared<QList<std::shared_ptr<T>>>(std::move(records));
        noteIDs(ctx, out, ids);
        return droppedElements(dropped);
    }

    // Room for the hashes of the IDs of a list of records with IDs, when the read notes them.
    static void reserveIDs(const ReadContext& ctx, IdHashes& ids, qsizetype records)
    {
        if constexpr (IdentifiedRecord<T>) {
            // Without a keeper the tally is not made at all: the three ID helpers test the same
            // pointer, so they work together or not at all.
            if (ctx.keeping)
                ids.reserve(records);
        }
    }
    // The ID of a record just read, while it is at hand, for the read to tell whether two
    // records of the list share one.
    static void tallyID(const ReadContext& ctx, const T& record, IdHashes& ids)
    {
        if constexpr (IdentifiedRecord<T>) {
            // A record without an ID is left out, so that two of them do not pass for records
            // sharing one.
            if (ctx.keeping && record.ID)
                ids.add(*record.ID);
        }
    }
    static void noteIDs(const ReadContext& ctx, const Value& list, const IdHashes& ids)
    {
        if constexpr (IdentifiedRecord<T>) {
            if (ctx.keeping)
                ctx.keeping->noteIDs(list.get(), ids);
        }
    }

    // A record from an element, as T::fromJson makes one from a JSON value.
    static std::shared_ptr<T> recordOf(const DataValue& element, const ReadContext& ctx,
                                       QString* error)
    {
        // The reason is set on this path and the caller puts it after the index, as in "4 (null)".
        if (!element.isObject()) {
            *error = element.isNull() ? QStringLiteral("null") : QStringLiteral("not an object");
            return nullptr;
        }
        auto record = std::make_shared<T>();
        // A record that its key table refuses is thrown away whole, so no half-read record gets
        // into the list. The table has the error pointer to leave its reason in.
        if (!T::keyTable().readData(*record, element, ctx, error))
            return nullptr;
        return record;
    }

    // Two bad elements come out as "dropped element(s) 1 (null), 4 (not an object)". The list
    // itself is kept, so as with ID lists Dropped does not mean that the field is absent.
    static ReadOutcome droppedElements(const QStringList& dropped)
    {
        if (dropped.isEmpty())
            return ReadOutcome::ok();
        return ReadOutcome::dropped(
            QStringLiteral("dropped element(s) %1").arg(dropped.join(QStringLiteral(", "))));
    }
};
