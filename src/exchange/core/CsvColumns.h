#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

// The column mapping of a CSV import: for each column of the file, in order, the title of the
// field it feeds, or an empty text for a column that is not imported. A cell holds its field as
// the reader gave it: the quoting of the file is undone there, so every quote left is the value's.
class CsvColumns {
public:
    explicit CsvColumns(const QStringList& mapping);

    // The columns mapped to any of the titles, in column order.
    QList<qsizetype> positionsOf(const QStringList& titles) const;
    QList<qsizetype> positionsStartingWith(QStringView prefix) const;

    // The first of the columns that the line has (a short line may lack the first ones), or -1
    // when it has none of them.
    static qsizetype firstIn(const QList<qsizetype>& positions, const QStringList& line);
    // The field of that column; none when there is none.
    static std::optional<QString> cell(const QList<qsizetype>& positions, const QStringList& line);
    std::optional<QString> cell(const QString& title, const QStringList& line) const;

    // The reference a cell makes to a record through a lookup of its ID by name: the empty text
    // without a column, none for an empty cell or a name that no record has.
    template <class IdOf>
    static std::optional<QString> reference(const std::optional<QString>& cell, const IdOf& idOf)
    {
        if (!cell)
            return QStringLiteral("");
        if (cell->isEmpty())
            return std::nullopt;
        return idOf(*cell);
    }

private:
    QStringList m_mapping;
    QHash<QString, QList<qsizetype>> m_positions;
};
