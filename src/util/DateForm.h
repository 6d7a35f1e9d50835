#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The one date form of the data file: "yyyy-MM-dd'T'HH:mm:ss.SSS'Z'" in local time with ASCII
// digits. The trailing Z is a plain letter, not UTC. Parsing is strict: any other form is no date.
class DateForm {
public:
    static QString format(const QDateTime& dateTime);
    // The same text written into out, which has room for MaxLength units; returns its length.
    static qsizetype format(const QDateTime& dateTime, char16_t* out);
    static constexpr qsizetype MaxLength = 7 * 11 + 8; // seven numbers and their separators
    static std::optional<QDateTime> parse(QStringView text);
};
