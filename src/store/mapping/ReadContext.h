#pragma once

#include <QStringList>

// State of one read of a data file. The root record is read strictly (a bad "unit_price" or a
// root array that is not an array fails the whole read); nested records are read leniently: a
// bad value becomes absent, NO or 0 and a line naming class, ID and key goes to the log.
struct ReadContext {
    // Of a strict read that failed: the key and the value, as JSON text, that stopped it.
    struct Refusal {
        QString key;
        QString value;
    };

    bool strict = false;
    QStringList* log = nullptr;
    Refusal* refusal = nullptr;

    void note(const QString& line) const
    {
        if (log)
            log->append(line);
    }
};

// State of one write: the first error (a number that is not finite) stops the write.
struct WriteContext {
    QString error;
    bool failed() const { return !error.isEmpty(); }
};
