#pragma once

#include <QByteArrayView>
#include <QString>

// What a file was when the store last read or wrote it, so that a later write can tell whether
// another program changed it since. The file's status (size, inode, modification and change
// times) answers most checks at no cost; its bytes are hashed only when the status cannot
// decide: a status that differs while the size is the same, or a change time too close to the
// moment the status was taken for a later change to show in it.
class FileFingerprint {
public:
    struct Status {
        bool exists = false;
        qint64 size = 0;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Status&) const = default;
    };

    // Knows nothing: every file matches it.
    FileFingerprint() = default;
    // There was no file.
    static FileFingerprint absent();
    // The file had these bytes; before is its status taken before they were read, or after they
    // were written, so that a change in between shows as a mismatch rather than hiding.
    static FileFingerprint of(const Status& before, QByteArrayView bytes);
    static Status statusOf(const QString& path);

    bool isKnown() const { return m_kind != Kind::Unknown; }
    // Whether the bytes are those the file had when described.
    bool describes(QByteArrayView bytes) const
    {
        return m_kind == Kind::Present && bytes.size() == m_status.size && hashOf(bytes) == m_hash;
    }
    // Whether the file at path is still the one described: absent when it was absent, else
    // with the same bytes.
    bool matches(const QString& path) const;

private:
    enum class Kind { Unknown, Absent, Present };
    static quint64 hashOf(QByteArrayView bytes);
    bool hasSameBytes(const QString& path) const;

    Kind m_kind = Kind::Unknown;
    Status m_status;
    quint64 m_hash = 0;
    // The change time was within the file system's time resolution of the status: a change
    // made right after might have left it as it was.
    bool m_recent = false;
};
