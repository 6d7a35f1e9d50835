#pragma once

#include <QByteArray>
#include <QString>

// How a file goes into an archive: deflated, or stored as it is (method 0) when its content is
// compressed already. Photos, PDF files and archives do not shrink, and deflating them would
// cost most of a backup's time for nothing. Every unzip reads both methods.
class EntryMethod {
public:
    // How much of a file is tried before the whole file is written.
    static constexpr qint64 ProbeSize = 65536;

    // The zip method (0 or Z_DEFLATED) for a file of that name whose content begins with
    // firstBlock (at most ProbeSize bytes), at the deflate level of the archive.
    static int forFile(const QString& name, const QByteArray& firstBlock, int level);

    // JPEG, PNG, HEIC, PDF and zip files, by extension in any letter case.
    static bool isCompressedByName(const QString& name);
    // Whether deflating the block at that level leaves it no smaller.
    static bool doesNotShrink(const QByteArray& block, int level);
};
