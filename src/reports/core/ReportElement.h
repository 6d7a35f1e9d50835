#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QString>

// The text sets of the reports; each names a font, a colour and an alignment (ReportStyles).
// The Table ones are the table-style reports' own.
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
    // The lines of the detailed reports.
    LineTitle,
    LinePrompt,
    LineValue,
    LineParagraph,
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
    // The estate report's heir blocks.
    EstateHeir,
    EstateValue,
    EstateLocation,
    // The insurance and claims report's dates and paid amounts.
    InsuranceInCover,
    InsuranceExpired,
    InsurancePaid,
    // The summary report's body.
    SummaryLocation,
    SummaryRoom,
    SummaryRoomValue,
    // The captions under the photo report's pictures.
    PhotoCaption,
};

// One thing placed on a report page, in page-local points (y grows downwards from the top of
// the page's printable area). A line text is one line whose baseline lies at `at`, aligned
// within `width`; a box text wraps within `width` from its top left corner (the table reports
// draw only the lines within its height, an eliding box ending the last in an ellipsis); a rule is
// a line of a grey and a width; a picture reserves `height` below `at` and is drawn from `path`
// (already resolved inside the inventory's folder) when its page is drawn; a mark is a small
// drawing painted into the box at `at`, `width` by `height`.
struct ReportElement {
    enum Kind { LineText, BoxText, Rule, Picture, Mark };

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
    QImage image;
    bool elide = false;

    static ReportElement lineText(ReportStyle style, QPointF at, double width, QString text);
    static ReportElement boxText(ReportStyle style, QPointF at, double width, double height,
                                 QString text);
    static ReportElement elidedBoxText(ReportStyle style, QPointF at, double width, double height,
                                       QString text);
    static ReportElement rule(QLineF line, double grey, double lineWidth);
    static ReportElement picture(QPointF at, double maxWidth, double height, QString path);
    static ReportElement mark(QRectF box, QImage image);
};
