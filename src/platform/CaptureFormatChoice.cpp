/*
 * Picks the camera format nearest a wanted size by comparing ranks.
 */
#include "CaptureFormatChoice.h"

#include <cstdlib>
#include <tuple>

namespace {

// Smaller is nearer.
auto rank(const CaptureFormatChoice::Format& format, const QSize& wanted)
{
    const QSize size = format.resolution;
    const int distance =
        std::abs(size.width() - wanted.width()) + std::abs(size.height() - wanted.height());
    // Negated so that larger and faster rank lower. For 1280x720 wanted, 640x480 (distance 880)
    // beats 1920x1080 (distance 1000).
    return std::make_tuple(distance, -qint64(size.width()) * size.height(), -format.maxFrameRate);
}

} // namespace

qsizetype CaptureFormatChoice::nearest(const QList<Format>& offered, const QSize& wanted)
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < offered.size(); ++i) {
        if (offered.at(i).resolution.isEmpty())
            continue;
        // Strictly less, so the earlier of two equal formats stays.
        if (best < 0 || rank(offered.at(i), wanted) < rank(offered.at(best), wanted))
            best = i;
    }
    return best;
}
