#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

// A record's name as screens, reports and messages show it: "(unnamed)" for a record without
// one, such as one whose name in the data file was no text. Only shown, never stored: the
// record keeps what it had, so its data file is written back as it came.
class ShownName {
    Q_DECLARE_TR_FUNCTIONS(ShownName)

public:
    static QString of(const std::optional<QString>& name);
};
