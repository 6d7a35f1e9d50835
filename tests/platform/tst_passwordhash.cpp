/*
 * Checks password hashing and verification against Argon2id text. Hashes made by
 * PasswordHash::hash are inspected for their form and then given to PasswordHash::verify with
 * equal and differing passwords. A last table gives verify stored texts that are not usable
 * hashes, which must match nothing.
 */
#include "platform/PasswordHash.h"

#include <QTest>

class TestPasswordHash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storedFormIsAnArgon2idHashWithoutThePassword()
    {
        const QString password = QStringLiteral("correct horse");
        const QString hash = PasswordHash::hash(password);
        QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!hash.contains(password));
        // A part of the password must not show through either.
        QVERIFY(!hash.contains(QStringLiteral("horse")));
        QVERIFY(PasswordHash::isHash(hash));
        // Salted: the same password never gives the same text twice.
        QVERIFY(PasswordHash::hash(password) != hash);
    }

    void verifyMatchesOnlyTheSamePassword_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        // Both spell the same word: one has a single code point for the accented letter, the other
        // a plain "a" followed by a combining mark. Their bytes differ, so they match only if the
        // text is brought to one form before hashing.
        const QString composed = QStringLiteral("K\u00e4se");
        const QString decomposed = QStringLiteral("Ka\u0308se");
        QTest::newRow("same") << "Secret1"
                              << "Secret1" << true;
        QTest::newRow("case counts") << "Secret1"
                                     << "secret1" << false;
        QTest::newRow("blanks count") << "Secret1"
                                      << "Secret1 " << false;
        QTest::newRow("empty typed") << "Secret1"
                                     << "" << false;
        QTest::newRow("composed typed as decomposed") << composed << decomposed << true;
        QTest::newRow("decomposed typed as composed") << decomposed << composed << true;
        QTest::newRow("other letter") << composed << QStringLiteral("Kase") << false;
        // This character takes two UTF-16 units, a surrogate pair, and must survive the conversion
        // to bytes.
        QTest::newRow("outside the BMP")
            << QStringLiteral("\U0001F512 lock") << QStringLiteral("\U0001F512 lock") << true;
    }
    void verifyMatchesOnlyTheSamePassword()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(PasswordHash::verify(PasswordHash::hash(stored), typed), matches);
    }

    void textsThatAreNoHashNeverMatch_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("the password itself") << "Secret1";
        QTest::newRow("empty") << "";
        // Built like a hash, but its prefix names argon2i rather than argon2id.
        QTest::newRow("other algorithm") << "$argon2i$v=19$m=4096,t=3,p=1$c2FsdA$aGFzaA";
        // The right prefix alone is not enough: salt and digest are absent.
        QTest::newRow("cut short") << "$argon2id$v=19$m=65536";
        // 10 characters of prefix and 200 of filler, 210 in all.
        QTest::newRow("too long") << QStringLiteral("$argon2id$") + QString(200, QLatin1Char('a'));
    }
    void textsThatAreNoHashNeverMatch()
    {
        QFETCH(QString, stored);
        QVERIFY(!PasswordHash::verify(stored, QStringLiteral("Secret1")));
        // Typing the stored text itself must fail as well, which rules out falling back to a plain
        // comparison; in the empty row this compares empty with empty.
        QVERIFY(!PasswordHash::verify(stored, stored));
    }
};

QTEST_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
