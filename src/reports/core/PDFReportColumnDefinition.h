#pragma once

#include <QColor>
#include <QString>

#include <optional>

// One column of a table definition: what a column of a table-style report holds and how it
// would be drawn. A plain value; the reports' drawing does not consult it.
class PDFReportColumnDefinition {
public:
    // The kind of the column's values.
    quint64 ColumnType() const { return m_columnType; }
    void setColumnType(quint64 value) { m_columnType = value; }
    // The format of the values.
    std::optional<QString> FormatDescriptor() const { return m_formatDescriptor; }
    void setFormatDescriptor(const std::optional<QString>& value) { m_formatDescriptor = value; }
    // The fraction digits of numeric values.
    int NumFractionDigits() const { return m_numFractionDigits; }
    void setNumFractionDigits(int value) { m_numFractionDigits = value; }
    // The column heading.
    std::optional<QString> Name() const { return m_name; }
    void setName(const std::optional<QString>& value) { m_name = value; }
    double Width() const { return m_width; }
    void setWidth(double value) { m_width = value; }
    // The column is not drawn.
    bool Hidden() const { return m_hidden; }
    void setHidden(bool value) { m_hidden = value; }
    // The lines a cell may take.
    int NumberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int value) { m_numberOfLines = value; }
    // The font of the cells.
    std::optional<QString> FontName() const { return m_fontName; }
    void setFontName(const std::optional<QString>& value) { m_fontName = value; }
    // The text colour; invalid for none.
    QColor FgColor() const { return m_fgColor; }
    void setFgColor(const QColor& value) { m_fgColor = value; }
    // The background colour; invalid for none.
    QColor BgColor() const { return m_bgColor; }
    void setBgColor(const QColor& value) { m_bgColor = value; }
    // The text alignment.
    qint64 Alignment() const { return m_alignment; }
    void setAlignment(qint64 value) { m_alignment = value; }
    // The line-break mode.
    quint64 LineBreak() const { return m_lineBreak; }
    void setLineBreak(quint64 value) { m_lineBreak = value; }
    // The prepared cell text.
    std::optional<QString> AS() const { return m_as; }
    void setAS(const std::optional<QString>& value) { m_as = value; }

private:
    quint64 m_columnType = 0;
    std::optional<QString> m_formatDescriptor;
    int m_numFractionDigits = 0;
    std::optional<QString> m_name;
    double m_width = 0;
    bool m_hidden = false;
    int m_numberOfLines = 0;
    std::optional<QString> m_fontName;
    QColor m_fgColor;
    QColor m_bgColor;
    qint64 m_alignment = 0;
    quint64 m_lineBreak = 0;
    std::optional<QString> m_as;
};
