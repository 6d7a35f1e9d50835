#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

class QNP_Model;

// What the sample inventory holds, read from its archive once a run: the IDs of its records,
// its data file's hash and the names of the files beside its data file. Tells a data file that
// holds only the sample's records (as loaded, or edited) from one that holds records of the
// user's, and one that is the sample as loaded from any other. GUI thread only.
class SampleInventory {
public:
    // Unpacked into a temporary folder at the first call for the archive. When it cannot be
    // read (missing, or a backup holds the archives), every record counts as the user's, and
    // the next call tries again.
    static const SampleInventory& of(const QString& archive);

    // Whether the records hold anything the sample does not: a record it lacks, or more value
    // snapshots than it has.
    bool holdsOtherRecords(const QNP_Model& model) const;
    // Whether a load of the sample would lose something of the data file: false when it is
    // missing or empty, holds no record at all, or is byte for byte the sample's own data file
    // (the sample as loaded and never saved since); true otherwise, for a file that cannot be
    // read too. The sample's records edited count: they are the user's work.
    bool fileNeedsKeeping(const QString& dataFile) const;
    // Whether the archive was read; until it is, every record counts as the user's.
    bool isKnown() const { return m_read; }
    // The files beside the data file in the archive, by name.
    const QStringList& fileNames() const { return m_fileNames; }

private:
    bool m_read = false;
    QSet<QString> m_recordIDs;
    qsizetype m_snapshots = 0;
    QByteArray m_dataFileHash; // of the archive's data file
    QStringList m_fileNames;
};
