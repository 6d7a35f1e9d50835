#pragma once

#include <QImage>
#include <QWidget>

// What a widget draws by itself, over transparency: no window background behind it.
inline QImage rendered(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}
