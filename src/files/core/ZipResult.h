#pragma once

#include "ZipErrorEx.h"

#include <QString>

#include <optional>

// How an operation of the zip engine ended: without failure, with one of the engine's own
// failures and what went wrong, or with a file-system error.
class ZipResult {
public:
    static ZipResult success() { return {}; }
    static ZipResult failure(ZipErrorEx error, QString detail = {});
    static ZipResult fileSystemError(QString description);

    bool isSuccess() const { return !m_error && m_fileSystemError.isNull(); }
    std::optional<ZipErrorEx> error() const { return m_error; }
    const QString& detail() const { return m_detail; }
    // Null on success. An engine failure is what went wrong, in the user's words, or the case's
    // own text where nothing more is known; a file-system error is its own description.
    QString localizedDescription() const;

private:
    std::optional<ZipErrorEx> m_error;
    QString m_detail;
    QString m_fileSystemError;
};
