/*
 * Paints a fixed-size button entirely by itself: gradient, outline, then the glyph twice. The
 * pressed state turns only the gradient over; the glyph stays as it is until someone calls
 * setGlyph(), which also asks for a repaint.
 */
#include "UnlockButton.h"

#include "ui/common/NamedImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QSize kSize(56, 40);
const QSize kGlyph(24, 24);
const QColor kGradientDark = QColor(162, 162, 162);
const QColor kGradientLight = QColor(208, 208, 208);
const QColor kGlyphColour = QColor(32, 32, 32);
const QColor kShadowColour = QColor(192, 192, 192);

} // namespace

UnlockButton::UnlockButton(QWidget* parent)
    : QAbstractButton(parent), m_glyph(QStringLiteral("UnlockAltN"))
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSize);
}

void UnlockButton::setGlyph(const QString& name)
{
    m_glyph = name;
    update();
}

QSize UnlockButton::sizeHint() const
{
    return kSize;
}

void UnlockButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, isDown() ? kGradientDark : kGradientLight);
    fill.setColorAt(1, isDown() ? kGradientLight : kGradientDark);
    QPainterPath shape;
    // The half-pixel inset centres the one-pixel outline on the edge pixels, so it is not cut off
    // at the border.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter.fillPath(shape, fill);
    painter.setPen(kGradientDark.darker(120));
    painter.drawPath(shape);

    const qreal ratio = devicePixelRatioF();
    // Centres the glyph: (56 - 24) / 2 = 16 across and (40 - 24) / 2 = 8 down. The shadow is drawn
    // first and one pixel lower, so the glyph lies over it.
    const QPoint at((width() - kGlyph.width()) / 2, (height() - kGlyph.height()) / 2);
    painter.drawPixmap(at + QPoint(0, 1),
                       NamedImages::tinted(m_glyph, kGlyph, kShadowColour, ratio));
    painter.drawPixmap(at, NamedImages::tinted(m_glyph, kGlyph, kGlyphColour, ratio));
}
