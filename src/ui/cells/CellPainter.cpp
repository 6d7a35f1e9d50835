/*
 * Draws cells from layouts, lists of rectangles that each point to a text, image or avatar field
 * or hold a drawing function. The place helpers append entries, paint() draws them in list order,
 * and toolTipAt() searches the same list backwards, so what is drawn last is found first. Entries
 * keep the addresses of the caller's fields, so those fields must outlive the layout.
 */
#include "CellPainter.h"

#include "CellAvatar.h"
#include "CellImage.h"
#include "CellText.h"
#include "ui/common/AGAvatarImageView.h"
#include "ui/common/NamedImages.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

// The calendar pictures' coloured header, where the month goes.
constexpr int calendarHeader = 11;

QFont fontFor(const QFont& base, const CellPainter::Style& style)
{
    QFont font(base);
    // A pixel size replaces whatever size the view's font has, which keeps the text in step with
    // the fixed pixel rows of the layouts.
    font.setPixelSize(style.pixelSize);
    font.setWeight(style.weight);
    return font;
}

void drawText(QPainter& painter, const QStyleOptionViewItem& option,
              const CellPainter::Place& place)
{
    const CellText& field = *place.text;
    if (field.hidden || field.text.isEmpty())
        return;
    const QFont font = fontFor(option.font, place.style);
    painter.setFont(font);
    // A colour set on the field wins over the tone of the style.
    painter.setPen(field.color.isValid()
                       ? field.color
                       : CellPainter::toneColor(place.style.tone, option.palette));
    // Measured with the very font that is drawn; with another one the ellipsis would come too
    // early or too late.
    const QString shown =
        QFontMetrics(font).elidedText(field.text, Qt::ElideRight, place.rect.width());
    painter.drawText(place.rect, int(place.style.alignment) | Qt::TextSingleLine, shown);
}

// Scales the picture, up or down, to the largest size that fits the box in its own proportions,
// and centres it. A 200 by 100 picture in a 50 by 50 box becomes 50 by 25, starting 12.5 below the
// top.
QRectF fitted(const QSizeF& picture, const QRectF& box)
{
    QSizeF size = picture;
    size.scale(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void drawImage(QPainter& painter, const CellImage& field, const QRect& rect)
{
    if (field.hidden || !field.hasImage())
        return;
    painter.setOpacity(field.alpha);
    if (!field.picture.isNull()) {
        const QSizeF shown = field.picture.deviceIndependentSize();
        painter.drawImage(fitted(shown, rect), field.picture);
    } else {
        // Named images are requested at the field's size and the device's pixel ratio; a painter
        // without a device counts as 1.0.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        painter.drawImage(QRectF(rect), NamedImages::image(field.name, rect.size(), ratio));
    }
    // Opacity is painter state, so without this the field's alpha would carry over to the entries
    // drawn next.
    painter.setOpacity(1.0);
}

void drawAvatar(QPainter& painter, const CellAvatar& field, const QRect& rect)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QList<QImage> layers;
    if (field.picture.isNull())
        layers << NamedImages::image(field.placeholder, rect.size(), ratio);
    else
        layers << NamedImages::image(QStringLiteral("EmptyImage"), rect.size(), ratio)
               << field.picture;
    AGAvatarImageView::paintAvatar(painter, rect, layers, field.borderColor, field.borderWidth);
}

// Decides whether an entry takes part in the tooltip search. Only the hidden flag counts: an empty
// text draws nothing but still takes part. Avatars and drawing functions have no such flag.
bool shown(const CellPainter::Place& place)
{
    if (place.text)
        return !place.text->hidden;
    if (place.image)
        return !place.image->hidden;
    return place.avatar != nullptr || place.draw;
}

// Null means that this kind of entry has no tooltip field.
const QString* toolTipOf(const CellPainter::Place& place)
{
    if (place.text)
        return &place.text->toolTip;
    if (place.image)
        return &place.image->toolTip;
    return nullptr;
}

} // namespace

void CellPainter::paint(QPainter& painter, const QStyleOptionViewItem& option, const Layout& layout)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    // Keeps fields from spilling into neighbouring cells. It replaces the clip the painter had,
    // which restore() brings back along with pen, font and hints.
    painter.setClipRect(option.rect);
    for (const Place& place : layout) {
        if (place.text)
            drawText(painter, option, place);
        else if (place.image)
            drawImage(painter, *place.image, place.rect);
        else if (place.avatar)
            drawAvatar(painter, *place.avatar, place.rect);
        else if (place.draw)
            place.draw(painter, place.rect);
    }
    painter.restore();
}

QString CellPainter::toolTipAt(const Layout& layout, const QPoint& position)
{
    // The topmost shown entry under the position decides alone: an avatar lying over an image
    // hides the image's tooltip and gives an empty one.
    for (auto place = layout.crbegin(); place != layout.crend(); ++place) {
        if (!place->rect.contains(position) || !shown(*place))
            continue;
        const QString* toolTip = toolTipOf(*place);
        return toolTip ? *toolTip : QString();
    }
    return {};
}

CellPainter::Place CellPainter::textAt(const QRect& rect, const CellText& field, const Style& style)
{
    return {.rect = rect, .text = &field, .style = style};
}

CellPainter::Place CellPainter::imageAt(const QRect& rect, const CellImage& field)
{
    return {.rect = rect, .image = &field};
}

// Stacks an 18 pixel name row over a 16 pixel description row, one pixel apart. With the column's
// centre at 20 the name starts at 2 and the description at 21; without a description the name
// starts at 11, around the centre.
void CellPainter::placeTitle(Layout& layout, const QRect& column, const CellText& name,
                             const CellText& desc)
{
    // Without a description the name stands alone in the middle.
    const int middle = column.center().y() + (desc.text.isEmpty() || desc.hidden ? 9 : 0);
    layout.append(textAt(QRect(column.left(), middle - 18, column.width(), 18), name,
                         {.pixelSize = 13, .weight = QFont::DemiBold}));
    layout.append(textAt(QRect(column.left(), middle + 1, column.width(), 16), desc,
                         {.pixelSize = 11, .tone = Tone::Secondary}));
}

// Only a null caption centres the amount. An empty or hidden caption still takes its row: with the
// centre at 20 the amount then starts at 19 instead of 11.
void CellPainter::placeAmount(Layout& layout, const QRect& column, const CellText* caption,
                              const CellText& amount)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const int middle = column.center().y();
    if (!caption) {
        layout.append(textAt(QRect(column.left(), middle - 9, column.width(), 18), amount,
                             {.alignment = right}));
        return;
    }
    layout.append(textAt(QRect(column.left(), middle - 15, column.width(), 13), *caption,
                         {.pixelSize = 9, .alignment = right, .tone = Tone::Secondary}));
    layout.append(
        textAt(QRect(column.left(), middle - 1, column.width(), 18), amount, {.alignment = right}));
}

void CellPainter::placeDate(Layout& layout, const QPoint& origin, const CellImage& calendar,
                            const CellText& month, const CellText& day, const CellText& year)
{
    // An empty day stands for no date, since CellFormats::splitDate leaves its fields untouched
    // then; the calendar picture is left out as well.
    if (day.text.isEmpty())
        return;
    const int width = calendarSize.width();
    const int x = origin.x();
    const int y = origin.y();
    // The picture's colours suit its header and page only; a date without it stands on the
    // row itself, in the row's text colours, so it reads in light and dark alike.
    const bool onPicture = calendar.hasImage() && !calendar.hidden;
    const Tone header = onPicture ? Tone::CalendarHeader : Tone::Secondary;
    const Tone page = onPicture ? Tone::CalendarPage : Tone::Label;
    // Appended before the texts so that they are drawn on top of it.
    layout.append(imageAt(QRect(origin, calendarSize), calendar));
    layout.append(textAt(QRect(x, y, width, calendarHeader), month,
                         {8, QFont::Bold, Qt::AlignCenter, header}));
    layout.append(textAt(QRect(x, y + calendarHeader, width, 16), day,
                         {14, QFont::Bold, Qt::AlignCenter, page}));
    // Starts 26 pixels down, one pixel row before the day's box ends.
    layout.append(textAt(QRect(x, y + calendarHeader + 15, width, 11), year,
                         {8, QFont::Normal, Qt::AlignCenter, page}));
}

QColor CellPainter::systemRed()
{
    return QColor(0xFF, 0x3B, 0x30);
}

QColor CellPainter::systemGreen()
{
    return QColor(0x28, 0xCD, 0x41);
}

QColor CellPainter::toneColor(Tone tone, const QPalette& palette)
{
    switch (tone) {
    case Tone::Label:
        return palette.color(QPalette::Text);
    case Tone::Secondary: {
        QColor color = palette.color(QPalette::Text);
        // Fading the palette's text colour, instead of using a fixed grey, lets the tone follow
        // light and dark palettes.
        color.setAlphaF(0.55f);
        return color;
    }
    // The two calendar tones ignore the palette, so they are only for text on the calendar
    // picture.
    case Tone::CalendarHeader:
        return Qt::white;
    case Tone::CalendarPage:
        return QColor(0x33, 0x33, 0x33);
    }
    return {};
}
