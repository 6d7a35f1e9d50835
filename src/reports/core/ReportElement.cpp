/*
 * Builds the elements a page layout is made of, one factory method per kind or variant, setting
 * the fields it needs and leaving the rest at their defaults. The text factories build on one
 * another: elidedBoxText calls boxText, which calls lineText, and the caller then adds what
 * differs.
 */
#include "ReportElement.h"

ReportElement ReportElement::lineText(ReportStyle style, QPointF at, double width, QString text)
{
    ReportElement element;
    element.kind = LineText;
    element.style = style;
    element.at = at;
    element.width = width;
    element.text = std::move(text);
    return element;
}

ReportElement ReportElement::boxText(ReportStyle style, QPointF at, double width, double height,
                                     QString text)
{
    ReportElement element = lineText(style, at, width, std::move(text));
    // lineText has marked the element as LineText, so the kind has to be changed after the call.
    element.kind = BoxText;
    element.height = height;
    return element;
}

ReportElement ReportElement::elidedBoxText(ReportStyle style, QPointF at, double width,
                                           double height, QString text)
{
    ReportElement element = boxText(style, at, width, height, std::move(text));
    element.elide = true;
    return element;
}

ReportElement ReportElement::rule(QLineF line, double grey, double lineWidth)
{
    ReportElement element;
    element.kind = Rule;
    element.line = line;
    element.grey = grey;
    element.lineWidth = lineWidth;
    return element;
}

ReportElement ReportElement::picture(QPointF at, double maxWidth, double height, QString path)
{
    ReportElement element;
    element.kind = Picture;
    element.at = at;
    element.width = maxWidth;
    element.height = height;
    element.path = std::move(path);
    return element;
}
