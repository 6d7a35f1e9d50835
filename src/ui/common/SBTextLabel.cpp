/*
 * Paints a flat background and an optional border, then has QLabel draw its text on top.
 */
#include "SBTextLabel.h"

#include "QNTextField.h"

#include <QPainter>

SBTextLabel::SBTextLabel(QWidget* parent)
    : QLabel(parent), m_border(QNTextField::defaultBorderColor()),
      m_background(QNTextField::defaultBackgroundColor())
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void SBTextLabel::setSBBorder(const QColor& color)
{
    m_border = color;
    update();
}

void SBTextLabel::setSBBackground(const QColor& color)
{
    m_background = color;
    update();
}

void SBTextLabel::setUseBorder(bool useBorder)
{
    m_useBorder = useBorder;
    update();
}

void SBTextLabel::paintEvent(QPaintEvent* event)
{
    // The default is stored in the member, so after a paint the getter returns it too.
    if (!m_border.isValid())
        m_border = QNTextField::defaultBorderColor();
    if (!m_background.isValid())
        m_background = QNTextField::defaultBackgroundColor();
    {
        // The block ends this painter before QLabel opens its own on the same widget.
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        if (m_useBorder) {
            painter.setPen(QPen(m_border, 1));
            // A one-point pen draws one pixel beyond the rectangle's size, so 100 by 20 becomes 99
            // by 19.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    QLabel::paintEvent(event);
}
