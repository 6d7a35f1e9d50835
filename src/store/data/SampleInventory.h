#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class QNP_Model;

// What the sample inventory holds, read from its archive once a run: the IDs of its records and
// the names of the files beside its data file. Tells a data file that holds only the sample
// (as loaded, or edited) from one that holds records of the user's. GUI thread only.
class SampleInventory {
public:
    // Unpacked into a temporary folder at the first call for the archive. When it cannot be
    // read (missing, or a backup holds the archives), every record counts as the user's, and
    // the next call tries again.
    static const SampleInventory& of(const QString& archive);

    // Whether the records hold anything the sample does not: a record it lacks, or more value
    // snapshots than it has.
    bool holdsOtherRecords(const QNP_Model& model) const;
    // The same for a data file; one that cannot be read counts as the user's, an empty or
    // missing one as nothing.
    bool fileHoldsOtherRecords(const QString& dataFile) const;
    // Whether the archive was read; until it is, every record counts as the user's.
    bool isKnown() const { return m_read; }
    // The files beside the data file in the archive, by name.
    const QStringList& fileNames() const { return m_fileNames; }

private:
    bool m_read = false;
    QSet<QString> m_recordIDs;
    qsizetype m_snapshots = 0;
    QStringList m_fileNames;
};
