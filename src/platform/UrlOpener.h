#pragma once

#include <QUrl>

#include <functional>

// Hands a link to the desktop, or in a test to a stand-in that may refuse it.
class UrlOpener {
public:
    using Opener = std::function<bool(const QUrl&)>;

    // False when no program took the link: none is set up for its kind of address, or none
    // could be started.
    static bool open(const QUrl& url);
    // Whether the desktop has a program for the address: the default application of its scheme
    // as xdg-mime tells it, and for a web address also a browser that xdg-open falls back to.
    // Assumed for a local file or folder, and where xdg-mime cannot be asked.
    static bool hasHandler(const QUrl& url);
    // Test seam: links go to the function instead of the desktop; an empty one restores the
    // desktop.
    static void setOpener(Opener opener);
};
