#pragma once

#include "SecretStore.h"

// The secret store as one JSON file readable and writable by its owner alone (mode 0600),
// replaced whole at each write. The items' texts are kept as given; callers store only what
// may rest on the disk (a password's hash, never the password).
class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(QString path);

    // "secrets.json" in the application's configuration folder.
    static QString defaultPath();
    QString path() const { return m_path; }

    Contents read() const override;
    QString location() const override { return m_path; }
    QString write(const QHash<QString, QString>& changes) override;

private:
    QString m_path;
};
