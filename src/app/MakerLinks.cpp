/*
 * Returns addresses fixed at build time, except that the update folder can be overridden by a
 * stored user default.
 */
#include "MakerLinks.h"

#include "platform/UserDefaults.h"

QStringList MakerLinks::supportAddresses()
{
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

QString MakerLinks::siteName()
{
    return productPage().host();
}

QString MakerLinks::updateFolder()
{
    QString folder = UserDefaults::stringForKey(QStringLiteral("UpdateFeedFolder"));
    if (folder.isEmpty())
        folder = QStringLiteral(SB_UPDATE_FOLDER);
    // Callers get a folder that ends in a slash whichever source it came from, so "updates"
    // becomes "updates/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
