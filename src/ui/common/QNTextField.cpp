/*
 * Draws a line edit with its own background, border and focus ring, and keeps four Ctrl edit keys
 * for itself. event() claims those keys at the shortcut-override stage, so they arrive as ordinary
 * key presses, and keyPressEvent() carries them out. Painting puts the base class between the
 * background and the ring, which works because the constructor makes the palette's base brush
 * transparent; an opaque one would hide the background.
 */
#include "QNTextField.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// The edit commands the field performs itself, whatever the window's shortcuts say.
bool isEditCommand(const QKeyEvent* event)
{
    // The keypad flag is masked out and so does no harm, while Ctrl+Shift+V fails the comparison
    // and is left to QLineEdit.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_A:
        return true;
    default:
        return false;
    }
}

} // namespace

QNTextField::QNTextField(QWidget* parent)
    : QLineEdit(parent), m_borderColor(defaultBorderColor()),
      m_backgroundColor(defaultBackgroundColor())
{
    setFrame(false);
    // QLineEdit keeps 2 pixels of its own on each side.
    setTextMargins(3, 0, 3, 0);
    QPalette transparentBase = palette();
    transparentBase.setBrush(QPalette::Base, Qt::transparent);
    setPalette(transparentBase);
}

void QNTextField::setQnBorderColor(const QColor& color)
{
    m_borderColor = color;
    update();
}

void QNTextField::setQnBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

QColor QNTextField::defaultBorderColor()
{
    return QColor::fromRgbF(0.9f, 0.9f, 0.9f, 1.0f);
}

QColor QNTextField::defaultBackgroundColor()
{
    return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.394f);
}

bool QNTextField::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        isEditCommand(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void QNTextField::keyPressEvent(QKeyEvent* event)
{
    if (!isEditCommand(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_X:
        cut();
        break;
    case Qt::Key_C:
        copy();
        break;
    case Qt::Key_V:
        paste();
        break;
    // isEditCommand() lets four keys through, so this is Key_A. A key added there needs a case of
    // its own here, or it would select all.
    default:
        selectAll();
        break;
    }
    event->accept();
}

void QNTextField::paintEvent(QPaintEvent* event)
{
    // The default is stored, not just drawn, so the getter returns it too after the next paint.
    if (!m_borderColor.isValid())
        m_borderColor = defaultBorderColor();
    if (!m_backgroundColor.isValid())
        m_backgroundColor = defaultBackgroundColor();
    {
        // The block ends this painter before the base class opens its own on the same widget.
        QPainter painter(this);
        painter.fillRect(rect(), m_backgroundColor);
        // Stroked on the edge: the outer half falls outside the field.
        painter.setPen(QPen(m_borderColor, 2));
        painter.drawRect(QRectF(rect()));
    }
    QLineEdit::paintEvent(event);
    if (hasFocus() && isActiveWindow()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // Inset by 1, half the pen's width, so that the whole ring lies inside the field.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2, 2);
    }
}
