#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// A gradient with noise, so that its JPEG holds about as much detail as a photo. The same seed
// gives the same picture.
class NoisyPhoto {
public:
    static QImage make(const QSize& size, const QColor& from, const QColor& to, quint32 seed,
                       int amplitude);
};
