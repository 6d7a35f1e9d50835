#pragma once

// Unpacking of one archive over a folder, all or nothing; used by ZipBackups only.

#include "ZipBackups.h"
#include "ZipEntryReader.h"
#include "ZipIo.h"

#include <QHash>
#include <QList>

class ArchiveUnpacker {
public:
    // One entry of the archive as it will be laid out: its checked relative name ("/"
    // separators, no "." or ".." parts), empty for an entry that adds nothing.
    struct Entry {
        QString name;
        bool folder = false;
        quint64 size = 0;
        unsigned mode = 0; // permission bits to set, 0 for the staging default (0600)
        ZipEntryReader::Location location;
    };

    // Over a destination, all or nothing through a staging folder beside it; or straight into a
    // new folder that this makes.
    enum class Into { Destination, NewFolder };

    ArchiveUnpacker(QString archive, QString destination, ZipBackups::Verifier verify,
                    Into into = Into::Destination, ZipBackups::EntryDescriber describe = {},
                    ZipBackups::Selector select = {});
    ZipResult run();

    // The checked name of an entry, or a null text with *reason set; an empty text for an
    // entry that adds nothing (a folder entry "Documents/").
    static QString checkedName(const QByteArray& stored, bool* folder, QString* reason);

private:
    ZipResult unpackOverDestination();
    ZipResult unpackIntoNewFolder();
    ZipResult scan(void* zip);
    ZipResult claimName(const Entry& entry);
    ZipResult checkSharedData() const;
    // Keeps the entries the selector chooses.
    void select();
    ZipResult checkSize() const;
    ZipResult extract(const QString& unpacked);
    ZipResult extractFile(const Entry& entry, const QString& target);
    // The reason an entry could not be read, with what its file holds for the user.
    QString described(const Entry& entry, const QString& reason);
    std::optional<QByteArray> readEntry(const QString& name);

    QString m_archive;
    QString m_destination;
    ZipBackups::Verifier m_verify;
    Into m_into;
    ZipBackups::EntryDescriber m_describe;
    ZipBackups::Selector m_select;
    ZipIo::ArchiveIn m_in;
    QList<Entry> m_entries;
    QHash<QString, bool> m_claimed; // name -> whether it is a folder
};
