#include "ReportFonts.h"

#include <algorithm>

#include <QHash>
#include <QImage>
#include <QRawFont>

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

// Asked for every character beyond Latin-1 a report prints: the answers are kept, per thread
// as the faces are.
bool ReportFonts::hasGlyph(char32_t character)
{
    if (character < 0x100)
        return true;
    thread_local QList<QRawFont> faces = [] {
        QList<QRawFont> installed;
        for (const QString& family : QStringList{familyName()} + fallbackFamilyNames()) {
            const QRawFont face = QRawFont::fromFont(QFont(family));
            // A face not installed is stood in for by another, which is no report face.
            if (face.isValid() && face.familyName() == family)
                installed.append(face);
        }
        return installed;
    }();
    thread_local QHash<char32_t, bool> known;
    const auto found = known.constFind(character);
    if (found != known.constEnd())
        return *found;
    const bool has = std::any_of(faces.cbegin(), faces.cend(), [character](const QRawFont& face) {
        return face.supportsCharacter(uint(character));
    });
    known.insert(character, has);
    return has;
}

QFont ReportFonts::font(const QString& faceName, qreal size)
{
    QFont face;
    face.setFamilies(QStringList{familyName()} + fallbackFamilyNames());
    face.setStyleHint(QFont::SansSerif);
    face.setPointSizeF(size);
    face.setKerning(true);
    // No ligatures: a ligature glyph ("fi") stands in the PDF for one character of its own, so
    // that pdftotext and a viewer's search would not find "Whitfield". Qt turns the faces'
    // optional ligatures off when a letter spacing is set, and a spacing of 100 percent changes
    // no advance; Arabic letters still join (their forms are no optional ligatures), where
    // turning shaping off would leave them apart.
    face.setLetterSpacing(QFont::PercentageSpacing, 100);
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
