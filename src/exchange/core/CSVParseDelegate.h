#pragma once

#include <QList>
#include <QStringList>

// Collects what the CSV parser reports into lines of fields. A failure drops every line, so
// that a file that cannot be read whole gives nothing to import.
class CSVParseDelegate {
public:
    void parserDidBeginDocument();
    void parserDidBeginLine(qsizetype line);
    void parserDidReadField(QString field, qsizetype index);
    void parserDidEndLine(qsizetype line);
    void parserDidEndDocument();
    void parserDidFailWithError(const QString& error);

    const QList<QStringList>& lines() const { return m_lines; }
    QList<QStringList> takeLines() { return std::exchange(m_lines, {}); }

private:
    QList<QStringList> m_lines;
    QStringList m_line;
    qsizetype m_width = 0; // fields of the line before
};
