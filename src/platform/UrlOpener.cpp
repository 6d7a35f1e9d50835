#include "UrlOpener.h"

#include <QDesktopServices>

namespace {

UrlOpener::Opener& opener()
{
    static UrlOpener::Opener o;
    return o;
}

} // namespace

bool UrlOpener::open(const QUrl& url)
{
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

void UrlOpener::setOpener(Opener replacement)
{
    opener() = std::move(replacement);
}
