/*
 * Checks how ItemWebLink::url() turns the text of a link field into the address to open. The first
 * test compares exact results, where an empty URL means that nothing is opened; the second takes
 * texts with other schemes and accepts either an empty URL or one with the http scheme.
 */
#include "items/core/ItemWebLink.h"

#include <QTest>

class TestItemWebLink : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyHttpAddressesWithAHostAreOpened_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened"); // empty: nothing is opened
        QTest::newRow("bare host") << "example.com"
                                   << "http://example.com";
        // Blanks and the line break around the text are dropped, while https and the query stay as
        // typed.
        QTest::newRow("surrounding blanks") << "  https://example.com/house?id=4\n"
                                            << "https://example.com/house?id=4";
        // QUrl writes scheme and host in lower case; a path would keep its capitals.
        QTest::newRow("scheme in capitals") << "HTTPS://Example.com/a"
                                            << "https://example.com/a";
        // "http" further inside the text does not count as a scheme, so the prefix is still added.
        QTest::newRow("http only inside the text") << "www.example.com/http-guide"
                                                   << "http://www.example.com/http-guide";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        QTest::newRow("words around an address") << "see http://example.com"
                                                 << "";
        QTest::newRow("scheme without host") << "http://"
                                             << "";
        QTest::newRow("blank") << "   "
                               << "";
    }
    void onlyHttpAddressesWithAHostAreOpened()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        // An empty QUrl gives an empty string, which matches the rows that expect nothing to be
        // opened.
        QCOMPARE(ItemWebLink::url(text).toString(), opened);
    }

    // Whatever a text with another scheme becomes, the browser gets it as a web address.
    void noOtherSchemeGetsThrough_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("local file") << "file:///etc/passwd";
        QTest::newRow("script with slashes") << "javascript://example.com/%0Aalert(1)";
        QTest::newRow("ftp") << "ftp://example.com/file";
        QTest::newRow("mail") << "mailto:someone@example.com";
    }
    void noOtherSchemeGetsThrough()
    {
        QFETCH(QString, text);
        const QUrl url = ItemWebLink::url(text);
        QVERIFY2(url.isEmpty() || url.scheme() == "http", qPrintable(url.toString()));
    }
};

QTEST_MAIN(TestItemWebLink)
#include "tst_itemweblink.moc"
