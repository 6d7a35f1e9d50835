#pragma once

#include "store/mapping/RecordTypes.h"

#include <QString>

#include <cmath>
#include <limits>
#include <optional>

// The comparisons the store's queries share. Texts compare exactly, character by character;
// nothing is trimmed or normalised, and an absent text matches nothing.
namespace RecordScan {

inline bool sameText(const std::optional<QString>& field, const std::optional<QString>& text)
{
    if (!field || !text || field->size() != text->size())
        return false;
    // IDs mostly differ in their first character: that test spares the scans of long lists
    // the out-of-line comparison of the whole text.
    return field->isEmpty() || (field->front() == text->front() && *field == *text);
}

// The first record of the list, in list order, whose field equals the text; else none.
template <class T>
std::shared_ptr<T> firstWith(const RecordList<T>& list, std::optional<QString> T::*field,
                             const std::optional<QString>& text)
{
    if (!list || !text)
        return nullptr;
    for (const auto& record : std::as_const(*list))
        if (record && sameText((*record).*field, text))
            return record;
    return nullptr;
}

// Whether a record of the list other than own has the text in the field. An editor asks this
// of the name it saves: its own record, in the store since a save that failed, is never a
// duplicate of itself.
template <class T>
bool otherWith(const RecordList<T>& list, std::optional<QString> T::*field,
               const std::optional<QString>& text, const T* own)
{
    if (!list || !text)
        return false;
    for (const auto& record : std::as_const(*list))
        if (record && record.get() != own && sameText((*record).*field, text))
            return true;
    return false;
}

// A stored number read as a whole number (truncated), 0 when absent or out of range.
inline qint32 wholeNumber(const std::optional<double>& number)
{
    if (!number || !std::isfinite(*number) ||
        std::abs(*number) >= double(std::numeric_limits<qint32>::max()))
        return 0;
    return qint32(*number);
}

} // namespace RecordScan
