#pragma once

#include <QStringList>
#include <QUrl>

// The maker's addresses, set in the build (see src/app/CMakeLists.txt).
class MakerLinks {
public:
    static QStringList supportAddresses();
    static QUrl productPage();
    static QUrl manual();
};
