#pragma once

#include "DataValue.h"

#include <QByteArray>

#include <memory>

// A data file's JSON parsed by simdjson, whose values the key tables read straight into the
// records (see DataValue). It takes only documents that the Qt reader reads the same way, and
// leaves the rest, broken ones included, to it: a root that is not an object, anything simdjson
// refuses (invalid UTF-8, lone surrogates, a byte order mark, control characters in texts,
// numbers out of range), a nesting deeper than the Qt reader's limit, and decimal numbers whose
// digits are not all zero but that come out as zero (1e-400), which the Qt reader refuses.
class DataDocument {
public:
    DataDocument();
    ~DataDocument();
    DataDocument(const DataDocument&) = delete;
    DataDocument& operator=(const DataDocument&) = delete;

    // Bytes with this much room after their end are parsed in place, others are copied.
    static constexpr qsizetype Padding = 64;

    // Parses the bytes; false when the document is left to the Qt reader. The bytes may go
    // once this returns.
    bool parse(const QByteArray& bytes);
    // The root object; valid while the document lives.
    DataValue root() const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> m_parsed;
};
