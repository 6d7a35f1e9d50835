#pragma once

#include <QString>

#include <optional>

// The names of the images drawn for the eight tag colours: the colour name in lower case
// followed by a suffix ("BLUE" with "Tag" is "blueTag"). The colour names are compared
// exactly, as the data file spells them.
class TagImages {
public:
    // fallback for an absent colour or one that is not among the eight.
    static QString name(const std::optional<QString>& colour, const QString& suffix,
                        const QString& fallback);
};
