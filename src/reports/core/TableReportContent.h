#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <optional>

// The column choices of a table-style report.
struct TableColumns {
    bool includeLocation = false;
    bool includeRoom = false;
    bool includeSN = false;
    bool includeValue = false;

    // The location, room and serial-number column exists when it shows any of them.
    bool hasLocationColumn() const { return includeLocation || includeRoom || includeSN; }
};

// What the table-style report engine lays out, made on the GUI thread by a report of the
// family: every text already formatted and on one line, so that the pages are drawn on another
// thread from copies only.
struct TableReportContent {
    struct Row {
        QString name;
        // The text box under the name, drawn when not empty, with a rule under the name.
        QString below;
        bool ruleUnderName = false;
        QString location;
        QString serial;
        QString valueText;
        // The amount counted toward the total when above 0.5.
        std::optional<double> value;
    };

    TableColumns columns;
    QString mainTitle;
    QString customTitle;
    QString subtitle;
    QColor titleColor;
    QColor subtitleColor;
    QFont customTitleFont;
    double customTitleTop = 12;
    // The line under the subtitle; empty for none.
    QString filterLine;
    // Where the rows would begin, when there are none: why; empty for nothing.
    QString emptyLine;
    QString nameHeader;
    QString locationHeader;
    QString valueHeader;
    QString totalLabel;
    QString footerDate;
    // Filled with the page number and the page count.
    QString pageFormat;
    // Row heights from one row's top to the next.
    int rowFactor = 3;
    QList<Row> rows;
};
