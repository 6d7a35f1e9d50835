/*
 * Holds a password field's text and cursor at one grey by setting the palette again on focus and
 * edits, and draws a frame of its own over what the base class painted.
 */
#include "QN_SecureTextField.h"

#include <QPainter>

QN_SecureTextField::QN_SecureTextField(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setFrame(false); // the style's frame would show the focus
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    customize();
    connect(this, &QLineEdit::textEdited, this, &QN_SecureTextField::customize);
    connect(this, &QLineEdit::editingFinished, this, &QN_SecureTextField::customize);
}

void QN_SecureTextField::customize()
{
    QPalette grey = palette();
    const QColor standardGrey = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f);
    // Without a colour group given, this sets the active, inactive and disabled colours alike.
    grey.setColor(QPalette::Text, standardGrey); // QLineEdit draws its cursor in the text colour
    setPalette(grey);
}

void QN_SecureTextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    customize();
}

void QN_SecureTextField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A rectangle drawn with a thin pen reaches one pixel past its width and height, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
