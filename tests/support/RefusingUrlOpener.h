#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QUrl>

// For its life no program takes a link the application hands to the desktop; it records them.
class RefusingUrlOpener {
public:
    RefusingUrlOpener()
    {
        UrlOpener::setOpener([this](const QUrl& url) {
            refused.append(url);
            return false;
        });
    }
    ~RefusingUrlOpener() { UrlOpener::setOpener({}); }
    RefusingUrlOpener(const RefusingUrlOpener&) = delete;
    RefusingUrlOpener& operator=(const RefusingUrlOpener&) = delete;

    QList<QUrl> refused;
};
