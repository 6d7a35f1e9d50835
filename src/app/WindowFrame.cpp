#include "WindowFrame.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QSize kDefaultSize(1100, 720);
// How much of the title strip must lie on a screen for the user to grab the window.
const int kTitleStripHeight = 40;
const QSize kGrabbable(120, 20);
// Generous for the common window systems' title bars and borders.
const QMargins kAssumedDecoration(8, 38, 8, 8);
// Larger than any desktop; guards against numbers that overflow the rectangle.
const double kLimit = 1e6;

bool onSomeScreen(const QRect& outer, const QList<QRect>& screens)
{
    const QRect strip(outer.topLeft(), QSize(outer.width(), kTitleStripHeight));
    for (const QRect& screen : screens) {
        const QRect visible = strip.intersected(screen);
        if (visible.width() >= kGrabbable.width() && visible.height() >= kGrabbable.height())
            return true;
    }
    return false;
}

} // namespace

QString WindowFrame::toString(const QRect& frame)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

std::optional<QRect> WindowFrame::fromString(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*\{\s*\{\s*([-+0-9.eE]+)\s*,\s*([-+0-9.eE]+)\s*\}\s*,\s*)"
                       R"(\{\s*([-+0-9.eE]+)\s*,\s*([-+0-9.eE]+)\s*\}\s*\}\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = match.captured(i + 1).toDouble(&ok);
        if (!ok || !std::isfinite(values[i]) || std::abs(values[i]) > kLimit)
            return std::nullopt;
    }
    const QRect frame(int(std::lround(values[0])), int(std::lround(values[1])),
                      int(std::lround(values[2])), int(std::lround(values[3])));
    if (frame.width() <= 0 || frame.height() <= 0)
        return std::nullopt;
    return frame;
}

QRect WindowFrame::restore(const QString& text, const QList<QRect>& screens,
                           const QMargins& decoration)
{
    const std::optional<QRect> stored = fromString(text);
    if (stored && onSomeScreen(stored->marginsAdded(decoration), screens))
        return *stored;
    return defaultFrame(screens, decoration);
}

QRect WindowFrame::defaultFrame(const QList<QRect>& screens, const QMargins& decoration)
{
    if (screens.isEmpty())
        return QRect(QPoint(0, 0), kDefaultSize);
    const QRect screen = screens.first();
    const QSize room = screen.marginsRemoved(decoration).size();
    QRect outer(QPoint(0, 0), kDefaultSize.boundedTo(room).grownBy(decoration));
    outer.moveCenter(screen.center());
    // Centring rounds down: the title bar must not leave the top edge by a pixel.
    outer.moveTop(std::max(outer.top(), screen.top()));
    return outer.marginsRemoved(decoration);
}

QMargins WindowFrame::assumedDecoration()
{
    return kAssumedDecoration;
}
