/*
 * Draws the button's images itself. drawStem() strokes the shape, stemImage() renders it in one
 * colour at the screen's pixel ratio, and setDark() builds the set for the light or dark look.
 * QIcon picks the normal, active or disabled image on its own; the pressed one is a separate icon,
 * swapped in and out by the button's signals.
 */
#include "CommandBarButton.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

void drawStem(QPainter& p, CommandBarButton::Stem stem)
{
    using Stem = CommandBarButton::Stem;
    // A circle 16 wide starting at 3.5 is centred on 11.5, the middle of the 23-point square, and
    // the plus and minus strokes reach 4 points to each side of that centre.
    const QRectF circle(3.5, 3.5, 16, 16);
    switch (stem) {
    case Stem::Add:
        p.drawEllipse(circle);
        p.drawLine(QPointF(11.5, 7.5), QPointF(11.5, 15.5));
        p.drawLine(QPointF(7.5, 11.5), QPointF(15.5, 11.5));
        break;
    case Stem::Delete:
        p.drawEllipse(circle);
        p.drawLine(QPointF(7.5, 11.5), QPointF(15.5, 11.5));
        break;
    case Stem::Edit: {
        // The tip is at (5, 18) and the long edges of the shaft lie on x + y = 20 and x + y = 26.
        // The extra line from (13, 7) to (16, 10) joins those edges, so it has to move with the
        // outline.
        QPainterPath pencil;
        pencil.moveTo(5, 18);
        pencil.lineTo(6, 14);
        pencil.lineTo(15, 5);
        pencil.lineTo(18, 8);
        pencil.lineTo(9, 17);
        pencil.closeSubpath();
        p.drawPath(pencil);
        p.drawLine(QPointF(13, 7), QPointF(16, 10));
        break;
    }
    case Stem::AddCamera:
        p.drawRoundedRect(QRectF(3.5, 7.5, 16, 11), 2, 2);
        p.drawRect(QRectF(8.5, 5.5, 6, 2));
        p.drawEllipse(QRectF(8.5, 9.5, 6, 6));
        break;
    }
}

QPixmap stemImage(CommandBarButton::Stem stem, const QColor& colour, qreal dpr)
{
    const int side = CommandBarButton::Size;
    // At a pixel ratio of 2 this holds 46 x 46 pixels; once the ratio is set on the pixmap,
    // drawing still uses the 23-point coordinates.
    QPixmap pixmap(QSize(side, side) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawStem(painter, stem);
    return pixmap;
}

} // namespace

CommandBarButton::CommandBarButton(Stem stem, const QString& toolTip, QWidget* parent)
    : QToolButton(parent), m_stem(stem)
{
    setFixedSize(Size, Size);
    setIconSize(QSize(Size, Size));
    setAutoRaise(true);
    // Reached with Tab and pressed with Space; a click leaves the keys where they are.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(toolTip);
    setDark(false);
    // The pressed image (H) is shown while the button is held down.
    connect(this, &QToolButton::pressed, this, [this] { setIcon(m_pressedIcon); });
    // Qt also sends released when the pointer slides off the held button and pressed when it
    // slides back, so the image follows the pointer.
    connect(this, &QToolButton::released, this, [this] { setIcon(m_icon); });
}

void CommandBarButton::setDark(bool dark)
{
    const qreal dpr = devicePixelRatioF();
    const auto image = [this, dpr](const QColor& colour) { return stemImage(m_stem, colour, dpr); };
    // Beginning with an empty icon leaves no image of the former look or pixel ratio behind.
    m_icon = QIcon();
    m_icon.addPixmap(image(dark ? QColor(0xd8, 0xd8, 0xd8) : QColor(0x4a, 0x4a, 0x4a)),
                     QIcon::Normal);
    m_icon.addPixmap(image(dark ? QColor(0xff, 0xff, 0xff) : QColor(0x1a, 0x5f, 0xd0)),
                     QIcon::Active);
    m_icon.addPixmap(image(dark ? QColor(0x6a, 0x6a, 0x6a) : QColor(0xb4, 0xb4, 0xb4)),
                     QIcon::Disabled);
    m_pressedIcon = QIcon(image(dark ? QColor(0x9a, 0xb8, 0xff) : QColor(0x0c, 0x3a, 0x8a)));
    // A change of look while the button is held keeps the pressed image; the release then shows
    // the new m_icon.
    setIcon(isDown() ? m_pressedIcon : m_icon);
}
