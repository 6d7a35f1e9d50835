#include "CSVParseDelegate.h"

void CSVParseDelegate::parserDidBeginDocument()
{
    m_lines.clear();
    m_line.clear();
}

void CSVParseDelegate::parserDidBeginLine(qsizetype /*line*/)
{
    m_line.clear();
    // Lines mostly have as many fields as the one before: growing each one field by field
    // costs more than reading it.
    m_line.reserve(m_width);
}

void CSVParseDelegate::parserDidReadField(QString field, qsizetype /*index*/)
{
    m_line.append(std::move(field));
}

void CSVParseDelegate::parserDidEndLine(qsizetype /*line*/)
{
    m_width = m_line.size();
    m_lines.append(std::exchange(m_line, {}));
}

void CSVParseDelegate::parserDidEndDocument() {}

void CSVParseDelegate::parserDidFailWithError(const QString& /*error*/)
{
    m_lines.clear();
    m_line.clear();
}
