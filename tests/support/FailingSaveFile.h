#pragma once

#include <QSaveFile>

// A save file whose writes fail once limit bytes are written, as on a full disk (the tests run
// as root, so a read-only folder would not stop them).
class FailingSaveFile : public QSaveFile {
public:
    FailingSaveFile(const QString& path, qint64 limit) : QSaveFile(path), m_limit(limit) {}

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_written + size > m_limit) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_written += size;
        return QSaveFile::writeData(data, size);
    }

private:
    qint64 m_limit;
    qint64 m_written = 0;
};
