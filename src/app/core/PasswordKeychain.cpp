#include "PasswordKeychain.h"

#include "platform/PasswordHash.h"
#include "platform/SecretStore.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PasswordKeychain", text);
}

} // namespace

PasswordKeychain::Lock PasswordKeychain::read()
{
    const SecretStore::Contents contents = SecretStore::shared()->read();
    Lock lock;
    if (!contents.error.isNull()) {
        lock.status = Status::Unreadable;
        lock.error = contents.error;
        return lock;
    }
    lock.passwordHash = contents.items.value(passwordAccount());
    lock.passwordHint = contents.items.value(hintAccount());
    if (lock.passwordHash.isEmpty())
        return lock;
    if (!PasswordHash::isHash(lock.passwordHash)) {
        lock.status = Status::Unreadable;
        lock.error = tr("The stored password is damaged.");
        return lock;
    }
    lock.status = Status::Set;
    return lock;
}

QString PasswordKeychain::getThePasswordHint()
{
    return read().passwordHint;
}

QString PasswordKeychain::setPassword(const QString& password, const QString& hint)
{
    QString hash;
    if (!password.isEmpty()) {
        hash = PasswordHash::hash(password);
        if (hash.isNull())
            return tr("The password could not be protected.");
    }
    return SecretStore::shared()->write(
        {{passwordAccount(), hash}, {hintAccount(), hash.isEmpty() ? QString() : hint}});
}

bool PasswordKeychain::checkPassword(const Lock& lock, const QString& typed)
{
    return lock.status == Status::Set && PasswordHash::verify(lock.passwordHash, typed);
}
