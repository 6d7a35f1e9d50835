#pragma once

#include <QString>

// The lock's password and hint, kept in the secret store under the accounts "UserAccount" and
// "PasswordHint". Of the password only its Argon2id hash is stored. The lock guards the screens,
// not the data file, which anyone with the account can read: a store that cannot be read
// locks, so that the user is told why, but removing the store removes the lock, so that a
// damaged store never locks the household out of its records for good.
class PasswordKeychain {
public:
    enum class Status { None, Set, Unreadable };
    struct Lock {
        Status status = Status::None;
        QString passwordHash;
        QString passwordHint;
        // Why the lock's items cannot be read; null unless the status is Unreadable.
        QString error;
    };

    static QString passwordAccount() { return QStringLiteral("UserAccount"); }
    static QString hintAccount() { return QStringLiteral("PasswordHint"); }

    static Lock read();
    // None when the items cannot be read or hold no hint.
    static QString getThePasswordHint();
    // A non-empty password is stored as its hash together with the hint; an empty one removes
    // both items. One write for both: null on success, otherwise the reason, and nothing
    // changed.
    static QString setPassword(const QString& password, const QString& hint);
    // Whether the typed text is the lock's password; never for a lock that is not Set.
    static bool checkPassword(const Lock& lock, const QString& typed);
};
