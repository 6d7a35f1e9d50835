#include "EditedPicture.h"

#include "util/ImageUtils.h"

#include <QColorSpace>
#include <QPainter>
#include <QPolygonF>
#include <QtMath>

#include <cmath>
#include <numbers>

bool EditedPicture::isTurned() const
{
    // Sums of slider steps leave rounding dust that must not blur the picture.
    const double turns = m_angle / (2 * std::numbers::pi);
    return std::abs(turns - std::round(turns)) > 1e-9;
}

bool EditedPicture::onlyMovesPixels(const QTransform& turn)
{
    // A quarter or half turn, which QTransform holds exactly.
    return turn.m11() == 0 || turn.m12() == 0;
}

QTransform EditedPicture::turn() const
{
    // In whole degrees where the angle is one, which QTransform turns exactly: a quarter turn
    // must not grow the picture by a pixel of rounding. Qt's y axis points down, so a
    // counter-clockwise turn is a negative one.
    double degrees = qRadiansToDegrees(m_angle);
    if (std::abs(degrees - std::round(degrees)) < 1e-9)
        degrees = std::round(degrees);
    return QTransform().rotate(-degrees);
}

QSize EditedPicture::turnedSize() const
{
    if (!isTurned())
        return m_picture.size();
    // As QImage::transformed() sizes its result.
    const QTransform matrix = QImage::trueMatrix(turn(), m_picture.width(), m_picture.height());
    return matrix.map(QPolygonF(QRectF(QPointF(0, 0), m_picture.size())))
        .boundingRect()
        .toAlignedRect()
        .size();
}

QImage EditedPicture::turned() const
{
    return turnedPicture(m_picture);
}

QImage EditedPicture::rendered() const
{
    // Adjusted, then turned, as the editor draws its copy.
    return turnedPicture(m_adjustments.applied(m_picture));
}

QImage EditedPicture::renderedOn(const QColor& backdrop) const
{
    const QTransform matrix = turn();
    if (!isTurned() || onlyMovesPixels(matrix))
        return ImageUtils::onBackdrop(rendered(), backdrop);
    // A free turn is drawn straight onto the backdrop: one pass over the picture, where turning
    // it first and then laying it on the backdrop takes two, with a picture between them.
    const QImage adjusted = m_adjustments.applied(m_picture);
    QImage canvas(turnedSize(),
                  adjusted.depth() == 64 ? QImage::Format_RGBX64 : QImage::Format_RGB32);
    if (adjusted.isNull() || canvas.isNull())
        return {};
    canvas.setColorSpace(m_picture.colorSpace());
    canvas.fill(QColor(backdrop.red(), backdrop.green(), backdrop.blue()));
    QPainter painter(&canvas);
    // As QImage::transformed() draws a smooth turn.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setTransform(QImage::trueMatrix(matrix, m_picture.width(), m_picture.height()));
    painter.drawImage(QPoint(0, 0), adjusted);
    return canvas;
}

QImage EditedPicture::turnedPicture(const QImage& picture) const
{
    if (picture.isNull() || !isTurned())
        return picture;
    // A quarter turn only moves pixels and uncovers nothing: the picture keeps its format, and
    // an opaque photo stays opaque, with nothing to fill in where it is written.
    const QTransform matrix = turn();
    if (onlyMovesPixels(matrix))
        return picture.transformed(matrix);
    // As deep as the picture, so that a 10-bit photo stays one. A picture with transparency of
    // its own keeps straight alpha, as its file does: Qt turns it without rounding colours
    // through their opacity, so that the transparency comes back as it was (and Qt 6.4 would
    // square a 16-bit picture's alpha on the way to premultiplied). An opaque one is turned
    // premultiplied, which loses nothing where every pixel is opaque and is the form Qt turns,
    // draws and scales fastest.
    const bool deep = picture.depth() == 64;
    const bool straight = picture.hasAlphaChannel() &&
                          picture.pixelFormat().premultiplied() != QPixelFormat::Premultiplied;
    const QImage withAlpha =
        picture.convertToFormat(straight ? (deep ? QImage::Format_RGBA64 : QImage::Format_ARGB32)
                                         : (deep ? QImage::Format_RGBA64_Premultiplied
                                                 : QImage::Format_ARGB32_Premultiplied));
    return withAlpha.transformed(matrix, Qt::SmoothTransformation);
}
