#pragma once

#include <QIODevice>
#include <QString>

// Passes every write on to a target device and remembers the first one that fails, which the
// PDF writer itself would not notice: once failed, every later write fails too.
class WriteGuardDevice : public QIODevice {
public:
    explicit WriteGuardDevice(QIODevice& target);

    // Null while every write succeeded, otherwise the target's reason.
    QString failure() const { return m_failure; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& m_target;
    QString m_failure;
};
