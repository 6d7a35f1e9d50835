/*
 * Finds an icon for a file by its MIME type and fits it to the size asked for. of() turns picture
 * files away and passes the others to ofAnyFile(), which asks the icon theme first and draws a
 * page itself when the theme has nothing. Both sources work on a square whose side is the shorter
 * edge of the size; the last step brings it to the full size.
 */
#include "TypeIcon.h"

#include "DocumentImages.h"
#include "util/ImageUtils.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

QImage themeIcon(const QMimeType& type, int side)
{
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon.isNull() ? QImage() : icon.pixmap(side, side).toImage();
}

// A sheet of paper with a folded corner and the extension in capitals.
QImage drawnIcon(const QString& suffix, int side)
{
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // For a side of 100 the page is 70 wide and runs from x = 15 to x = 85, with a fold of 19.6.
    // The half units at top and bottom keep the outline from being clipped.
    const qreal width = side * 0.7;
    const qreal left = (side - width) / 2;
    const qreal fold = width * 0.28;
    QPainterPath page;
    page.moveTo(left, 0.5);
    page.lineTo(left + width - fold, 0.5);
    page.lineTo(left + width, fold);
    page.lineTo(left + width, side - 0.5);
    page.lineTo(left, side - 0.5);
    page.closeSubpath();
    painter.setPen(QPen(QColor(0x9a, 0xa0, 0xa6), side / 64.0 + 0.5));
    painter.setBrush(QColor(0xfa, 0xfa, 0xfa));
    painter.drawPath(page);
    painter.setBrush(QColor(0xdd, 0xe0, 0xe3));
    painter.drawPolygon(
        QPolygonF({QPointF(left + width - fold, 0.5), QPointF(left + width - fold, fold),
                   QPointF(left + width, fold)}));
    if (!suffix.isEmpty()) {
        QFont font = painter.font();
        font.setBold(true);
        // Longer extensions get smaller letters: at a page width of 70, "pdf" gives 70 / 4, so 17
        // pixels, and "jpeg" gives 14. The 3 stops a single letter from growing too large, the 6
        // keeps tiny icons from asking for a size of 0.
        font.setPixelSize(std::max(6, int(width / std::max<qsizetype>(3, suffix.size() + 1))));
        painter.setFont(font);
        painter.setPen(QColor(0x4a, 0x6f, 0x9c));
        painter.drawText(QRectF(left, side * 0.45, width, side * 0.3), Qt::AlignCenter,
                         suffix.toUpper());
    }
    return icon;
}

} // namespace

QImage TypeIcon::of(const QString& path, const QSize& size)
{
    if (DocumentImages::isAnImageAtPath(path, std::nullopt))
        return {};
    return ofAnyFile(path, size);
}

QImage TypeIcon::ofAnyFile(const QString& path, const QSize& size)
{
    const QFileInfo file(path);
    // An empty size would give a side of 0 or less, on which nothing can be drawn.
    if (path.isEmpty() || !file.isFile() || size.isEmpty())
        return {};
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    const int side = std::min(size.width(), size.height());
    QImage icon = themeIcon(type, side);
    if (icon.isNull())
        icon = drawnIcon(file.suffix(), side);
    return ImageUtils::imageByScalingProportionallyToSize(icon, size);
}
