/*
 * Checks that a mailto link built from recipients, a subject and an optional body carries its
 * texts unharmed. One test sends a table of awkward texts through MailLink::mailtoUrl and parses
 * the link back with QUrlQuery; the others compare the link's fully encoded text. The tests share
 * no state, so their order does not matter.
 */
#include "platform/MailLink.h"

#include <QTest>
#include <QUrlQuery>

class TestMailLink : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each field is encoded on its own, so its text comes back whole whatever it holds.
    void subjectAndBodyComeBackWhole_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::newRow("plain") << QStringLiteral("Issue Report: Stowbook 4.0.0")
                               << QStringLiteral("What I did:\n\n\n");
        // The body looks like fields itself: left unencoded, it would split at its "&" signs into
        // x=1, body=cut and subject=other.
        QTest::newRow("ampersand and equals")
            << QStringLiteral("A & B = C") << QStringLiteral("x=1&body=cut&subject=other");
        // A bare "#" would start the link's fragment and cut off what follows, and "%" would open
        // an escape.
        QTest::newRow("hash, percent, plus and question mark")
            << QStringLiteral("#1 100% + more?") << QStringLiteral("50%+ of #items? yes");
        QTest::newRow("accents and symbols")
            << QStringLiteral("Café – Größe") << QStringLiteral("Screen: 24\" {1920, 1080}");
    }
    void subjectAndBodyComeBackWhole()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        const QUrl url =
            MailLink::mailtoUrl({QStringLiteral("support@stowbook.example")}, subject, body);
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        const QUrlQuery query(url);
        // Exactly two items: an unencoded "&" in a field would show up here as a further one.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
    }

    void recipientsAreJoinedByCommas()
    {
        const QUrl url = MailLink::mailtoUrl(
            {QStringLiteral("support@stowbook.example"), QStringLiteral("help@stowbook.example")},
            QStringLiteral("Hi"));
        QCOMPARE(url.toString(QUrl::FullyEncoded),
                 QStringLiteral("mailto:support@stowbook.example,help@stowbook.example"
                                "?subject=Hi"));
    }

    void emptyFieldsAreLeftOut()
    {
        // The subject is empty and no body is passed, so not even the "?" may remain.
        const QUrl url = MailLink::mailtoUrl({QStringLiteral("a@b.example")}, QString());
        QCOMPARE(url.toString(QUrl::FullyEncoded), QStringLiteral("mailto:a@b.example"));
    }
};

QTEST_GUILESS_MAIN(TestMailLink)
#include "tst_maillink.moc"
