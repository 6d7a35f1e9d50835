#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a staged move is about to do, written into its staging folder before the first file
// moves, so that a move cut off by the end of the process can be finished or undone at the next
// start. Written whole or not at all, and synced to disk.
class MoveJournal {
public:
    static constexpr const char* FileName = "journal.json";

    struct Entry {
        QString name; // relative to the destination, "/" separators
        bool folder = false;
        quint64 size = 0;
        bool replaces = false; // a file was at the target before the move
    };

    QList<Entry> entries;
    // The destination's folders the move makes, outer ones first.
    QStringList newFolders;

    // Null on success, else the system's reason.
    QString write(const QString& stagingFolder) const;
    // None when there is no journal or it does not read.
    static std::optional<MoveJournal> read(const QString& stagingFolder, bool* present);
    static QString pathIn(const QString& stagingFolder);
};
