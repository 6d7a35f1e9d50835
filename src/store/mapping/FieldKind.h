#pragma once

enum class FieldKind {
    Text,       // std::optional<QString>
    Number,     // std::optional<double>, or a double that is never absent
    Date,       // std::optional<QDateTime>, in the data file's date form
    Flag,       // bool, never absent
    Integer,    // qint32, never absent
    IdList,     // shared list of ID texts
    RecordList, // shared list of records of one class
    Raw,        // a JSON value carried unchanged
    Base64,     // bytes, written as Base64 text
};
