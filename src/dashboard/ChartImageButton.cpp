/*
 * Builds an auto-raised tool button without a parent, whose picture follows rest, hover and press.
 */
#include "ChartImageButton.h"

#include "ui/common/NamedImages.h"

#include <QToolButton>

QToolButton* chartImageButton(const QString& name, const QString& normal, const QString& rollover,
                              const QString& pressed, const QString& toolTip, const QSize& size)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIconSize(size);
    const QIcon idle = NamedImages::icon(normal, QIcon::Active, rollover, size);
    button->setIcon(idle);
    button->setToolTip(toolTip);
    const QIcon down(NamedImages::pixmap(pressed, size));
    // QIcon has modes for rest and hover but none for a press, so the signals swap the whole icon.
    // The lambdas hold copies, which outlive this call.
    QObject::connect(button, &QToolButton::pressed, button,
                     [button, down] { button->setIcon(down); });
    QObject::connect(button, &QToolButton::released, button,
                     [button, idle] { button->setIcon(idle); });
    return button;
}
