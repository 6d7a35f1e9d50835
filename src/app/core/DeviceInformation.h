#pragma once

#include <QSize>
#include <QString>

// What an issue report tells about the machine: the system's version, the distribution and
// processor, the memory and the main screen.
struct DeviceInformation {
    QString systemVersion;  // the Linux kernel's version
    QString systemInfo;     // the distribution's name and version, and the processor
    double memoryGB = 0;    // physical memory
    QString screenSize;     // the diagonal in inches, such as 24"
    QSize screenPixels;     // the resolution in pixels
    QString resolutionName; // such as Full HD; empty for an uncommon resolution

    static DeviceInformation current();
    // "Full HD" for 1920 × 1080 and the like, by the number of rows.
    static QString resolutionNameFor(const QSize& pixels);
};
