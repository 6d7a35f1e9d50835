#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

// Files of the kinds users attach, made on the spot in a folder of the test.
class SampleFiles {
public:
    // A picture of one colour in the format ("jpeg", "png", "tiff", "heic"...).
    static QString picture(const QString& folder, const QString& name, const QSize& size,
                           const QColor& colour, const char* format);
    // A one-page PDF whose page, of that size in points, is filled with the colour.
    static QString pdf(const QString& folder, const QString& name, const QSizeF& page,
                       const QColor& colour);
    static QString file(const QString& folder, const QString& name, const QByteArray& bytes);
    // A JPEG cut short after its header: it announces a picture but does not decode.
    static QString corruptJpeg(const QString& folder, const QString& name);
    // A PNG announcing side x side pixels, far too many to decode.
    static QString hugePng(const QString& folder, const QString& name, quint32 side = 200000);
    // Red on the left half, blue on the right: shows which part a crop or a turn keeps.
    static QImage halves(const QSize& size);
};
