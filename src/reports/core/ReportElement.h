#pragma once

#include <QLineF>
#include <QPointF>
#include <QString>

// The text sets of the reports; each names a font, a colour and an alignment. The Table ones
// are the table-style reports' own.
enum class ReportStyle {
    Title,
    Subtitle,
    CustomTitle,
    DocumentFilter,
    ColumnName,
    ColumnNameRight,
    LocationName,
    RoomInfo,
    Item,
    SN,
    LocationValue,
    FooterLeft,
    FooterRight,
    TableTitle,
    TableSubtitle,
    TableCustomTitle,
    TableHeader,
    TableHeaderRight,
    TableFilter,
    TableRowNumber,
    TableRowText,
    TableRowRight,
    TableTotal,
};

// One thing placed on a report page, in page-local points (y grows downwards from the top of
// the page's printable area). A line text is one line whose baseline lies at `at`, aligned
// within `width`; a box text wraps within `width` from its top left corner (the table reports
// draw only the lines within its height, an eliding box ending the last in an ellipsis); a rule is
// a line of a grey and a width; a picture reserves `height` below `at` and is drawn from `path`
// (already resolved inside the inventory's folder) when its page is drawn.
struct ReportElement {
    enum Kind { LineText, BoxText, Rule, Picture };

    Kind kind = LineText;
    ReportStyle style = ReportStyle::Item;
    QPointF at;
    double width = 0;
    double height = 0;
    QString text;
    QLineF line;
    double grey = 0;
    double lineWidth = 0;
    QString path;
    bool elide = false;

    static ReportElement lineText(ReportStyle style, QPointF at, double width, QString text);
    static ReportElement boxText(ReportStyle style, QPointF at, double width, double height,
                                 QString text);
    static ReportElement elidedBoxText(ReportStyle style, QPointF at, double width, double height,
                                       QString text);
    static ReportElement rule(QLineF line, double grey, double lineWidth);
    static ReportElement picture(QPointF at, double maxWidth, double height, QString path);
};
