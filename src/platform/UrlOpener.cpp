#include "UrlOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {

// xdg-mime is a small script; a desktop that does not answer within this is not refused.
constexpr int kQueryMs = 3000;

UrlOpener::Opener& opener()
{
    static UrlOpener::Opener o;
    return o;
}

// What xdg-open runs for a web address that no application claims.
bool hasFallbackBrowser()
{
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    for (const char* browser : {"x-www-browser", "www-browser"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(browser)).isEmpty())
            return true;
    return false;
}

} // namespace

bool UrlOpener::open(const QUrl& url)
{
    if (opener())
        return opener()(url);
    return hasHandler(url) && QDesktopServices::openUrl(url);
}

bool UrlOpener::hasHandler(const QUrl& url)
{
    // A file or folder is left to xdg-open, which has more ways to open one than its type's
    // default application.
    if (url.isLocalFile())
        return true;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty())
        return true;
    QProcess query;
    query.start(program, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/") + url.scheme().toLower()});
    if (!query.waitForFinished(kQueryMs))
        return true;
    if (!QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty())
        return true;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           hasFallbackBrowser();
}

void UrlOpener::setOpener(Opener replacement)
{
    opener() = std::move(replacement);
}
