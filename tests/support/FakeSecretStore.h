#pragma once

#include "platform/SecretStore.h"

// The secret store in memory for one test: installed while the object lives. Reads and writes
// can be made to fail with a reason, as a damaged or unwritable file would.
class FakeSecretStore : public SecretStore {
public:
    FakeSecretStore() { SecretStore::setShared(this); }
    ~FakeSecretStore() override { SecretStore::setShared(nullptr); }
    FakeSecretStore(const FakeSecretStore&) = delete;
    FakeSecretStore& operator=(const FakeSecretStore&) = delete;

    Contents read() const override
    {
        if (!readError.isNull())
            return {true, {}, readError};
        return {present, items, {}};
    }
    QString location() const override { return QStringLiteral("/config/secrets.json"); }
    QString write(const QHash<QString, QString>& changes) override
    {
        ++writes;
        if (!writeError.isNull())
            return writeError;
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (it.value().isEmpty())
                items.remove(it.key());
            else
                items.insert(it.key(), it.value());
        }
        present = true;
        return {};
    }

    QHash<QString, QString> items;
    bool present = false;
    QString readError;
    QString writeError;
    int writes = 0;
};
