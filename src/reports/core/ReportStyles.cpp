/*
 * Maps each report style to a font, an alignment and a colour, and draws report elements with
 * them. draw() takes font and alignment from the element's style, but the colour from its caller,
 * who can get it from colour(). Rules bring their own grey and width, and text goes either into a
 * box or onto a single line. Measuring and drawing share font(), so a change of size there alters
 * both.
 */
#include "ReportStyles.h"

#include "ReportFonts.h"
#include "ReportText.h"

#include <QPainter>

// Sizes are in the units ReportFonts takes. Styles that share a return share one look, so changing
// a size for one of them means giving it a case of its own.
QFont ReportStyles::font(ReportStyle style)
{
    switch (style) {
    case ReportStyle::Title:
        return ReportFonts::bold(40);
    case ReportStyle::Subtitle:
        return ReportFonts::regular(30);
    case ReportStyle::CustomTitle:
        return ReportFonts::regular(12);
    case ReportStyle::DocumentFilter:
    case ReportStyle::Item:
    case ReportStyle::SN:
    case ReportStyle::LineValue:
    case ReportStyle::LineParagraph:
    case ReportStyle::PhotoCaption:
        return ReportFonts::thin(11);
    case ReportStyle::ColumnName:
    case ReportStyle::ColumnNameRight:
        return ReportFonts::italic(9);
    case ReportStyle::LocationName:
    case ReportStyle::LineTitle:
        return ReportFonts::bold(14);
    case ReportStyle::LinePrompt:
        return ReportFonts::bold(11);
    case ReportStyle::RoomInfo:
        return ReportFonts::regular(13);
    case ReportStyle::LocationValue:
        return ReportFonts::bold(12);
    case ReportStyle::SummaryLocation:
        return ReportFonts::bold(13);
    case ReportStyle::SummaryRoom:
    case ReportStyle::SummaryRoomValue:
        return ReportFonts::light(12);
    case ReportStyle::FooterLeft:
    case ReportStyle::FooterRight:
        return ReportFonts::thin(8);
    case ReportStyle::EstateHeir:
        return ReportFonts::regular(13);
    case ReportStyle::EstateValue:
        return ReportFonts::thin(11);
    case ReportStyle::EstateLocation:
        return ReportFonts::thin(10);
    case ReportStyle::TableTitle:
        return ReportFonts::bold(22);
    case ReportStyle::TableSubtitle:
        return ReportFonts::light(16);
    case ReportStyle::TableCustomTitle:
        return ReportFonts::thin(11.5);
    case ReportStyle::TableFilter:
        return ReportFonts::thin(12.5);
    case ReportStyle::TableHeader:
    case ReportStyle::TableHeaderRight:
    case ReportStyle::TableTotal:
        return ReportFonts::regular(12.5);
    case ReportStyle::TableRowNumber:
    case ReportStyle::TableRowText:
    case ReportStyle::TableRowRight:
        return ReportFonts::regular(11);
    case ReportStyle::InsuranceInCover:
    case ReportStyle::InsurancePaid:
        return ReportFonts::bold(11);
    case ReportStyle::InsuranceExpired:
        return ReportFonts::italic(11);
    // A style without a case gets the regular 11 face. Because of this default the compiler does
    // not point out a newly added style that was forgotten here.
    default:
        return ReportFonts::regular(11);
    }
}

// Gives the horizontal part only; draw() adds the top alignment for wrapped boxes.
Qt::Alignment ReportStyles::alignment(ReportStyle style)
{
    switch (style) {
    case ReportStyle::Title:
    case ReportStyle::Subtitle:
    case ReportStyle::CustomTitle:
    case ReportStyle::DocumentFilter:
        return Qt::AlignHCenter;
    case ReportStyle::ColumnNameRight:
    case ReportStyle::SN:
    case ReportStyle::LocationValue:
    case ReportStyle::SummaryRoomValue:
    case ReportStyle::FooterRight:
    case ReportStyle::EstateValue:
    case ReportStyle::TableCustomTitle:
    case ReportStyle::TableHeaderRight:
    case ReportStyle::TableRowRight:
    case ReportStyle::TableTotal:
    case ReportStyle::InsuranceInCover:
    case ReportStyle::InsuranceExpired:
    case ReportStyle::InsurancePaid:
        return Qt::AlignRight;
    case ReportStyle::PhotoCaption:
        return Qt::AlignHCenter;
    // Justifying needs wrapped text to show: it stretches the lines of a paragraph except its
    // last.
    case ReportStyle::LineParagraph:
        return Qt::AlignJustify;
    // Styles not named above, such as TableTitle or FooterLeft, start at the left edge.
    default:
        return Qt::AlignLeft;
    }
}

// Only the title and subtitle groups, and InsuranceInCover, follow the two colours passed in; the
// other styles have fixed colours whatever the caller chose.
QColor ReportStyles::colour(ReportStyle style, const QColor& titleColor,
                            const QColor& subTitleColor)
{
    switch (style) {
    case ReportStyle::Title:
    case ReportStyle::TableTitle:
    case ReportStyle::InsuranceInCover:
        return titleColor;
    case ReportStyle::Subtitle:
    case ReportStyle::TableSubtitle:
        return subTitleColor;
    case ReportStyle::CustomTitle:
    case ReportStyle::DocumentFilter:
    case ReportStyle::TableCustomTitle:
    case ReportStyle::TableFilter:
    case ReportStyle::PhotoCaption:
        return grey(0.25);
    case ReportStyle::EstateLocation:
        return grey(1.0 / 3);
    case ReportStyle::TableHeader:
    case ReportStyle::TableHeaderRight:
        return grey(0.35);
    case ReportStyle::TableRowNumber:
    case ReportStyle::TableRowText:
    case ReportStyle::TableRowRight:
    case ReportStyle::InsuranceExpired:
        return grey(0.5);
    case ReportStyle::InsurancePaid:
        // A green, about 47, 193, 0 on the scale to 255.
        return QColor::fromRgbF(0.1843f, 0.7569f, 0.0f);
    case ReportStyle::ColumnName:
    case ReportStyle::ColumnNameRight:
        return grey(0.45);
    default:
        // Styles without a case are black, among them the line titles and values and the footers.
        return Qt::black;
    }
}

QColor ReportStyles::grey(double level)
{
    // 0 is black and 1 is white, so a higher level prints fainter: 0.25 for captions is darker
    // than 0.5 for table rows.
    return QColor::fromRgbF(float(level), float(level), float(level));
}

QString ReportStyles::elided(ReportStyle style, const QString& text, double width,
                             Qt::TextElideMode mode)
{
    // Measures with the style's own font, the one draw() uses, so a text shortened to a width here
    // also fits that width when drawn in the same style.
    return ReportFonts::metrics(font(style)).elidedText(text, mode, width);
}

void ReportStyles::drawRule(QPainter& painter, const ReportElement& element)
{
    // Grey and thickness come from the element; neither its style nor the caller's colour plays a
    // part.
    painter.setPen(QPen(grey(element.grey), element.lineWidth));
    painter.drawLine(element.line);
}

// Chooses by the element's kind, and boxHeight matters for BoxText alone. The font and pen set
// here stay on the painter, so a caller that needs its own back must save and restore them.
void ReportStyles::draw(QPainter& painter, const ReportElement& element, const QColor& colour,
                        double boxHeight)
{
    // Comes before the test for empty text, since a rule needs no text to be drawn.
    if (element.kind == ReportElement::Rule) {
        drawRule(painter, element);
        return;
    }
    // A picture draws nothing here, and an empty text ends the call before font or pen is touched.
    if (element.kind == ReportElement::Picture || element.text.isEmpty())
        return;
    const QFont face = font(element.style);
    painter.setFont(face);
    painter.setPen(colour);
    const Qt::Alignment align = alignment(element.style);
    if (element.kind == ReportElement::BoxText) {
        // The box starts at the element's position with the element's width; its height is the
        // caller's, because the element's own fields are not asked for one.
        const QRectF box(element.at, QSizeF(element.width, boxHeight));
        if (element.elide) {
            ReportText::drawBox(painter, face, box, align, element.text, true);
            return;
        }
        // Wraps at the box's width from its top edge. TextDontClip lets lines past boxHeight still
        // be drawn, so the height does not cut a long text: in a box 30 high, a text needing 45
        // runs 15 below it.
        painter.drawText(box, int(Qt::TextWordWrap | Qt::TextDontClip | align | Qt::AlignTop),
                         ReportText::printable(element.text));
        return;
    }
    // Text of the remaining kinds is drawn as one line, with the element's width given for its
    // alignment.
    ReportText::drawLine(painter, face, element.at, element.width, align, element.text);
}
