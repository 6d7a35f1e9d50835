/*
 * Appends the suffix to the lowered colour name if the colour is in a fixed list; otherwise the
 * fallback is returned as it is, without the suffix.
 */
#include "TagImages.h"

#include <array>

QString TagImages::name(const std::optional<QString>& colour, const QString& suffix,
                        const QString& fallback)
{
    static const std::array<const char*, 8> colours = {"BLUE",  "ORANGE", "RED",   "GRAY",
                                                       "GREEN", "PINK",   "WHITE", "YELLOW"};
    if (colour)
        for (const char* known : colours)
            if (*colour == QLatin1String(known))
                return colour->toLower() + suffix;
    return fallback;
}
