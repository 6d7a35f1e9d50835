#include "NamedImages.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

QImage NamedImages::image(const QString& name, const QSize& size)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QString base = QStringLiteral(":/images/") + name;
    if (QFile::exists(base + QStringLiteral(".svg"))) {
        QSvgRenderer renderer(base + QStringLiteral(".svg"));
        if (!renderer.isValid())
            return {};
        QImage image(size.isEmpty() ? renderer.defaultSize() : size,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }
    return QImage(base + QStringLiteral(".png"));
}
