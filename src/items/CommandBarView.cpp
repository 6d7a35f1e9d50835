/*
 * Paints a bar of fixed height with a vertical gradient and optional grey noise, and keeps widgets
 * at a set distance from its right edge. setLook() changes the colours and asks for a repaint;
 * pinRight() adds a widget to the list that each resize goes through again.
 */
#include "CommandBarView.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace {

// One tile of grey noise, the same in every run, repeated over the bar.
const QImage& noiseTile()
{
    static const QImage tile = [] {
        QImage image(64, 64, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int grey = int(random.bounded(256));
                image.setPixel(x, y, qRgb(grey, grey, grey));
            }
        return image;
    }();
    return tile;
}

} // namespace

CommandBarView::CommandBarView(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(Height);
}

void CommandBarView::setLook(const QColor& background, const QColor& alternate, qreal noiseOpacity)
{
    m_background = background;
    m_alternate = alternate;
    m_noiseOpacity = noiseOpacity;
    update();
}

void CommandBarView::pinRight(QWidget* widget, int rightGap, int top)
{
    widget->setParent(this);
    m_pinned.append({widget, rightGap, top});
    place(m_pinned.last());
    // setParent() hides the widget, so it is shown again once it is in place.
    widget->show();
}

void CommandBarView::place(const Pinned& pinned)
{
    // In a bar 400 wide, a widget 30 wide with a gap of 20 goes to x = 350.
    pinned.widget->move(width() - pinned.rightGap - pinned.widget->width(), pinned.top);
}

void CommandBarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (const Pinned& pinned : std::as_const(m_pinned))
        place(pinned);
}

void CommandBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_background);
    gradient.setColorAt(1, m_alternate);
    painter.fillRect(rect(), gradient);
    if (m_noiseOpacity > 0) {
        // Multiplied, white noise leaves the gradient as it is, and darker greys only darken it.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.setOpacity(m_noiseOpacity);
        painter.drawTiledPixmap(rect(), QPixmap::fromImage(noiseTile()));
    }
}
