#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The application's images by the names the code gives them ("EmptyImage"): the drawings in
// resources/images, an SVG or a PNG of that name.
class NamedImages {
public:
    // A null image when no image has that name. An SVG is drawn at size, or at its own size
    // when size is empty; a PNG keeps its own size.
    static QImage image(const QString& name, const QSize& size = {});
};
