#pragma once

#include <QStringList>
#include <QUrl>

// The addresses set in the build (see src/platform/CMakeLists.txt): the maker's, and the site of
// the exchange rates.
class MakerLinks {
public:
    static QStringList supportAddresses();
    static QUrl productPage();
    static QUrl manual();
    static QUrl privacyPolicy();
    // The how-to page that the screens' help buttons open.
    static QUrl howTo();
    // The help page of the CSV import.
    static QUrl csvImportHelp();
    // The maker's site as people write it: the product page's host name.
    static QString siteName();
    // The folder of the update feed and the installer packages, ending in "/": the setting
    // "UpdateFeedFolder" when it holds an address, else the one set in the build.
    static QString updateFolder();
    // The central bank's site, ending in "/": the setting "ExchangeRateSite" when it holds an
    // address, else the one set in the build.
    static QString exchangeRateSite();
};
