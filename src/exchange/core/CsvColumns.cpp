/*
 * Answers which columns of a CSV line feed a field, and takes the field's cell out of the line.
 * The constructor indexes the mapping once by title; lookups by title use that index, while the
 * lookup by prefix walks the mapping itself. Positions found once can serve for many lines,
 * because their range is checked against the line at hand.
 */
#include "CsvColumns.h"

#include <algorithm>

CsvColumns::CsvColumns(const QStringList& mapping) : m_mapping(mapping)
{
    for (qsizetype i = 0; i < mapping.size(); ++i)
        if (!mapping.at(i).isEmpty())
            m_positions[mapping.at(i)].append(i);
}

QList<qsizetype> CsvColumns::positionsOf(const QStringList& titles) const
{
    QList<qsizetype> positions;
    for (const QString& title : titles)
        positions += m_positions.value(title);
    std::sort(positions.begin(), positions.end());
    // A title given twice brings its columns twice. The sort before this puts equal positions side
    // by side, as std::unique needs.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

QList<qsizetype> CsvColumns::positionsStartingWith(QStringView prefix) const
{
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < m_mapping.size(); ++i)
        if (m_mapping.at(i).startsWith(prefix))
            positions.append(i);
    return positions;
}

qsizetype CsvColumns::firstIn(const QList<qsizetype>& positions, const QStringList& line)
{
    for (const qsizetype position : positions)
        if (position < line.size())
            return position;
    return -1;
}

std::optional<QString> CsvColumns::cell(const QList<qsizetype>& positions, const QStringList& line)
{
    const qsizetype at = firstIn(positions, line);
    return at < 0 ? std::nullopt : std::optional<QString>(line.at(at));
}

std::optional<QString> CsvColumns::cell(const QString& title, const QStringList& line) const
{
    const auto found = m_positions.constFind(title);
    return found == m_positions.cend() ? std::nullopt : cell(*found, line);
}
