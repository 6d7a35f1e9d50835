#pragma once

#include "Field.h"
#include "KeptReader.h"
#include "KeptValues.h"

#include <QJsonObject>
#include <QVarLengthArray>

// The key table of one record class. It alone drives writing, reading, equality, hash and the
// description, so that no field is mapped by hand twice. What a record read from a file could
// not take (KeptValues) is written back in its place: an unreadable value where its field goes,
// while the field still holds what it was read as, and the members of unknown keys after the
// fields, in the order the file had them.
template <class R> class KeyTable : public KeyIndex {
public:
    explicit KeyTable(QList<Field<R>> fields)
        : m_fields(std::move(fields)), m_keyTexts(keyTexts(m_fields))
    {
        for (const Field<R>& f : m_fields)
            if (f.textMember)
                m_texts.append(f.textMember);
    }

    template <class B> static KeyTable extending(const KeyTable<B>& base, QList<Field<R>> own)
    {
        QList<Field<R>> all;
        for (const Field<B>& f : base.fields())
            all.append(inheritedField<R, B>(f));
        all.append(std::move(own));
        return KeyTable(std::move(all));
    }

    const QList<Field<R>>& fields() const { return m_fields; }

    QStringList storedKeys() const
    {
        QStringList keys;
        for (const Field<R>& f : m_fields)
            if (f.stored)
                keys.append(f.key);
        return keys;
    }

    // Every stored key is written, null when the field is absent. A number that is not finite
    // stops the write with an error naming class, field and record.
    QJsonObject write(const R& record, WriteContext& ctx) const
    {
        const KeptValues* kept = record.keptValues().get();
        QJsonObject object;
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            const Field<R>& f = m_fields.at(i);
            if (!f.stored)
                continue;
            if (const QByteArray* text = keptText(record, kept, i)) {
                object.insert(f.key, KeptValues::parse(*text));
                continue;
            }
            QString error;
            QJsonValue value = f.write(record, error);
            if (!error.isEmpty()) {
                ctx.error = failure(record, f, error);
                return {};
            }
            object.insert(f.key, std::move(value));
        }
        if (kept)
            for (const KeptValues::Member& member : kept->members)
                object.insert(KeptValues::parse(member.key).toString(),
                              KeptValues::parse(member.text));
        return object;
    }

    // The same object as write() gives, as compact JSON text appended to out; the values kept
    // as a file had them, as that text.
    void writeText(const R& record, JsonText& out, WriteContext& ctx) const
    {
        if (const KeptValues* kept = record.keptValues().get(); Q_UNLIKELY(kept))
            return writeTextKeeping(record, *kept, out, ctx);
        out.append('{');
        bool first = true;
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            const Field<R>& f = m_fields.at(i);
            if (!f.stored)
                continue;
            out.append(QByteArrayView(m_keyTexts.at(i)).sliced(first ? 1 : 0));
            first = false;
            QString error;
            f.writeText(record, out, error);
            if (!error.isEmpty()) {
                ctx.error = failure(record, f, error);
                return;
            }
        }
        out.append('}');
    }

    // Asks for the memory of the record's texts, which lie apart from the record, ahead of
    // writing it.
    void prefetchTexts(const R& record) const
    {
        for (const auto text : m_texts)
            if (const std::optional<QString>& value = record.*text)
                __builtin_prefetch(value->constData());
    }

    // Reads the fields whose keys are present. Returns false with an error only when the read
    // is strict and a value is invalid; otherwise bad values are logged and the record is kept.
    bool read(R& record, const QJsonObject& object, const ReadContext& ctx, QString* error) const
    {
        // A key is found by comparing it where the object holds it; reading the object's keys
        // instead would make a string of each.
        QStringList notes;
        QList<qsizetype> unread;
        qsizetype found = 0;
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            const Field<R>& f = m_fields.at(i);
            if (!f.stored)
                continue;
            const auto it = object.constFind(f.key);
            if (it == object.constEnd())
                continue;
            ++found;
            const ReadOutcome outcome = f.read(record, it.value(), ctx);
            if (outcome.status == ReadOutcome::Ok)
                continue;
            if (!accept(record, f, outcome, ctx, notes, error))
                return refuse(f, it.value(), ctx);
            noteUnread(f, i, it.value().isArray(), ctx, unread);
        }
        logNotes(record, notes, ctx);
        keep(record, ctx, std::move(unread), found < object.size());
        return true;
    }

    // The same read of an object the caller gives up: each value leaves the object as its field
    // is read, and a record list's JSON goes element by element (the root record, which holds
    // the whole data file).
    bool take(R& record, QJsonObject&& object, const ReadContext& ctx, QString* error) const
    {
        QStringList notes;
        QList<qsizetype> unread;
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            const Field<R>& f = m_fields.at(i);
            if (!f.stored)
                continue;
            QJsonValue value = object.take(f.key);
            if (value.isUndefined())
                continue;
            const bool array = f.kind == FieldKind::RecordList && value.isArray();
            // A value that is refused is one the field did not take from.
            const ReadOutcome outcome = f.take(record, std::move(value), ctx);
            if (outcome.status == ReadOutcome::Ok)
                continue;
            if (!accept(record, f, outcome, ctx, notes, error))
                return refuse(f, value, ctx);
            noteUnread(f, i, array, ctx, unread);
        }
        logNotes(record, notes, ctx);
        // What is left are the keys that no field names.
        keep(record, ctx, std::move(unread), !object.isEmpty());
        return true;
    }

    // The same read of an object of a DataDocument. Of a key given twice, the last value counts,
    // as in the Qt reader; the fields are read in the table's order, as there.
    bool readData(R& record, const DataValue& object, const ReadContext& ctx, QString* error) const
    {
        QVarLengthArray<DataValue, 64> values(m_fields.size());
        qsizetype next = 0;
        bool unknown = false;
        object.forEachMember([&](QByteArrayView key, const DataValue& value) {
            const qsizetype i = fieldOfKey(key, next);
            if (i < 0) {
                unknown = true;
                return;
            }
            values[i] = value;
            next = i + 1;
        });
        QStringList notes;
        QList<qsizetype> unread;
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            const Field<R>& f = m_fields.at(i);
            if (!values[i].isPresent())
                continue;
            const ReadOutcome outcome = f.readData(record, values[i], ctx);
            if (outcome.status == ReadOutcome::Ok)
                continue;
            if (!accept(record, f, outcome, ctx, notes, error))
                return refuse(f, values[i].toJsonValue(), ctx);
            noteUnread(f, i, values[i].isArray(), ctx, unread);
        }
        logNotes(record, notes, ctx);
        keep(record, ctx, std::move(unread), unknown);
        return true;
    }

    bool equal(const R& a, const R& b) const
    {
        for (const Field<R>& f : m_fields)
            if (!f.equal(a, b))
                return false;
        return KeptValues::same(a.keptValues(), b.keptValues());
    }

    size_t hash(const R& record) const
    {
        size_t h = KeptValues::hash(record.keptValues());
        for (const Field<R>& f : m_fields)
            h ^= f.hash(record);
        return h;
    }

    // Gives the record lists of its own in place of the ones it shares (see Field::detach).
    void detach(R& record) const
    {
        for (const Field<R>& f : m_fields)
            if (f.detach)
                f.detach(record);
    }

    // Every field back as the kept record (a detached copy of this one) has it, lists in place
    // (see Field::putBack).
    void putBack(R& live, const R& kept) const
    {
        for (const Field<R>& f : m_fields)
            f.putBack(live, kept);
        live.setKeptValues(kept.keptValues());
    }

    QString describe(const R& record) const
    {
        QString out = QStringLiteral("<%1: %2> {").arg(record.className(), identity(record));
        for (const Field<R>& f : m_fields)
            out += QStringLiteral("\n    %1 = %2;").arg(f.name, f.text(record));
        out += QStringLiteral("\n}");
        return out;
    }

    qsizetype storedFieldOf(QByteArrayView key) const override { return fieldOfKey(key, 0); }

    // Whether the record keeps the file's value of the field under the key, one the field could
    // not read.
    bool keepsValueOf(const R& record, QLatin1String key) const
    {
        const KeptValues* kept = record.keptValues().get();
        const qsizetype field = kept ? fieldOfKey(QByteArrayView(key.data(), key.size()), 0) : -1;
        return field >= 0 && kept->valueOf(field);
    }

private:
    // Writes the record with what it keeps of a file; see writeText(). Out of the way of the
    // write of a record that keeps nothing, as nearly all.
    Q_NEVER_INLINE void writeTextKeeping(const R& record, const KeptValues& kept, JsonText& out,
                                         WriteContext& ctx) const
    {
        out.append('{');
        bool first = true;
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            const Field<R>& f = m_fields.at(i);
            if (!f.stored)
                continue;
            out.append(QByteArrayView(m_keyTexts.at(i)).sliced(first ? 1 : 0));
            first = false;
            if (const QByteArray* text = keptText(record, &kept, i)) {
                out.append(QByteArrayView(*text));
                continue;
            }
            QString error;
            f.writeText(record, out, error);
            if (!error.isEmpty()) {
                ctx.error = failure(record, f, error);
                return;
            }
        }
        for (const KeptValues::Member& member : kept.members) {
            if (!first)
                out.append(',');
            first = false;
            out.append(QByteArrayView(member.key));
            out.append(':');
            out.append(QByteArrayView(member.text));
        }
        out.append('}');
    }

    // The text kept for the field at that place, while the field holds what it was read as.
    const QByteArray* keptText(const R& record, const KeptValues* kept, qsizetype field) const
    {
        const QByteArray* text = kept ? kept->valueOf(field) : nullptr;
        return text && m_fields.at(field).readsAs(record, *text) ? text : nullptr;
    }

    // A value the field could not read is kept as the file had it; a list of records that read
    // keeps its elements' own instead.
    static void noteUnread(const Field<R>& f, qsizetype field, bool array, const ReadContext& ctx,
                           QList<qsizetype>& unread)
    {
        if (ctx.keeping && !(f.kind == FieldKind::RecordList && array))
            unread.append(field);
    }

    void keep(R& record, const ReadContext& ctx, QList<qsizetype> unread, bool unknownKeys) const
    {
        if (ctx.keeping && (unknownKeys || !unread.isEmpty()))
            ctx.keeping->note(record, ctx, *this, std::move(unread));
    }

    // Takes a field's outcome: false when it fails a strict read, else true, noting a value that
    // could not be used.
    bool accept(const R& record, const Field<R>& f, const ReadOutcome& outcome,
                const ReadContext& ctx, QStringList& notes, QString* error) const
    {
        if (outcome.status == ReadOutcome::Ok)
            return true;
        if (outcome.status == ReadOutcome::Invalid && ctx.strict) {
            if (error)
                *error =
                    QStringLiteral("%1: \"%2\" %3").arg(record.className(), f.key, outcome.reason);
            return false;
        }
        notes.append(QStringLiteral("\"%1\" %2").arg(f.key, outcome.reason));
        return true;
    }

    // Names the field and its value for the user, shortened to what a message can show.
    static bool refuse(const Field<R>& f, const QJsonValue& value, const ReadContext& ctx)
    {
        if (!ctx.refusal)
            return false;
        constexpr qsizetype longest = 40;
        QByteArray text;
        JsonText::appendValue(text, value);
        QString shown = QString::fromUtf8(text);
        if (shown.size() > longest) {
            const qsizetype cut = longest - 1 - qsizetype(shown.at(longest - 2).isHighSurrogate());
            shown = shown.left(cut) + QChar(0x2026);
        }
        *ctx.refusal = {QString(f.key), shown};
        return false;
    }

    // The stored field of the key, or -1. Files are written in the table's order, so the field
    // after the one found last is tried first.
    qsizetype fieldOfKey(QByteArrayView key, qsizetype guess) const
    {
        const auto matches = [&](qsizetype i) {
            const Field<R>& f = m_fields.at(i);
            if (!f.stored || f.key.size() != key.size())
                return false;
            // Keys are a few characters long: a call of memcmp would cost more.
            for (qsizetype c = 0; c < key.size(); ++c)
                if (f.key.data()[c] != key.data()[c])
                    return false;
            return true;
        };
        while (guess < m_fields.size() && !m_fields.at(guess).stored)
            ++guess;
        if (guess < m_fields.size() && matches(guess))
            return guess;
        for (qsizetype i = 0; i < m_fields.size(); ++i)
            if (matches(i))
                return i;
        return -1;
    }

    // Each field's key as written after the value before: a comma, the key in quotes and a
    // colon. Keys are plain ASCII names and need no escaping.
    static QList<QByteArray> keyTexts(const QList<Field<R>>& fields)
    {
        QList<QByteArray> texts;
        for (const Field<R>& f : fields)
            texts.append(",\"" + QByteArray(f.key.data(), f.key.size()) + "\":");
        return texts;
    }

    void logNotes(const R& record, const QStringList& notes, const ReadContext& ctx) const
    {
        for (const QString& note : notes)
            ctx.note(QStringLiteral("%1 %2: %3").arg(record.className(), identity(record), note));
    }

    // A nested record's error already names its own class and field.
    QString failure(const R& record, const Field<R>& f, const QString& error) const
    {
        if (f.kind == FieldKind::RecordList)
            return error;
        return QStringLiteral("%1.%2 of %3 %4")
            .arg(record.className(), f.name, identity(record), error);
    }

    // The record's ID when its class has one, for log lines and errors.
    QString identity(const R& record) const
    {
        for (const Field<R>& f : m_fields)
            if (f.kind == FieldKind::Text && f.name == QLatin1String("ID"))
                return f.text(record);
        return QStringLiteral("(no ID)");
    }

    QList<Field<R>> m_fields;
    QList<QByteArray> m_keyTexts;               // by field
    QList<std::optional<QString> R::*> m_texts; // of the stored text fields
};
