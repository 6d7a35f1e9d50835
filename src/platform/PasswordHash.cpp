/*
 * Wraps libsodium's password hashing: hash() produces a self-describing text and verify() checks a
 * password against it, both normalising the password the same way first.
 */
#include "PasswordHash.h"

#include <QByteArray>

#include <sodium.h>

namespace {

bool sodiumReady()
{
    // sodium_init() gives 0 the first time, 1 when already initialised and -1 on failure; the
    // outcome is kept, so a failure is not retried.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The NFC form of a password as UTF-8; the intermediate text is wiped before it is dropped.
class Utf8Password {
public:
    explicit Utf8Password(const QString& password)
    {
        QString normalised = password.normalized(QString::NormalizationForm_C);
        m_bytes = normalised.toUtf8();
        sodium_memzero(normalised.data(), size_t(normalised.size()) * sizeof(QChar));
    }
    ~Utf8Password() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    Utf8Password(const Utf8Password&) = delete;
    Utf8Password& operator=(const Utf8Password&) = delete;

    const char* data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

} // namespace

QString PasswordHash::hash(const QString& password)
{
    if (!sodiumReady())
        return {};
    const Utf8Password bytes(password);
    char out[crypto_pwhash_STRBYTES];
    // The text includes a random salt, so hashing one password twice gives different texts;
    // compare with verify(), not by equality.
    if (crypto_pwhash_str_alg(out, bytes.data(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString& hash, const QString& password)
{
    if (!sodiumReady() || !isHash(hash))
        return false;
    const QByteArray stored = hash.toLatin1();
    // STRBYTES counts the terminating null, so the text must be shorter to fit below.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    // Zero-filled, so that the copied text ends in a null.
    char str[crypto_pwhash_STRBYTES] = {};
    std::copy(stored.cbegin(), stored.cend(), str);
    const Utf8Password bytes(password);
    return crypto_pwhash_str_verify(str, bytes.data(), bytes.size()) == 0;
}

bool PasswordHash::isHash(const QString& text)
{
    // Checks the prefix only; a truncated hash passes here and fails in verify().
    return text.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}
