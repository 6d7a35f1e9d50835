/*
 * Slides a cover over its host by animating its own position between restingGeometry() and a spot
 * one width to the left. m_shown records the direction wanted and flips as soon as a slide is
 * asked for; the handler for the end of the slide reads it to emit didShow(), or to hide and emit
 * didClose(). A filter on the host refits the cover when the host is resized while the cover
 * stands still.
 */
#include "ModalOverlay.h"

#include "LockAnimations.h"
#include "ui/common/NamedImages.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {
const QSize kTile(64, 64);
}

ModalOverlay::ModalOverlay(QWidget* host, QWidget* strip)
    : QWidget(host), m_host(host), m_strip(strip),
      m_slide(new QPropertyAnimation(this, "pos", this))
{
    setObjectName(QStringLiteral("modalOverlay"));
    // Promises Qt that paintEvent() fills the whole rectangle, so both its branches must do so.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_slide->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_slide, &QAbstractAnimation::finished, this, [this] {
        if (m_shown) {
            emit didShow();
            return;
        }
        hide();
        emit didClose();
    });
    host->installEventFilter(this);
    hide();
}

void ModalOverlay::setContentViewController(QWidget* content)
{
    // Setting the same content again must not reach the delete below.
    if (m_content == content)
        return;
    delete m_content;
    m_content = content;
    layout()->addWidget(content);
}

void ModalOverlay::setBackgroundImage(const QString& name)
{
    m_background = name;
    update();
}

QRect ModalOverlay::restingGeometry() const
{
    // QRect::bottom() is the last row inside: a strip 40 high at 0 ends at 39, so the cover starts
    // at 40.
    const int top = m_strip ? m_strip->geometry().bottom() + 1 : 0;
    return QRect(0, top, m_host->width(), qMax(0, m_host->height() - top));
}

QPoint ModalOverlay::offLeft() const
{
    const QRect rest = restingGeometry();
    return QPoint(-rest.width(), rest.top());
}

void ModalOverlay::showOverlay()
{
    if (m_shown)
        return;
    m_shown = true;
    // Closing still: turn back from where the slide has got to.
    const QPoint from = m_slide->state() == QAbstractAnimation::Running ? pos() : offLeft();
    const QRect rest = restingGeometry();
    // Resizes of the host are not followed while the cover is hidden, so the size is set afresh
    // here.
    resize(rest.size());
    raise();
    show();
    slide(from, rest.topLeft());
}

void ModalOverlay::closeOverlay()
{
    if (!m_shown)
        return;
    m_shown = false;
    slide(pos(), offLeft());
}

void ModalOverlay::slide(const QPoint& from, const QPoint& to)
{
    // Stopping midway does not emit finished(), so a slide that is turned back reports only the
    // end it reaches.
    m_slide->stop();
    m_slide->setDuration(LockAnimations::duration(LockAnimations::SlideMs));
    m_slide->setStartValue(from);
    m_slide->setEndValue(to);
    move(from);
    m_slide->start();
}

bool ModalOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize && isVisible() &&
        m_slide->state() != QAbstractAnimation::Running)
        setGeometry(restingGeometry());
    return QWidget::eventFilter(watched, event);
}

// The background takes every click, so that nothing under the cover can be reached.
void ModalOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void ModalOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void ModalOverlay::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void ModalOverlay::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void ModalOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap tile = NamedImages::pixmap(m_background, kTile, devicePixelRatioF());
    if (tile.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawTiledPixmap(rect(), tile);
}
