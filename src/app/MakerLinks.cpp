#include "MakerLinks.h"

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
