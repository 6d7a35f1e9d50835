/*
 * Turns the build's address macros into strings and URLs; the two folder addresses share a helper
 * that looks up a stored setting at each call.
 */
#include "MakerLinks.h"

#include "UserDefaults.h"

namespace {

// The setting's address when it holds one, else the one set in the build; ending in "/".
QString folderSetting(const QString& key, const QString& built)
{
    QString folder = UserDefaults::stringForKey(key);
    if (folder.isEmpty())
        folder = built;
    // Callers can append a file name directly: "a/b" becomes "a/b/", and "a/b/" stays as it is.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QStringList MakerLinks::supportAddresses()
{
    // Stray commas yield no blank recipients: "a,,b," gives "a" and "b".
    return QStringLiteral(SB_SUPPORT_ADDRESSES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QUrl MakerLinks::productPage()
{
    return QUrl(QStringLiteral(SB_PRODUCT_PAGE));
}

QUrl MakerLinks::manual()
{
    return QUrl(QStringLiteral(SB_MANUAL_URL));
}

QUrl MakerLinks::privacyPolicy()
{
    return QUrl(QStringLiteral(SB_PRIVACY_POLICY_URL));
}

QUrl MakerLinks::howTo()
{
    return QUrl(QStringLiteral(SB_HOWTO_URL));
}

QUrl MakerLinks::csvImportHelp()
{
    return QUrl(QStringLiteral(SB_CSV_IMPORT_HELP_URL));
}

QString MakerLinks::siteName()
{
    // Empty when the address is a bare "name/page", which QUrl takes for a path.
    return productPage().host();
}

QString MakerLinks::updateFolder()
{
    return folderSetting(QStringLiteral("UpdateFeedFolder"), QStringLiteral(SB_UPDATE_FOLDER));
}

QString MakerLinks::exchangeRateSite()
{
    return folderSetting(QStringLiteral("ExchangeRateSite"), QStringLiteral(SB_EXCHANGE_RATE_SITE));
}
