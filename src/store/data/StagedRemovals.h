#pragma once

#include "platform/OwnFiles.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class QNP_Model;

// The attached files of documents that deletes took out of the open inventory. A delete only
// moves them into the staging folder of the inventory's folder: they leave the disk once a save
// has recorded the delete, and go back to their place when the delete is taken back. Files that
// a run left there are sorted out by the next load of the inventory, by its data file. Used on
// the GUI thread only, apart from the static parts.
class StagedRemovals {
public:
    struct Entry {
        quint64 serial = 0;
        QString original; // where the file was
        QString staged;   // where it waits
    };

    static QString folderIn(const QString& inventoryFolder);

    // Moves the attached file out of the way; nothing for a file that is gone already or that
    // AttachedFiles refuses to touch.
    void stage(const std::optional<QString>& path, const QString& inventoryFolder);
    // Files staged from now on have serials of at least this.
    quint64 mark() const { return m_nextSerial; }
    // The files staged since the mark go back where they were, newest first.
    void putBackSince(quint64 mark);
    const QList<Entry>& entries() const { return m_entries; }
    // A save of data that names the files in named (by file name) has succeeded: of the entries
    // given that still wait, the named ones go back and the others leave the disk.
    void settle(const QList<Entry>& entries, const QSet<QString>& named);
    // Another inventory was installed; the files stay where they wait until its next load.
    void forget() { m_entries.clear(); }

    // The names of the files that the records of the inventory refer to.
    static QSet<QString> namedFiles(const QNP_Model& model);
    // At a load: the files waiting in the folder's staging folder go back where the model just
    // read from the data file names them, the others leave the disk; the folder goes once
    // empty. A line for the open log for each file.
    static void settleFolder(const QString& inventoryFolder, const QNP_Model& model,
                             QStringList* log);

private:
    QList<Entry> m_entries;
    quint64 m_nextSerial = 1;
};
