#pragma once

#include <QColor>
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

// The colour of the image's most opaque pixel, which a tint or a pen decides.
inline QColor mostOpaqueColour(const QImage& image)
{
    QColor found = Qt::transparent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor pixel = image.pixelColor(x, y); pixel.alpha() > found.alpha())
                found = pixel;
    return found;
}
