#pragma once

#include "PDFReportColumnDefinition.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// A table-style report's table described in data: its place, rows, summary line, row
// separators and columns. A plain value; the reports' drawing does not consult it.
class PDFReportTableDefinition {
public:
    // The left edge of the table.
    double LeftMargin() const { return m_leftMargin; }
    void setLeftMargin(double value) { m_leftMargin = value; }
    double Width() const { return m_width; }
    void setWidth(double value) { m_width = value; }
    double ColumnSpacing() const { return m_columnSpacing; }
    void setColumnSpacing(double value) { m_columnSpacing = value; }
    double RowHeight() const { return m_rowHeight; }
    void setRowHeight(double value) { m_rowHeight = value; }
    // The space between rows.
    double RowSpacing() const { return m_rowSpacing; }
    void setRowSpacing(double value) { m_rowSpacing = value; }
    // The table ends with a summary line.
    bool HasSummaryLine() const { return m_hasSummaryLine; }
    void setHasSummaryLine(bool value) { m_hasSummaryLine = value; }
    // The x of the summary label.
    double SummaryLineLabelOffset() const { return m_summaryLineLabelOffset; }
    void setSummaryLineLabelOffset(double value) { m_summaryLineLabelOffset = value; }
    double SummaryLineLabelWidth() const { return m_summaryLineLabelWidth; }
    void setSummaryLineLabelWidth(double value) { m_summaryLineLabelWidth = value; }
    // The x of the summary value.
    double SummaryLineValueOffset() const { return m_summaryLineValueOffset; }
    void setSummaryLineValueOffset(double value) { m_summaryLineValueOffset = value; }
    double SummaryLineValueWidth() const { return m_summaryLineValueWidth; }
    void setSummaryLineValueWidth(double value) { m_summaryLineValueWidth = value; }
    // The kind of the summary value.
    quint64 SummaryLineColumnType() const { return m_summaryLineColumnType; }
    void setSummaryLineColumnType(quint64 value) { m_summaryLineColumnType = value; }
    // The format of the summary value.
    std::optional<QString> SummaryLineFormatDescriptor() const
    {
        return m_summaryLineFormatDescriptor;
    }
    void setSummaryLineFormatDescriptor(const std::optional<QString>& value)
    {
        m_summaryLineFormatDescriptor = value;
    }
    // The colour of the line between rows; invalid for none.
    QColor RowSeparatorLineColor() const { return m_rowSeparatorLineColor; }
    void setRowSeparatorLineColor(const QColor& value) { m_rowSeparatorLineColor = value; }
    double RowSeparatorLineThickness() const { return m_rowSeparatorLineThickness; }
    void setRowSeparatorLineThickness(double value) { m_rowSeparatorLineThickness = value; }
    // The columns, left to right.
    QList<PDFReportColumnDefinition> Columns() const { return m_columns; }
    void setColumns(const QList<PDFReportColumnDefinition>& value) { m_columns = value; }

private:
    double m_leftMargin = 0;
    double m_width = 0;
    double m_columnSpacing = 0;
    double m_rowHeight = 0;
    double m_rowSpacing = 0;
    bool m_hasSummaryLine = false;
    double m_summaryLineLabelOffset = 0;
    double m_summaryLineLabelWidth = 0;
    double m_summaryLineValueOffset = 0;
    double m_summaryLineValueWidth = 0;
    quint64 m_summaryLineColumnType = 0;
    std::optional<QString> m_summaryLineFormatDescriptor;
    QColor m_rowSeparatorLineColor;
    double m_rowSeparatorLineThickness = 0.1;
    QList<PDFReportColumnDefinition> m_columns;
};
