#pragma once

// Reading of one entry's data for the unpacking; used by ArchiveUnpacker only.
//
// minizip finds the entries, but the data is read here, from the central directory's record of
// the entry: the minizip of Debian 12 ignores Zip64 extra fields on 64-bit systems, so it cannot
// open an entry that lies beyond 4 GiB in the archive or is larger than that, which every backup
// of a few gigabytes of photos has.

#include <QFile>
#include <QString>

#include <functional>

class ZipEntryReader {
public:
    struct Location {
        quint64 headerOffset = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
        quint32 crc = 0;
        quint16 method = 0;
        quint16 flags = 0;
    };

    // The fixed part of a local header, which comes before an entry's data.
    static constexpr quint64 LocalHeaderSize = 30;

    explicit ZipEntryReader(QFile& archive) : m_archive(archive) {}

    // The entry whose central record starts at the offset, with Zip64 values applied. Null on
    // success, else the reason.
    QString locate(quint64 centralRecordOffset, Location* location);

    // Streams the entry's data, inflated, to the sink (which gives a non-null reason to stop),
    // checking that it is no longer than declared, complete and matches its CRC. name is for
    // the messages. Null on success, else the reason.
    using Sink = std::function<QString(const char* data, qint64 size)>;
    QString read(const Location& location, const QString& name, const Sink& sink);

private:
    bool readAt(quint64 offset, char* buffer, qint64 size);
    QString copyStored(const Location& location, quint64 start, const QString& name,
                       const Sink& sink);
    QString inflate(const Location& location, quint64 start, const QString& name, const Sink& sink);

    QFile& m_archive;
};
