/*
 * Paints the report screen's background in a colour taken from the palette and tells observers
 * when its size may have changed. The first paint, each resize event and the timer's timeout all
 * lead to postResized, which posts the one notification without any data.
 */
#include "ReportsView.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/common/NamedColors.h"

#include <QEvent>
#include <QTimer>

namespace {

// A pause this long in the resize events ends a live resize.
constexpr int kResizeEndMs = 200;

} // namespace

ReportsView::ReportsView(QWidget* parent)
    : QNColoredRotationView(parent), m_resizeEnd(new QTimer(this))
{
    m_resizeEnd->setSingleShot(true);
    m_resizeEnd->setInterval(kResizeEndMs);
    connect(m_resizeEnd, &QTimer::timeout, this, &ReportsView::postResized);
    followAppearance();
}

void ReportsView::changeEvent(QEvent* event)
{
    QNColoredRotationView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followAppearance();
}

void ReportsView::followAppearance()
{
    setBackgroundColor(NamedColors::isDark(palette()) ? palette().color(QPalette::Window)
                                                      : QColor(Qt::white));
}

void ReportsView::paintEvent(QPaintEvent* event)
{
    QNColoredRotationView::paintEvent(event);
    if (!m_initialDraw)
        return;
    // Cleared before posting, so that a repaint set off by an observer does not post a second
    // time.
    m_initialDraw = false;
    postResized();
}

void ReportsView::resizeEvent(QResizeEvent* event)
{
    QNColoredRotationView::resizeEvent(event);
    postResized();
    // Starting a running timer restarts it. With resize events at 0, 50 and 120 ms there is a post
    // at each, then a last one at about 320 ms.
    m_resizeEnd->start();
}

void ReportsView::postResized()
{
    NotificationCenter::defaultCenter()->post(NotificationNames::ReportsViewResized);
}
