#include "RecurringValues.h"

#include "util/DateForm.h"

#include <QHash>

namespace {

// Whether a slot holds the bytes; an empty slot holds nothing, not even an empty text.
template <class Slot> bool holds(const Slot& slot, size_t hash, QByteArrayView bytes)
{
    if (slot.hash != hash || !slot.bytes.data() || slot.bytes.size() != bytes.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (slot.bytes[i] != bytes[i])
            return false;
    return true;
}

// The date form is 24 ASCII characters; any other text is no date, as it is to DateForm.
std::optional<QDateTime> parseDate(QByteArrayView utf8)
{
    constexpr qsizetype length = 24;
    if (utf8.size() != length)
        return std::nullopt;
    char16_t wide[length];
    for (qsizetype i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80)
            return std::nullopt;
        wide[i] = c;
    }
    return DateForm::parse(QStringView(wide, length));
}

} // namespace

QString RecurringValues::text(QByteArrayView utf8)
{
    if (utf8.size() > LongestText)
        return QString::fromUtf8(utf8.data(), utf8.size());
    const size_t hash = qHash(utf8);
    Text& slot = m_texts[hash % m_texts.size()];
    if (!holds(slot, hash, utf8)) {
        // Only a text seen again is kept: letting go of texts that never recur cost more than
        // making them.
        slot.hash = hash;
        slot.bytes = utf8;
        if (!slot.text.isNull())
            slot.text = QString();
        return QString::fromUtf8(utf8.data(), utf8.size());
    }
    if (slot.text.isNull())
        slot.text = QString::fromUtf8(utf8.data(), utf8.size());
    return slot.text;
}

// Every date of one read is made under the same rules of local time, so a text gives one date.
std::optional<QDateTime> RecurringValues::date(QByteArrayView utf8)
{
    const size_t hash = qHash(utf8);
    Date& slot = m_dates[hash % m_dates.size()];
    if (!holds(slot, hash, utf8)) {
        slot.hash = hash;
        slot.bytes = utf8;
        slot.date = parseDate(utf8);
    }
    return slot.date;
}
