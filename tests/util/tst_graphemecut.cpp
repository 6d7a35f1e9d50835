/*
 * Checks that text is cut and counted by the characters a reader sees, not by UTF-16 units. Each
 * data row gives a text, a count, the left part expected and the number of characters in the whole
 * text, and one slot puts both functions through it.
 */
#include "util/GraphemeCut.h"

#include <QTest>

class TestGraphemeCut : public QObject {
    Q_OBJECT

private slots:
    void cutsWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("characters");
        // Three emoji of two QChars each and two joiners make 8 QChars that count as one
        // character.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        const QString eAcute = QStringLiteral("e\u0301");
        QTest::newRow("plain") << "Chair" << 3 << "Cha" << 5;
        QTest::newRow("shorter") << "TV" << 5 << "TV" << 2;
        QTest::newRow("empty") << "" << 2 << "" << 0;
        QTest::newRow("none taken") << "TV" << 0 << "" << 2;
        QTest::newRow("surrogate pair")
            << QStringLiteral("a\U0001F4F7b") << 2 << QStringLiteral("a\U0001F4F7") << 3;
        // Five QChars but three characters: a cut after the first QChar would lose the accent.
        QTest::newRow("combining mark") << eAcute + eAcute + "x" << 1 << eAcute << 3;
        QTest::newRow("joined emoji") << family + family << 1 << family << 2;
        QTest::newRow("flag") << QStringLiteral("\U0001F1E9\U0001F1EAz") << 1
                              << QStringLiteral("\U0001F1E9\U0001F1EA") << 2;
    }
    void cutsWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, left);
        QFETCH(int, characters);
        QCOMPARE(GraphemeCut::left(text, count), left);
        QCOMPARE(GraphemeCut::count(text), characters);
    }
};

QTEST_APPLESS_MAIN(TestGraphemeCut)
#include "tst_graphemecut.moc"
