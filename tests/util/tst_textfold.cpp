/*
 * Checks text folding, which drops case and marks for searching, and the order of names in a given
 * language. Search rows fold the search term and look for it in the raw text. Sort rows go through
 * inNameOrder(), which switches the default locale, because NameOrder is given none. Other slots
 * check that separate routes agree: folded() with foldedInFull(), compare() with key(), and a sort
 * on one thread with the same sort on another.
 */
#include "util/NameOrder.h"
#include "util/TextFold.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Sorts the names in the order of names under the locale, ascending.
QStringList inNameOrder(QStringList names, const QLocale& locale)
{
    // A default-constructed QLocale takes the current default, so it has to be made before
    // setDefault() replaces it.
    const QLocale previous;
    QLocale::setDefault(locale);
    // Runs when the function is left, after the sort. Without it, later tests would run under this
    // row's language.
    const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
    NameOrder::sort(names, true, [](const QString& name) { return name; });
    return names;
}

} // namespace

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
        // The text spells the accent as a separate U+0301 after the e, the search as one
        // character; both must fold to the same letters.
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
        // The search term is plain text, not a pattern, so the percent sign here and the star
        // below match only themselves.
        QTest::newRow("percent is no wildcard") << "100 % wool"
                                                << "%" << true;
        QTest::newRow("star is no wildcard") << "wool"
                                             << "w*" << false;
        // An empty search matches any text here, the opposite of StringUtils::contains().
        QTest::newRow("empty search") << "anything"
                                      << "" << true;
        QTest::newRow("empty text") << ""
                                    << "a" << false;
        // The clef lies above U+FFFF, so QString stores it as two surrogates that folding must
        // keep together.
        QTest::newRow("beyond the basic plane")
            << QStringLiteral("Note 𝄞 Clef") << QStringLiteral("𝄞 clef") << true;
        // One character folds to two, so folded text can be longer than its source and positions
        // in the two need not match.
        QTest::newRow("sharp s read as ss") << QStringLiteral("Straße 5") << "strasse" << true;
        QTest::newRow("ss finds the sharp s") << "STRASSE" << QStringLiteral("straße") << true;
        QTest::newRow("capital sharp s") << QStringLiteral("GROẞ") << "gross" << true;
        QTest::newRow("sharp s beside other scripts")
            << QStringLiteral("Fußbank 東京") << "fussbank" << true;
        // The text folds to strasse, which does not contain strase. Folding the sharp s to a
        // single s would wrongly find it.
        QTest::newRow("half of the ss") << QStringLiteral("Straße") << "strase" << false;
    }
    void containsIgnoringCaseAndAccents()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(bool, found);
        // The second argument is passed in already folded, the first one as written.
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
        // The micro sign folds to the Greek mu and the capital of ÿ is U+0178, so both have case
        // partners outside Latin-1.
        QTest::newRow("micro and y diaeresis") << QStringLiteral("µm ÿ Ý ý");
        // Signs such as ¼, ² and ª have compatibility decompositions in Unicode, a point where a
        // short road could part from the long one.
        QTest::newRow("ligatures and signs") << QStringLiteral("Æsir œuvre ¼ ² ª º © ¿¡ ×÷");
        QTest::newRow("no-break space and soft hyphen") << QStringLiteral("a\u00A0b\u00ADc");
        QTest::newRow("cjk") << QStringLiteral("東京の椅子 Tōkyō");
        QTest::newRow("greek and cyrillic") << QStringLiteral("Άγαλμα Ёлка");
        QTest::newRow("decomposed") << QStringLiteral("Cafe\u0301");
        QTest::newRow("beyond the basic plane") << QStringLiteral("𝄞 Clef");
        // Holds U+0020 to U+00FF, 224 characters including the control characters from U+007F to
        // U+009F, so no Latin-1 character above the first 32 goes unchecked.
        QString latin1;
        for (char16_t c = 0x20; c < 0x100; ++c)
            latin1.append(QChar(c));
        QTest::newRow("every Latin-1 character") << latin1;
    }
    void shortRoadsFoldAsTheLongOne()
    {
        QFETCH(QString, text);
        // This shows only that the roads agree. What a fold should look like is fixed by the
        // literal values in the tests above.
        QCOMPARE(TextFold::folded(text), TextFold::foldedInFull(text));
    }

    // Names sort as the language sorts them: case left out (names equal but for case keep
    // their order), numbers by value, letters with marks where the language has them.
    void namesSortAsTheLanguageSortsThem_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        const QLocale german(QLocale::German, QLocale::Germany);
        // Ö sorts as O, so the second letters decide: f, l, r.
        QTest::newRow("umlaut among the O's")
            << german << QStringList{"Zebra", "Orgel", "Ölgemälde", "Ofen", "Nadel"}
            << QStringList{"Nadel", "Ofen", "Ölgemälde", "Orgel", "Zebra"};
        QTest::newRow("umlaut as its vowel")
            << german << QStringList{"Kunst", "Küchengeräte", "Kamera"}
            << QStringList{"Kamera", "Küchengeräte", "Kunst"};
        // Character by character, 8010 would come before 803, because 1 is less than 3.
        QTest::newRow("numbers by value")
            << german << QStringList{"Nr. 8010", "Nr. 803", "Nr. 80", "Nr. 9"}
            << QStringList{"Nr. 9", "Nr. 80", "Nr. 803", "Nr. 8010"};
        // The three spellings of lampe count as equal and must stay in input order, so the sort
        // has to be stable.
        QTest::newRow("case left out, store order kept")
            << german << QStringList{"lampe", "Bett", "Lampe", "LAMPE", "bank"}
            << QStringList{"bank", "Bett", "lampe", "Lampe", "LAMPE"};
        // Straße comes first in the input but second in the result, so the two are not equal: ß is
        // read as ss, and a finer difference then puts Strasse first.
        QTest::newRow("sharp s") << german << QStringList{"Strauß", "Straße", "Strasse", "Stuhl"}
                                 << QStringList{"Strasse", "Straße", "Strauß", "Stuhl"};
        // Swedish has Ö as a letter of its own after Z. Under German rules Ölgemälde would come
        // before Olja, as g comes before j.
        QTest::newRow("Swedish: Ö after Z") << QLocale(QLocale::Swedish, QLocale::Sweden)
                                            << QStringList{"Ölgemälde", "Zebra", "Olja"}
                                            << QStringList{"Olja", "Zebra", "Ölgemälde"};
        QTest::newRow("American English")
            << QLocale(QLocale::English, QLocale::UnitedStates)
            << QStringList{"item 10", "Éclair", "item 9", "Eagle", "egg"}
            << QStringList{"Eagle", "Éclair", "egg", "item 9", "item 10"};
        // By code point, Äpfel would land after zither and Item before apple. The expected order
        // is the English one: Äpfel before apple, since f comes before p.
        QTest::newRow("C locale as English")
            << QLocale::c() << QStringList{"zither", "apple", "Äpfel", "Item 10", "item 2"}
            << QStringList{"Äpfel", "apple", "item 2", "Item 10", "zither"};
    }
    void namesSortAsTheLanguageSortsThem()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        QCOMPARE(inNameOrder(names, locale), sorted);
    }

    // Keys compare as their names do, on any thread; a row without a name comes first
    // ascending and last descending, and descending keeps equal names in their order.
    void keysAndSortsAgreeWithTheComparison()
    {
        const QLocale previous;
        // Set for the whole slot, since keys, comparisons and sorts agree only under one locale.
        // The default belongs to the process, so the worker thread below sees it too.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
        // The fixed seed gives the same names in every run, so a failing pair turns up again.
        QRandomGenerator random(20261218);
        // Pieces that are hard to order when joined: case pairs, umlauts, ß against ss, and digits
        // that run together, as 1 and 10 do to make 110.
        const QStringList parts = {"a", "A",  "ä", "o", "Ö", "ß", "ss",
                                   "1", "10", "2", " ", "-", "z"};
        QStringList names;
        for (int i = 0; i < 400; ++i) {
            QString name;
            // bounded(5) gives 0 to 4 and the loop runs down through 0, so a name has one to five
            // parts and is never empty.
            for (int n = random.bounded(5); n >= 0; --n)
                name += parts.at(random.bounded(parts.size()));
            names << name;
        }
        for (qsizetype i = 0; i + 1 < names.size(); ++i) {
            const int compared = NameOrder::compare(names.at(i), names.at(i + 1));
            const int keyed = NameOrder::key(names.at(i)).compare(NameOrder::key(names.at(i + 1)));
            // Only the signs have to match, not the values. Equality is covered as well: if one
            // result is 0, both of its tests are false, and the other must be 0 too.
            QVERIFY2((compared < 0) == (keyed < 0) && (compared > 0) == (keyed > 0),
                     qPrintable(names.at(i) + u'|' + names.at(i + 1)));
        }
        QStringList here = names;
        NameOrder::sort(here, true, [](const QString& name) { return name; });
        QStringList there = names;
        std::thread worker(
            [&there] { NameOrder::sort(there, true, [](const QString& name) { return name; }); });
        // The worker writes to a local list through a reference, so it must end before the list is
        // read. A std::thread destroyed without being joined would end the program, so no check
        // that can return early stands before this.
        worker.join();
        QCOMPARE(there, here);
        QVERIFY(std::is_sorted(here.cbegin(), here.cend(), NameOrder::lessThan));

        QList<std::optional<QString>> rows = {u"b"_s, std::nullopt, u"A"_s, u"a"_s};
        // The name getter may return an optional, where an empty one means that the row has no
        // name.
        const auto nameOf = [](const std::optional<QString>& row) { return row; };
        NameOrder::sort(rows, true, nameOf);
        QCOMPARE(rows, (QList<std::optional<QString>>{std::nullopt, u"A"_s, u"a"_s, u"b"_s}));
        // Sorts the ascending result again. Merely reversing it would give b, a, A; the equal
        // names must stay as A, a.
        NameOrder::sort(rows, false, nameOf);
        QCOMPARE(rows, (QList<std::optional<QString>>{u"b"_s, u"A"_s, u"a"_s, std::nullopt}));
    }
};

// No application object is created, so folding and sorting have to work without a
// QCoreApplication.
QTEST_APPLESS_MAIN(TestTextFold)
#include "tst_textfold.moc"
