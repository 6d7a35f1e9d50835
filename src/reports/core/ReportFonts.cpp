#include "ReportFonts.h"

#include <QImage>

namespace {

constexpr double dotsPerMetreAt72Dpi = 72.0 / 0.0254;

} // namespace

QString ReportFonts::familyName()
{
    return QStringLiteral("Roboto");
}

QStringList ReportFonts::fallbackFamilyNames()
{
    return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans"),
            QStringLiteral("Symbola")};
}

QFont ReportFonts::font(const QString& faceName, qreal size)
{
    QFont face;
    face.setFamilies(QStringList{familyName()} + fallbackFamilyNames());
    face.setStyleHint(QFont::SansSerif);
    face.setPointSizeF(size);
    face.setKerning(true);
    const QString style = faceName.section(QLatin1Char(' '), 2).trimmed();
    if (style == QLatin1String("Bold"))
        face.setWeight(QFont::Bold);
    else if (style == QLatin1String("Thin"))
        face.setWeight(QFont::Thin);
    else if (style == QLatin1String("Light"))
        face.setWeight(QFont::Light);
    else if (style == QLatin1String("Italic"))
        face.setItalic(true);
    return face;
}

const QPaintDevice* ReportFonts::measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(qRound(dotsPerMetreAt72Dpi));
        image.setDotsPerMeterY(qRound(dotsPerMetreAt72Dpi));
        return image;
    }();
    return &device;
}

QFontMetricsF ReportFonts::metrics(const QFont& font)
{
    return QFontMetricsF(font, measuringDevice());
}

QSizeF ReportFonts::textSize(const QString& text, const QFont& font)
{
    const QFontMetricsF measure = metrics(font);
    return {measure.horizontalAdvance(text), measure.height()};
}
