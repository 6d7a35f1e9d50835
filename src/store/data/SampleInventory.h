#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QNP_Model;

// What the sample inventory holds, read from its archive once a run: its data file's hash and
// the names of the files beside its data file. Tells a data file that is the sample as loaded
// from any other, which holds the user's work (the sample's records edited count). GUI thread
// only.
class SampleInventory {
public:
    // Unpacked into a temporary folder at the first call for the archive. When it cannot be
    // read (missing, or a backup holds the archives), every data file with records counts as
    // the user's, and the next call tries again.
    static const SampleInventory& of(const QString& archive);

    // Whether a load of the sample would lose something of the data file: false when it is
    // missing or empty, holds no record at all, or is byte for byte the sample's own data file
    // (the sample as loaded and never saved since); true otherwise, for a file that cannot be
    // read too. The sample's records edited count: they are the user's work.
    bool fileNeedsKeeping(const QString& dataFile) const;
    // The same for a data file's bytes.
    bool needsKeeping(const QByteArray& bytes) const;
    // Whether the archive was read; until it is, every data file with records counts as the
    // user's.
    bool isKnown() const { return m_read; }
    // The files beside the data file in the archive, by name.
    const QStringList& fileNames() const { return m_fileNames; }

private:
    bool m_read = false;
    QByteArray m_dataFileHash; // of the archive's data file
    QStringList m_fileNames;
};
