#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QPaintDevice;

// The faces the reports are laid out in. Reports name "Helvetica Neue" and its "Bold",
// "Italic", "Thin" and "Light" faces; each maps to the matching Roboto face, installed with
// the application, so that a layout comes out the same on every machine. Roboto has Latin,
// Greek and Cyrillic letters only; the characters it lacks (Chinese, Japanese, Korean) come
// from WenQuanYi Micro Hei, also installed with the application, rather than from whatever
// face the system's font configuration would pick, or from none; Arabic and Hebrew from DejaVu
// Sans, emoji from Symbola. Text is set without ligatures, so that the PDF carries every word
// as it was typed. Any thread.
class ReportFonts {
public:
    // The face named, at size points; an unknown name gives the regular face.
    static QFont font(const QString& faceName, qreal size);
    static QFont regular(qreal size) { return font(QStringLiteral("Helvetica Neue"), size); }
    static QFont bold(qreal size) { return font(QStringLiteral("Helvetica Neue Bold"), size); }
    static QFont italic(qreal size) { return font(QStringLiteral("Helvetica Neue Italic"), size); }
    static QFont thin(qreal size) { return font(QStringLiteral("Helvetica Neue Thin"), size); }
    static QFont light(qreal size) { return font(QStringLiteral("Helvetica Neue Light"), size); }

    // A 72-dpi device to measure report text on, so that a point is a unit, never the screen.
    static const QPaintDevice* measuringDevice();
    static QFontMetricsF metrics(const QFont& font);
    // The natural single-line size of text.
    static QSizeF textSize(const QString& text, const QFont& font);

    // Whether one of the report faces has a glyph for the character.
    static bool hasGlyph(char32_t character);

    static QString familyName();
    // The faces of the characters the report family lacks, in the order they are tried: Chinese,
    // Japanese and Korean; Arabic and Hebrew; emoji, in black like the text (a colour emoji
    // face the system may prefer draws nothing into a PDF).
    static QStringList fallbackFamilyNames();
};
