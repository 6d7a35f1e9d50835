#pragma once

#include <QUrl>

// The address an item's web link opens.
class ItemWebLink {
public:
    // The text without surrounding white space, with "http://" put in front unless it starts
    // with "http://" or "https://". Only an http or https address with a host comes back; for
    // anything else ("javascript:...", "file:...", a text that forms no address) the URL is
    // empty, and nothing is to be opened.
    static QUrl url(const QString& text);
};
