/*
 * Keeps the lock's password hash and hint as two items of the shared secret store. read() sorts
 * what it finds into the three statuses, and checkPassword() judges a typed text against a Lock
 * read earlier, so a caller that needs the present state has to read again.
 */
#include "PasswordKeychain.h"

#include "platform/PasswordHash.h"
#include "platform/SecretStore.h"

#include <QCoreApplication>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(PasswordKeychain)
};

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
    // The status stays None here, even if a hint was found without a hash.
    if (lock.passwordHash.isEmpty())
        return lock;
    // A damaged hash must not pass for a missing one, which would count as no lock at all.
    if (!PasswordHash::isHash(lock.passwordHash)) {
        lock.status = Status::Unreadable;
        lock.error = Messages::tr("The stored password is damaged.");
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
    // For an empty password the hash stays null, which also blanks the hint below.
    if (!password.isEmpty()) {
        hash = PasswordHash::hash(password);
        if (hash.isNull())
            return Messages::tr("The password could not be protected.");
    }
    return SecretStore::shared()->write(
        {{passwordAccount(), hash}, {hintAccount(), hash.isEmpty() ? QString() : hint}});
}

bool PasswordKeychain::checkPassword(const Lock& lock, const QString& typed)
{
    // The status is tested first, so verify() never gets an empty or malformed hash.
    return lock.status == Status::Set && PasswordHash::verify(lock.passwordHash, typed);
}
