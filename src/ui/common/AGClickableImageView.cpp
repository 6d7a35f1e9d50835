#include "AGClickableImageView.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

AGClickableImageView::AGClickableImageView(QWidget* parent) : ImageView(parent) {}

void AGClickableImageView::mousePressEvent(QMouseEvent* event)
{
    countClick(event);
}

// Qt turns the second press of a run into a double-click event and the third into a press
// again; counting the run here gives each press its place in it.
void AGClickableImageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    countClick(event);
}

void AGClickableImageView::countClick(QMouseEvent* event)
{
    event->accept();
    const QStyleHints* hints = QGuiApplication::styleHints();
    const bool continues =
        m_clickCount > 0 &&
        event->timestamp() - m_lastPress <= quint64(hints->mouseDoubleClickInterval()) &&
        (event->position() - m_lastPosition).manhattanLength() <= hints->mouseDoubleClickDistance();
    m_clickCount = continues ? m_clickCount + 1 : 1;
    m_lastPress = event->timestamp();
    m_lastPosition = event->position();
    if (m_clickCount > 1)
        emit imageDoubleClick();
}
