#pragma once

#include <QUrl>

#include <functional>

// Hands a link to the desktop, or in a test to a stand-in that may refuse it.
class UrlOpener {
public:
    using Opener = std::function<bool(const QUrl&)>;

    // False when no program took the link.
    static bool open(const QUrl& url);
    // Test seam: links go to the function instead of the desktop; an empty one restores the
    // desktop.
    static void setOpener(Opener opener);
};
