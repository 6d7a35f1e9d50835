#include "NamedColors.h"

#include <QHash>
#include <QPalette>

namespace {

struct Pair {
    QColor light;
    QColor dark;
};

const QHash<QString, Pair>& table()
{
    static const QHash<QString, Pair> colors{
        {QStringLiteral("RowTracking"),
         {QColor::fromRgbF(0.99f, 0.90f, 0.62f, 0.55f),
          QColor::fromRgbF(1.0f, 0.78f, 0.30f, 0.20f)}},
        {QStringLiteral("RowSelectedStroke"),
         {QColor::fromRgbF(0.28f, 0.55f, 0.89f, 1.0f),
          QColor::fromRgbF(0.40f, 0.65f, 0.97f, 1.0f)}},
        {QStringLiteral("RowSelectedBg"),
         {QColor::fromRgbF(0.28f, 0.55f, 0.89f, 0.14f),
          QColor::fromRgbF(0.40f, 0.65f, 0.97f, 0.24f)}},
        // The command bars' gradient, from the top to the bottom.
        {QStringLiteral("CommandBarBG1"),
         {QColor::fromRgbF(0.878f, 0.878f, 0.878f), QColor(0x3c, 0x3c, 0x3e)}},
        {QStringLiteral("CommandBarBG2"),
         {QColor::fromRgbF(0.694f, 0.694f, 0.694f), QColor(0x2a, 0x2a, 0x2c)}},
        // The connector from a selected list row to its details.
        {QStringLiteral("OrangeConnectArrow"),
         {QColor(0xF0, 0x9A, 0x2E, 0xB0), QColor(0xF5, 0xA6, 0x3C, 0xC0)}},
        // Warnings and archived items' names: a red that keeps 4.5:1 against the window and the
        // list rows of its appearance.
        {QStringLiteral("AlertText"), {QColor(0xd0, 0x1f, 0x1f), QColor(0xff, 0x6b, 0x6b)}},
    };
    return colors;
}

} // namespace

QColor NamedColors::named(const QString& name, const QPalette& palette)
{
    return named(name, isDark(palette));
}

QColor NamedColors::named(const QString& name, bool dark)
{
    const auto found = table().constFind(name);
    if (found == table().constEnd())
        return {};
    return dark ? found->dark : found->light;
}

bool NamedColors::isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

QString NamedColors::alertStyleSheet(const QPalette& palette)
{
    return QStringLiteral("color: %1;").arg(named(QStringLiteral("AlertText"), palette).name());
}
