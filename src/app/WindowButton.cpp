/*
 * Draws a fixed-size button from four image names in an array indexed by State. setUp fills the
 * array through setImages, the event handlers ask for repaints, and paintEvent asks currentState
 * which image applies at that moment, so of the inputs only the hover flag is kept here.
 */
#include "WindowButton.h"

#include "ui/common/NamedImages.h"

#include <QEnterEvent>
#include <QPainter>

WindowButton::WindowButton(const QSize& size, QWidget* parent)
    : QAbstractButton(parent), m_size(size)
{
    setFixedSize(size);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void WindowButton::setUp(Type type, const QString& normal, const QString& hover,
                         const QString& pressed, const QString& inactive, const QString& toolTip,
                         const QKeySequence& key)
{
    setCheckable(type == Type::Toggle);
    setImages(normal, hover, pressed, inactive);
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    // An empty key leaves a shortcut set earlier in place.
    if (!key.isEmpty())
        setShortcut(key);
}

void WindowButton::setImages(const QString& normal, const QString& hover, const QString& pressed,
                             const QString& inactive)
{
    m_images[int(State::Normal)] = normal;
    m_images[int(State::Hover)] = hover;
    m_images[int(State::Pressed)] = pressed;
    m_images[int(State::Inactive)] = inactive;
    update();
}

QString WindowButton::imageName(State state) const
{
    return m_images[int(state)];
}

WindowButton::State WindowButton::currentState() const
{
    // The order of the tests decides which state wins: a toggle that is on stays Pressed under the
    // pointer, and a hovered button in an inactive window shows Hover, not Inactive.
    if (!isEnabled())
        return State::Inactive;
    if (isDown() || isChecked())
        return State::Pressed;
    if (m_hovered)
        return State::Hover;
    if (!isActiveWindow())
        return State::Inactive;
    return State::Normal;
}

void WindowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A command that cannot be chosen now must not look like one that does nothing.
    if (!isEnabled())
        painter.setOpacity(0.4);
    painter.drawPixmap(0, 0,
                       NamedImages::pixmap(imageName(currentState()), size(), devicePixelRatioF()));
}

void WindowButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WindowButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void WindowButton::changeEvent(QEvent* event)
{
    // currentState reads both activation and enabling, so a change in either can call for another
    // image.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}
