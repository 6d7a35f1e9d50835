#include "ChartImageButton.h"

#include "ui/common/NamedImages.h"

#include <QToolButton>

QToolButton* chartImageButton(const QString& name, const QString& normal, const QString& rollover,
                              const QString& pressed, const QString& toolTip)
{
    constexpr QSize imageSize(23, 23);
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIconSize(imageSize);
    const QIcon idle = NamedImages::icon(normal, QIcon::Active, rollover, imageSize);
    button->setIcon(idle);
    button->setToolTip(toolTip);
    const QIcon down(NamedImages::pixmap(pressed, imageSize));
    QObject::connect(button, &QToolButton::pressed, button,
                     [button, down] { button->setIcon(down); });
    QObject::connect(button, &QToolButton::released, button,
                     [button, idle] { button->setIcon(idle); });
    return button;
}
