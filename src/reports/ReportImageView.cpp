/*
 * Draws a report's tile and tells the delegate when it is chosen. The look follows from m_shown,
 * which showImage changes and paintEvent turns into colours and an image. The mouse reaches
 * choose() from the release handler, the keyboard through clicked. A chosen tile stays selected
 * until resetImage or a new press changes it.
 */
#include "ReportImageView.h"

#include "ui/common/NamedImages.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kTileSize = 56;
constexpr int kGlyphSize = 36;

} // namespace

ReportImageView::ReportImageView(qint64 reportID, const QString& imageStem, QWidget* parent)
    : QAbstractButton(parent), m_reportID(reportID), m_imageStem(imageStem)
{
    // The pointing hand over the tile stands for its tracking area.
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Space on a focused tile chooses it as a click would.
    connect(this, &QAbstractButton::clicked, this, &ReportImageView::choose);
}

QString ReportImageView::imageName(Shown image) const
{
    switch (image) {
    case Shown::Pressed:
        return m_imageStem + QLatin1Char('H');
    case Shown::Selected:
        return m_imageStem + QLatin1Char('S');
    case Shown::Normal:
        break;
    }
    return m_imageStem + QLatin1Char('N');
}

void ReportImageView::setSelected()
{
    showImage(Shown::Selected);
}

void ReportImageView::resetImage()
{
    showImage(Shown::Normal);
}

QSize ReportImageView::sizeHint() const
{
    return {kTileSize, kTileSize};
}

void ReportImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 keeps the 2 pixel focus ring, half of which falls outside this rectangle's
    // edge, within the widget.
    const QRectF tile = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor back = palette().color(QPalette::Button);
    if (m_shown == Shown::Selected)
        back = palette().color(QPalette::Highlight);
    else if (m_shown == Shown::Pressed)
        back = back.darker(115);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(back);
    painter.drawRoundedRect(tile, 8, 8);
    const QSize glyph(kGlyphSize, kGlyphSize);
    const QPixmap image = NamedImages::pixmap(imageName(m_shown), glyph, devicePixelRatioF());
    // In a 56 pixel tile the centre is 27, as QRect rounds down, so the 36 pixel glyph starts at
    // 27 - 17 = 10 and leaves 10 on the far side too.
    painter.drawPixmap(QRect(QPoint(), glyph).translated(rect().center() - QPoint(17, 17)), image);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The tile's brush is still set and would fill over the glyph.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(tile, 8, 8);
    }
}

void ReportImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    showImage(Shown::Pressed);
}

void ReportImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The base class is passed neither the left press nor its release, so no clicked follows and
    // choose() runs once.
    choose();
}

void ReportImageView::showImage(Shown image)
{
    m_shown = image;
    update();
}

void ReportImageView::choose()
{
    // Selected before the delegate is told, so a resetImage it calls in answer has the last word.
    setSelected();
    if (m_delegate)
        m_delegate->reportChanged(int(m_reportID));
}
