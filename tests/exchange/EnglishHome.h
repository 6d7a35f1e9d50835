#pragma once

#include "support/TempInventory.h"

#include <QLocale>

// A fresh home for one test with the user's locale set to US English, in which the money and
// dates of the files are written and read; the locale goes back at the end.
class EnglishHome : public TempInventory {
public:
    EnglishHome() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    ~EnglishHome() { QLocale::setDefault(QLocale::system()); }
};
