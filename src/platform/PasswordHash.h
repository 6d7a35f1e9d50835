#pragma once

#include <QString>

// Argon2id hashes of passwords (libsodium, at its interactive limits), so that a password is
// never kept. A password is normalised to NFC first: canonically equivalent texts match. The
// UTF-8 copies made on the way are wiped once used.
class PasswordHash {
public:
    // The hash in its text form ("$argon2id$..."); null when hashing failed (out of memory).
    static QString hash(const QString& password);
    // Whether the password is the one the hash was made from; false for a text that is no
    // Argon2id hash.
    static bool verify(const QString& hash, const QString& password);
    // Whether a stored text has the form of an Argon2id hash.
    static bool isHash(const QString& text);
};
