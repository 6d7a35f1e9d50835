#pragma once

#include <QLatin1String>
#include <QStringList>

class KeptReader;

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
    // Takes note of the records that hold what they cannot read, where the caller keeps the
    // file's text to take it from; none elsewhere.
    KeptReader* keeping = nullptr;
    // Where the record lies in the file: the context it is nested in, and the key of the list
    // it is read from there, or its place in that list.
    const ReadContext* outer = nullptr;
    QLatin1String key = {};
    qsizetype index = -1;

    void note(const QString& line) const
    {
        if (log)
            log->append(line);
    }

    // The context of the list under the key, in the record read in this one.
    ReadContext list(QLatin1String listKey) const
    {
        return {strict, log, refusal, keeping, this, listKey, -1};
    }
    // The context of the element at the place in the list read in this one, read leniently.
    ReadContext element(qsizetype at, QStringList* elementLog) const
    {
        return {false, elementLog, nullptr, keeping, this, {}, at};
    }
};

// State of one write: the first error (a number that is not finite) stops the write.
struct WriteContext {
    QString error;
    bool failed() const { return !error.isEmpty(); }
};
