#include "util/TextFold.h"

#include <QTest>

class TestTextFold : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void containsIgnoringCaseAndAccents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("found");
        QTest::newRow("accent in text") << QStringLiteral("Café au lait") << "cafe" << true;
        QTest::newRow("accent in search")
            << QStringLiteral("Cafe") << QStringLiteral("CAFÉ") << true;
        QTest::newRow("umlaut") << QStringLiteral("xÄbx") << "ab" << true;
        QTest::newRow("decomposed text")
            << QStringLiteral("Cafe\u0301") << QStringLiteral("café") << true;
        QTest::newRow("upper case ascii") << "GUITAR case"
                                          << "guitar" << true;
        QTest::newRow("other letters stay") << "Lamp"
                                            << "lump" << false;
        QTest::newRow("apostrophe literal") << "Grandma's clock"
                                            << "a's c" << true;
        QTest::newRow("apostrophe must match") << "Grandmas clock"
                                               << "a's" << false;
        QTest::newRow("backslash literal") << "C:\\Tools\\drill"
                                           << "\\tools\\" << true;
        QTest::newRow("quote literal") << "The \"good\" chair"
                                       << "\"good\"" << true;
        QTest::newRow("quote must match") << "The good chair"
                                          << "\"good\"" << false;
        QTest::newRow("percent is no wildcard") << "100 % wool"
                                                << "%" << true;
        QTest::newRow("star is no wildcard") << "wool"
                                             << "w*" << false;
        QTest::newRow("empty search") << "anything"
                                      << "" << true;
        QTest::newRow("empty text") << ""
                                    << "a" << false;
        QTest::newRow("beyond the basic plane")
            << QStringLiteral("Note 𝄞 Clef") << QStringLiteral("𝄞 clef") << true;
        QTest::newRow("sharp s read as ss") << QStringLiteral("Straße 5") << "strasse" << true;
        QTest::newRow("ss finds the sharp s") << "STRASSE" << QStringLiteral("straße") << true;
        QTest::newRow("capital sharp s") << QStringLiteral("GROẞ") << "gross" << true;
        QTest::newRow("sharp s beside other scripts")
            << QStringLiteral("Fußbank 東京") << "fussbank" << true;
        QTest::newRow("half of the ss") << QStringLiteral("Straße") << "strase" << false;
    }
    void containsIgnoringCaseAndAccents()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(bool, found);
        QCOMPARE(TextFold::containsFolded(text, TextFold::folded(search)), found);
    }

    void foldDropsMarksAndCase()
    {
        QCOMPARE(TextFold::folded(QStringLiteral("Ça Déjà Vu")), QStringLiteral("ca deja vu"));
        QCOMPARE(TextFold::folded(QStringLiteral("ÅNGSTRÖM")), QStringLiteral("angstrom"));
    }

    // ASCII and Latin-1 texts take shorter roads; they must end where the long one does.
    void shortRoadsFoldAsTheLongOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("Grandma's \"Good\" CHAIR 12");
        QTest::newRow("accents") << QStringLiteral("Café Crème, Ångström, Ñandú, Øre");
        QTest::newRow("sharp s") << QStringLiteral("Straße STRASSE ß");
        QTest::newRow("micro and y diaeresis") << QStringLiteral("µm ÿ Ý ý");
        QTest::newRow("ligatures and signs") << QStringLiteral("Æsir œuvre ¼ ² ª º © ¿¡ ×÷");
        QTest::newRow("no-break space and soft hyphen") << QStringLiteral("a\u00A0b\u00ADc");
        QTest::newRow("cjk") << QStringLiteral("東京の椅子 Tōkyō");
        QTest::newRow("greek and cyrillic") << QStringLiteral("Άγαλμα Ёлка");
        QTest::newRow("decomposed") << QStringLiteral("Cafe\u0301");
        QTest::newRow("beyond the basic plane") << QStringLiteral("𝄞 Clef");
        QString latin1;
        for (char16_t c = 0x20; c < 0x100; ++c)
            latin1.append(QChar(c));
        QTest::newRow("every Latin-1 character") << latin1;
    }
    void shortRoadsFoldAsTheLongOne()
    {
        QFETCH(QString, text);
        QCOMPARE(TextFold::folded(text), TextFold::foldedInFull(text));
        QCOMPARE(TextFold::caseFolded(text), text.toCaseFolded());
        QString appended = QStringLiteral("kept ");
        TextFold::appendCaseFolded(appended, text);
        QCOMPARE(appended, QStringLiteral("kept ") + text.toCaseFolded());
    }
};

QTEST_APPLESS_MAIN(TestTextFold)
#include "tst_textfold.moc"
