#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// A round photo field of a painted cell: the picture over the empty-photo image, or, without
// a picture, the placeholder image of that name; with a border.
struct CellAvatar {
    QImage picture{};
    QString placeholder{};
    QColor borderColor{};
    qreal borderWidth = 0;
};
