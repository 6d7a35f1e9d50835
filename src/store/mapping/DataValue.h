#pragma once

#include "RecurringValues.h"

#include <QByteArrayView>
#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <cstring>

// One value of a data file parsed by DataDocument, read in place. The parser leaves the file as
// a tape of 64-bit words (its documented layout): the top byte names the kind, numbers take the
// next word, strings point into a buffer of unescaped UTF-8 texts, each after its 32-bit length,
// and an opening brace holds the index after its closing one and, above, the element count.
// Nothing is copied until a field takes its value; texts and dates come through
// the document's RecurringValues.
class DataValue {
public:
    DataValue() = default; // no value: the key is absent
    DataValue(const std::uint64_t* tape, const char* strings, RecurringValues* values, qsizetype at)
        : m_tape(tape), m_strings(strings), m_values(values), m_at(at)
    {
    }

    bool isPresent() const { return m_tape != nullptr; }
    bool isNull() const { return kind() == 'n'; }
    bool isBool() const { return kind() == 't' || kind() == 'f'; }
    bool isNumber() const { return kind() == 'l' || kind() == 'u' || kind() == 'd'; }
    bool isString() const { return kind() == '"'; }
    bool isArray() const { return kind() == '['; }
    bool isObject() const { return kind() == '{'; }

    bool toBool() const { return kind() == 't'; }
    // The number as the Qt reader gives it: integers rounded to the nearest double.
    double toDouble() const
    {
        const std::uint64_t bits = m_tape[m_at + 1];
        switch (kind()) {
        case 'l':
            return double(qint64(bits));
        case 'u':
            return double(bits);
        default:
            double d;
            std::memcpy(&d, &bits, sizeof d);
            // The Qt reader keeps a whole number as an integer, so its zero has no sign.
            return d == 0 ? 0.0 : d;
        }
    }
    // A string's unescaped UTF-8 bytes.
    QByteArrayView utf8() const
    {
        const char* at = m_strings + (m_tape[m_at] & PayloadMask);
        quint32 length;
        std::memcpy(&length, at, sizeof length);
        return QByteArrayView(at + sizeof length, qsizetype(length));
    }
    QString toString() const { return m_values->text(utf8()); }
    // A string in the date form as a date, else none.
    std::optional<QDateTime> toDate() const { return m_values->date(utf8()); }
    // The elements of an array or the members of an object, for reserving room: exact below
    // 2^24, that number above.
    qsizetype sizeHint() const { return qsizetype((m_tape[m_at] >> 32) & 0xFFFFFF); }

    // Calls f(element) for each element of an array, in order.
    template <class F> void forEachElement(F&& f) const
    {
        const qsizetype end = closing();
        for (qsizetype at = m_at + 1; at < end; at = valueAt(at).after())
            f(valueAt(at));
    }
    // Calls f(key, value) for each member of an object, in order; key is unescaped UTF-8.
    template <class F> void forEachMember(F&& f) const
    {
        const qsizetype end = closing();
        for (qsizetype at = m_at + 1; at < end;) {
            const DataValue value = valueAt(at + 1);
            f(valueAt(at).utf8(), value);
            at = value.after();
        }
    }

    // The value as the Qt reader holds it, for fields carried unchanged.
    QJsonValue toJsonValue() const;

private:
    static constexpr std::uint64_t PayloadMask = 0x00FFFFFFFFFFFFFF;

    char kind() const { return char(m_tape[m_at] >> 56); }
    DataValue valueAt(qsizetype at) const { return DataValue(m_tape, m_strings, m_values, at); }
    // The index of an array's or object's closing word.
    qsizetype closing() const { return qsizetype(quint32(m_tape[m_at])) - 1; }
    // The index of the next value after this one.
    qsizetype after() const
    {
        switch (kind()) {
        case '[':
        case '{':
            return qsizetype(quint32(m_tape[m_at]));
        case 'l':
        case 'u':
        case 'd':
            return m_at + 2;
        default:
            return m_at + 1;
        }
    }

    const std::uint64_t* m_tape = nullptr;
    const char* m_strings = nullptr;
    RecurringValues* m_values = nullptr;
    qsizetype m_at = 0;
};
