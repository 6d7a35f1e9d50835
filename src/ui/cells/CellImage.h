#pragma once

#include <QImage>
#include <QString>

// One image field of a painted cell: an image of the application's by name, drawn at the
// field's size, or a picture fitted into the field. A fresh field shows nothing.
struct CellImage {
    QString name{};
    QImage picture{};
    qreal alpha = 1.0;
    QString toolTip{};
    bool hidden = false;

    bool hasImage() const { return !name.isEmpty() || !picture.isNull(); }
};
