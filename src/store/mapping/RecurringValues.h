#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

// The texts and dates of one data file read. A value that recurs (the IDs of rooms, tags and
// locations, conditions, makes, an item's ID in its documents and snapshot entries, an item's
// dates) is made once and shared by the records while it recurs, which spares an allocation, a
// conversion or a date computation and the memory of each copy. Small tables that forget: a
// value that does not recur costs a lookup.
class RecurringValues {
public:
    // The text of the UTF-8 bytes, which must stay while this lives.
    QString text(QByteArrayView utf8);
    // The date of a text in the date form (see DateForm), or none.
    std::optional<QDateTime> date(QByteArrayView utf8);

private:
    // Longer texts (names, descriptions, paths) seldom recur.
    static constexpr qsizetype LongestText = 48;
    // A slot's hash is compared first: most texts that miss differ in it.
    struct Text {
        size_t hash = 0;
        QByteArrayView bytes;
        QString text;
    };
    struct Date {
        size_t hash = 0;
        QByteArrayView bytes;
        std::optional<QDateTime> date;
    };
    std::array<Text, 4096> m_texts;
    std::array<Date, 1024> m_dates;
};
