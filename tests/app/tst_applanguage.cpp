/*
 * Checks the texts that appear after AppLanguage::install() has read the language stored under
 * AppleLanguages. The tests write that setting into a temporary inventory, install, and compare
 * looked-up texts, either straight from QCoreApplication::translate() or through code that does
 * its own lookup. The setting has to be written before install(), and lookups have to come after
 * it. Translators belong to the application object that all tests share, so cleanup() takes them
 * away after each data row. Where no language is chosen, the expected text depends on the system
 * that runs the test.
 */
#include "support/TempInventory.h"

#include "app/AppLanguage.h"
#include "dashboard/core/LineChartModel.h"
#include "dashboard/core/PrintPageModel.h"
#include "files/core/ZipBackups.h"
#include "items/core/ItemListEngine.h"
#include "items/core/RecordTabs.h"
#include "platform/CloudDrive.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "ui/common/SaveRunner.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

namespace {

// A text that code below the shell looks up itself.
using LookedUpText = QString (*)(const TempInventory&);

// Context and source must match the catalogue exactly. When no translator knows the pair,
// translate() hands back the source, which is how the English text comes out.
QString menuText()
{
    return QCoreApplication::translate("AppMenus", "Preferences...");
}

// Finds the translators that are children of the application, takes them out of use and deletes
// them. findChildren() returns a list of its own, so deleting while walking it does no harm.
// Without this, German from one data row would still answer the lookups of the next.
void removeTranslators()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Gives the message for a file that has the name of an archive but plain text inside.
QString damagedArchiveText(const TempInventory& home)
{
    home.write(QStringLiteral("damaged.zip"), "not an archive");
    return ZipBackups::shared()->unzipWithFolderURL(home.path(QStringLiteral("out")),
                                                    home.path(QStringLiteral("damaged.zip")));
}

QString unreadableCsvText(const TempInventory& home)
{
    home.write(QStringLiteral("open.csv"), "SB_Name\nLamp\n\"Chair\n");
    QList<QStringList> lines;
    return QNData::importCSVFromFilePath(home.path(QStringLiteral("open.csv")), &lines);
}

// The array and the outer object are never closed, so the JSON parser itself fails. This gives
// another message than refusedDataFileText(), where the JSON is well formed.
QString damagedDataFileText(const TempInventory& home)
{
    home.write(QStringLiteral("Stowbook.json"), R"({"version":"4.0","a_cat":[{"Name":"Lamp"})");
    return QNData::shared()->getApplicationData();
}

// Valid JSON whose null value is refused when it is read, so the message names the key instead of
// a syntax error.
QString refusedDataFileText(const TempInventory& home)
{
    home.write(QStringLiteral("Stowbook.json"), R"({"unit_price":null})");
    return QNData::shared()->getApplicationData();
}

} // namespace

// Lets the function pointer travel in a QVariant, which addColumn() and QFETCH need. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(LookedUpText)

class TestAppLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each data row, also when the row failed or was skipped.
    void cleanup() { removeTranslators(); }

    void chosenLanguageIsAppliedAtStart_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("german");
        // With nothing chosen the system's language decides, so the third row works out its
        // expectation on the machine that runs it.
        const bool systemGerman = QLocale::system().language() == QLocale::German;
        QTest::newRow("German") << QStringList{"de"} << true;
        QTest::newRow("English") << QStringList{"en"} << false;
        QTest::newRow("system") << QStringList() << systemGerman;
    }
    void chosenLanguageIsAppliedAtStart()
    {
        QFETCH(QStringList, chosen);
        QFETCH(bool, german);
        TempInventory home;
        // An empty list stands for no choice: the key is left unset rather than stored empty.
        if (!chosen.isEmpty())
            UserDefaults::setValue(QStringLiteral("AppleLanguages"), chosen);
        // The return value tells whether German is in force. For English it is false, and the menu
        // text then comes back as its source.
        QCOMPARE(AppLanguage::install(qApp), german);
        QCOMPARE(menuText(),
                 german ? QStringLiteral("Einstellungen...") : QStringLiteral("Preferences..."));
    }

    // The English texts are British; in the United States the few that differ read the American
    // way, the plural forms stay, and German is German wherever it is read.
    void englishIsSpeltAsTheRegionSpellsIt_data()
    {
        // Both spellings stand in each row, and the test picks one by the system's territory. A
        // count of -1 is Qt's way of saying that the text has no number.
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("british");
        QTest::addColumn<QString>("american");
        QTest::newRow("tag colour") << QStringList() << "TagEditControl"
                                    << "Colour:" << -1 << "Colour:"
                                    << "Color:";
        // Choosing English in the settings does not choose a region: the spelling still follows
        // the system, as in the row above.
        QTest::newRow("tag colour, English chosen") << QStringList{"en"} << "TagEditControl"
                                                    << "Colour:" << -1 << "Colour:"
                                                    << "Color:";
        QTest::newRow("grey tag") << QStringList() << "TagEditControl"
                                  << "Grey" << -1 << "Grey"
                                  << "Gray";
        QTest::newRow("chart colours") << QStringList() << "BigPieChartViewController"
                                       << "Multicolour" << -1 << "Multicolour"
                                       << "Multicolor";
        QTest::newRow("report stopped")
            << QStringList() << "ReportRenderer"
            << "The report was cancelled." << -1 << "The report was cancelled."
            << "The report was canceled.";
        // The count fills %Ln, while %1 stays in the text because translate() leaves it for a
        // later arg(). Both columns are equal: the American texts must not hide the singular form.
        QTest::newRow("plural forms kept")
            << QStringList() << "ListedItemCells"
            << "%Ln item(s). Current value: %1" << 1 << "1 item. Current value: %1"
            << "1 item. Current value: %1";
        // Both columns hold the same German text, so the territory makes no difference here.
        QTest::newRow("German chosen") << QStringList{"de"} << "TagEditControl"
                                       << "Colour:" << -1 << "Farbe:"
                                       << "Farbe:";
    }
    void englishIsSpeltAsTheRegionSpellsIt()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, count);
        QFETCH(QString, british);
        QFETCH(QString, american);
        TempInventory home;
        if (!chosen.isEmpty())
            UserDefaults::setValue(QStringLiteral("AppleLanguages"), chosen);
        else if (QLocale::system().language() != QLocale::English)
            QSKIP("The system's language is not English in this run.");
        AppLanguage::install(qApp);
        // The territory is that of the system and not of QLocale(), whose default a program can
        // change.
        const bool inTheStates = QLocale::system().territory() == QLocale::UnitedStates;
        QCOMPARE(
            QCoreApplication::translate(qPrintable(context), qPrintable(source), nullptr, count),
            inTheStates ? american : british);
    }

    void germanCoversTheScreensAndTheirMessages_data()
    {
        // One row for each context looked at. A text filed under another context is not found and
        // comes back in English, so a row fails if the context in the catalogue and the one asked
        // for drift apart.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("lock") << "PasswordOverlayWindowController"
                              << "Password hint: %1"
                              << "Passworthinweis: %1";
        QTest::newRow("security") << "PrefSecurity_SBVC"
                                  << "Passwords don't match!"
                                  << "Die Passwörter stimmen nicht überein!";
        QTest::newRow("general") << "PrefGeneric_SBVC"
                                 << "General"
                                 << "Allgemein";
        QTest::newRow("items") << "PrefItems_SBVC"
                               << "Replacement Cost"
                               << "Wiederbeschaffungskosten";
        QTest::newRow("sidebar") << "Sidebar"
                                 << "Rooms"
                                 << "Räume";
        QTest::newRow("saving") << "SaveRunner"
                                << "Saving ..."
                                << "Speichern ...";
        QTest::newRow("item screen tab") << "InventoryViewController"
                                         << "Claims"
                                         << "Schäden";
        QTest::newRow("item form") << "ItemDetailForm"
                                   << "Current value:"
                                   << "Aktueller Wert:";
        QTest::newRow("item cell") << "ItemScreenCells"
                                   << "Item loaned to %1"
                                   << "Verliehen an %1";
        QTest::newRow("item editor") << "EditAssetCategoryViewController"
                                     << "Add a new Inventory Item"
                                     << "Neuen Inventargegenstand hinzufügen";
        QTest::newRow("shared view") << "RBLAskDeleteCategoryViewController"
                                     << "Delete inventory items?"
                                     << "Inventargegenstände löschen?";
        QTest::newRow("store") << "QNData"
                               << "The sample inventory \"trial_dataset.zip\" is missing."
                               << "Das Beispielinventar „trial_dataset.zip“ fehlt.";
    }
    void germanCoversTheScreensAndTheirMessages()
    {
        QFETCH(QString, context);
        QFETCH(QString, english);
        QFETCH(QString, german);
        TempInventory home;
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{"de"});
        // Checked first, so that a catalogue that fails to load shows up here and not as a wrong
        // text.
        QVERIFY(AppLanguage::install(qApp));
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(english)), german);
    }

    // Counted texts take the language's singular and plural and the locale's digit grouping;
    // a language without a translation counts as English does.
    void countsTakeTheLanguagesPlurals_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        // These are the lookup keys, letter for letter. The expected texts keep their %1, because
        // the test fills in nothing but the count.
        const QString cell = QStringLiteral("%Ln item(s). Current value: %1");
        const QString heading = QStringLiteral("%1 - %Ln item(s)");
        QTest::newRow("English one")
            << "en"
            << "ListedItemCells" << cell << 1 << "1 item. Current value: %1";
        QTest::newRow("English many")
            << "en"
            << "ListedItemCells" << cell << 49484 << "49,484 items. Current value: %1";
        // English uses the plural for zero, so 0 must not fall to the singular form.
        QTest::newRow("English none")
            << "en"
            << "ListedItemCells" << cell << 0 << "0 items. Current value: %1";
        QTest::newRow("German one")
            << "de"
            << "ListedItemCells" << cell << 1 << "1 Gegenstand. Aktueller Wert: %1";
        QTest::newRow("German many")
            << "de"
            << "ListedItemCells" << cell << 12499 << "12.499 Gegenstände. Aktueller Wert: %1";
        // For a language without a catalogue the English plural forms must still load; otherwise
        // the raw "item(s)" would be shown.
        QTest::newRow("untranslated language")
            << "sv"
            << "ListedItemCells" << cell << 2 << "2 items. Current value: %1";
        QTest::newRow("English tooltip")
            << "en"
            << "ListedItemCells"
            << "%Ln item(s). Total current value: %1" << 1 << "1 item. Total current value: %1";
        QTest::newRow("German tooltip") << "de"
                                        << "ListedItemCells"
                                        << "%Ln item(s). Total current value: %1" << 3
                                        << "3 Gegenstände. Aktueller Gesamtwert: %1";
        // The same heading is looked up under two report contexts. A translation belongs to one
        // context, so both need their own entry and their own rows here.
        QTest::newRow("English list report") << "en"
                                             << "ListReport" << heading << 1 << "%1 - 1 item";
        QTest::newRow("German list report") << "de"
                                            << "ListReport" << heading << 1 << "%1 - 1 Gegenstand";
        QTest::newRow("English summary report")
            << "en"
            << "SummaryReportPrintView" << heading << 1200 << "%1 - 1,200 items";
        QTest::newRow("German summary report")
            << "de"
            << "SummaryReportPrintView" << heading << 1200 << "%1 - 1.200 Gegenstände";
        QTest::newRow("English dashboard") << "en"
                                           << "DashboardController2"
                                           << "%1 (for %Ln item(s))" << 1 << "%1 (for 1 item)";
        QTest::newRow("German dashboard")
            << "de"
            << "DashboardController2"
            << "%1 (for %Ln item(s))" << 50000 << "%1 (für 50.000 Gegenstände)";
        QTest::newRow("English album delete")
            << "en"
            << "AAPLSlide"
            << "Delete %Ln selected item(s)" << 1 << "Delete 1 selected item";
        // German puts the number first and the verb last, so the count has to be part of the
        // translated sentence and cannot be glued on in front or behind.
        QTest::newRow("German album delete")
            << "de"
            << "AAPLSlide"
            << "Delete %Ln selected item(s)" << 1 << "1 ausgewählten Eintrag löschen";
        QTest::newRow("English album export")
            << "en"
            << "AAPLSlide"
            << "Export %Ln selected item(s)" << 2 << "Export 2 selected items";
        QTest::newRow("German album export")
            << "de"
            << "AAPLSlide"
            << "Export %Ln selected item(s)" << 2 << "2 ausgewählte Einträge exportieren";
        QTest::newRow("English album selection")
            << "en"
            << "AAPLSlide"
            << "%Ln selected item(s)" << 1 << "1 selected item";
        QTest::newRow("German album selection")
            << "de"
            << "AAPLSlide"
            << "%Ln selected item(s)" << 5 << "5 ausgewählte Einträge";
    }
    void countsTakeTheLanguagesPlurals()
    {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, count);
        QFETCH(QString, expected);
        TempInventory home;
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{language});
        AppLanguage::install(qApp);
        const QLocale previous;
        // %Ln writes the number with the default locale, not with the translator's language. 49484
        // becomes 49,484 in English, and 12499 becomes 12.499 in German.
        QLocale::setDefault(QLocale(language));
        // The default locale belongs to the whole process. The guard holds a copy of the old one
        // and puts it back even when the comparison fails and returns early.
        const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
        QCOMPARE(
            QCoreApplication::translate(qPrintable(context), qPrintable(source), nullptr, count),
            expected);
    }

    // The standard buttons of dialogs speak the chosen language too.
    void toolkitTextsFollowTheLanguage()
    {
        TempInventory home;
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{"de"});
        QVERIFY(AppLanguage::install(qApp));
        // This context belongs to Qt's own catalogue, so the check passes only if install() loads
        // Qt's German texts besides those of the application.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Abbrechen"));
    }

    // Helpers outside any QObject look their texts up in a context of their own choosing.
    void helpersFindTheirGermanTexts_data()
    {
        // The column holds functions and not texts: data rows are built before German is
        // installed, so a text looked up here would still be in the old language.
        QTest::addColumn<LookedUpText>("lookUp");
        QTest::addColumn<QString>("german");
        // The lambda captures nothing, so it converts to a plain function pointer. A missing
        // tooltip becomes an empty string, which fails the test instead of throwing.
        QTest::newRow("item list sort") << LookedUpText([](const TempInventory&) {
            return ItemListEngine::sortTooltip(0, 0).value_or(QString());
        }) << "Nach dem Namen der Gegenstände sortieren";
        QTest::newRow("tab sort") << LookedUpText([](const TempInventory&) {
            return RecordTabs::claims().toolTip(1).value_or(QString());
        }) << "Nach dem Datum des Schadensfalls sortieren";
        QTest::newRow("saving label")
            << LookedUpText([](const TempInventory&) { return SaveRunner::savingLabel(); })
            << "Speichern ...";
        QTest::newRow("damaged archive")
            << LookedUpText(damagedArchiveText) << "Das Archiv ist beschädigt oder unvollständig.";
        QTest::newRow("unreadable CSV file")
            << LookedUpText(unreadableCsvText)
            << "Zeile 3: Ein Wert beginnt mit einem doppelten Anführungszeichen, das nie "
               "geschlossen wird.";
        QTest::newRow("refused data file")
            << LookedUpText(refusedDataFileText)
            << "Das Inventar wurde nicht geöffnet. Der Wert null von „unit_price“ kann nicht "
               "gelesen werden.";
        // The expected text stops at the bracket, because what follows it is the detail of the
        // particular error. This is why the test looks for the text inside the message and does
        // not compare the whole.
        QTest::newRow("damaged data file")
            << LookedUpText(damagedDataFileText)
            << "Das Inventar wurde nicht geöffnet. Die Datendatei ist kein gültiges JSON (";
        QTest::newRow("cloud backup to a folder that is gone")
            << LookedUpText([](const TempInventory& home) {
                   // Nothing creates this folder, so the backup finds its destination missing.
                   CloudDrive::setFolder(home.path(QStringLiteral("gone")));
                   return QNData::shared()->backupToICloudDriveFolder().text;
               })
            << "Der Cloud-Laufwerksordner ist nicht erreichbar. Ist er unter Bearbeiten > "
               "Einstellungen... > Sicherung gewählt und das Laufwerk verbunden?";
        QTest::newRow("chart title") << LookedUpText([](const TempInventory&) {
            LineChartModel chart;
            // An empty series is enough: the title has to be set even when there is nothing to
            // draw.
            chart.updateChartWithLogArray(LineChartModel::Series(), true);
            return chart.title;
        }) << "Wertverlauf des Inventars";
        QTest::newRow("printed chart title") << LookedUpText([](const TempInventory&) {
            PrintPageModel page;
            // The type goes in before rebuild(), which is what makes the title.
            page.chartType = PrintPageModel::AssetsLiabilities;
            page.rebuild();
            return page.title;
        }) << "Verlauf von Vermögen und Verbindlichkeiten";
    }
    void helpersFindTheirGermanTexts()
    {
        QFETCH(LookedUpText, lookUp);
        QFETCH(QString, german);
        TempInventory home;
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{"de"});
        QVERIFY(AppLanguage::install(qApp));
        // The look-up runs after install() and gets the temporary inventory, where some of the
        // helpers first write their faulty file.
        const QString text = lookUp(home);
        // On failure the whole text is printed, which tells a missing translation from a different
        // message.
        QVERIFY2(text.contains(german), qPrintable(text));
    }
};

QTEST_MAIN(TestAppLanguage)
#include "tst_applanguage.moc"
