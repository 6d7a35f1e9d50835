/*
 * Hands out the installed secret store, or else a file store made on first use and then kept.
 */
#include "SecretStore.h"

#include "FileSecretStore.h"

namespace {
SecretStore* installed = nullptr;
}

SecretStore* SecretStore::shared()
{
    if (installed)
        return installed;
    static FileSecretStore file(FileSecretStore::defaultPath());
    return &file;
}

void SecretStore::setShared(SecretStore* store)
{
    installed = store;
}
