#include "ReportStyles.h"

#include "ReportFonts.h"

#include <QPainter>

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
    }
    return ReportFonts::regular(11);
}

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
        return Qt::AlignRight;
    case ReportStyle::PhotoCaption:
        return Qt::AlignHCenter;
    case ReportStyle::LineParagraph:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

QColor ReportStyles::colour(ReportStyle style, const QColor& titleColor,
                            const QColor& subTitleColor)
{
    switch (style) {
    case ReportStyle::Title:
        return titleColor;
    case ReportStyle::Subtitle:
        return subTitleColor;
    case ReportStyle::CustomTitle:
    case ReportStyle::DocumentFilter:
    case ReportStyle::PhotoCaption:
        return grey(0.25);
    case ReportStyle::ColumnName:
    case ReportStyle::ColumnNameRight:
        return grey(0.45);
    default:
        return Qt::black;
    }
}

QColor ReportStyles::grey(double level)
{
    return QColor::fromRgbF(float(level), float(level), float(level));
}

QString ReportStyles::elided(ReportStyle style, const QString& text, double width)
{
    return ReportFonts::metrics(font(style)).elidedText(text, Qt::ElideRight, width);
}

void ReportStyles::draw(QPainter& painter, const ReportElement& element, const QColor& colour,
                        double boxHeight)
{
    if (element.kind == ReportElement::Rule) {
        painter.setPen(QPen(grey(element.grey), element.lineWidth));
        painter.drawLine(element.line);
        return;
    }
    if (element.kind == ReportElement::Picture || element.text.isEmpty())
        return;
    const QFont face = font(element.style);
    painter.setFont(face);
    painter.setPen(colour);
    const Qt::Alignment align = alignment(element.style);
    if (element.kind == ReportElement::BoxText) {
        const QRectF box(element.at, QSizeF(element.width, boxHeight));
        painter.drawText(box, int(Qt::TextWordWrap | Qt::TextDontClip | align | Qt::AlignTop),
                         element.text);
        return;
    }
    const double advance = ReportFonts::metrics(face).horizontalAdvance(element.text);
    double x = element.at.x();
    if (align & Qt::AlignRight)
        x += element.width - advance;
    else if (align & Qt::AlignHCenter)
        x += (element.width - advance) / 2;
    painter.drawText(QPointF(x, element.at.y()), element.text);
}
