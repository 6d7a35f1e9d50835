/*
 * Gathers the machine's details from Qt's system and screen queries and from sysconf. Without a
 * primary screen the screen fields keep their defaults, and memory that cannot be read counts as
 * 0.
 */
#include "DeviceInformation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include <cmath>
#include <unistd.h>

namespace {

double physicalMemoryGB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 for a value it cannot give.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Multiplied as doubles, since the number of bytes can overflow a 32-bit long.
    return double(pages) * double(pageSize) / (1024.0 * 1024.0 * 1024.0);
}

QString diagonalInches(const QSizeF& millimetres)
{
    if (millimetres.isEmpty())
        return {};
    // A screen of 527 × 296 mm has a diagonal of about 604 mm, or 23.8 inches, and gives 24".
    const double inches = std::hypot(millimetres.width(), millimetres.height()) / 25.4;
    return QStringLiteral("%1\"").arg(std::lround(inches));
}

} // namespace

DeviceInformation DeviceInformation::current()
{
    DeviceInformation info;
    info.systemVersion = QSysInfo::kernelVersion();
    info.systemInfo = QStringLiteral("%1, %2").arg(QSysInfo::prettyProductName(),
                                                   QSysInfo::currentCpuArchitecture());
    info.memoryGB = physicalMemoryGB();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        info.screenSize = diagonalInches(screen->physicalSize());
        // QScreen::size is in device-independent pixels: 1920 × 1080 at a ratio of 2 becomes 3840
        // × 2160, named "4K UHD".
        info.screenPixels = (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
        info.resolutionName = resolutionNameFor(info.screenPixels);
    }
    return info;
}

QString DeviceInformation::resolutionNameFor(const QSize& pixels)
{
    struct Name {
        int rows;
        const char* name;
    };
    static const Name names[] = {{720, "HD"},      {768, "WXGA"},     {900, "WXGA+"},
                                 {1050, "WSXGA+"}, {1080, "Full HD"}, {1200, "WUXGA"},
                                 {1440, "QHD"},    {1600, "WQXGA"},   {2160, "4K UHD"},
                                 {2880, "5K"},     {4320, "8K UHD"}};
    for (const Name& name : names)
        if (pixels.height() == name.rows)
            return QLatin1String(name.name);
    return {};
}
