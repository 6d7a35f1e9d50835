#include "support/TempInventory.h"

#include "app/AppLanguage.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

namespace {

QString menuText()
{
    return QCoreApplication::translate("AppMenus", "Preferences...");
}

void removeTranslators()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

class TestAppLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { removeTranslators(); }

    void chosenLanguageIsAppliedAtStart_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("german");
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
        if (!chosen.isEmpty())
            UserDefaults::setValue(QStringLiteral("AppleLanguages"), chosen);
        QCOMPARE(AppLanguage::install(qApp), german);
        QCOMPARE(menuText(),
                 german ? QStringLiteral("Einstellungen...") : QStringLiteral("Preferences..."));
    }

    void germanCoversThePanesAndTheLock_data()
    {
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
    }
    void germanCoversThePanesAndTheLock()
    {
        QFETCH(QString, context);
        QFETCH(QString, english);
        QFETCH(QString, german);
        TempInventory home;
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{"de"});
        QVERIFY(AppLanguage::install(qApp));
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(english)), german);
    }
};

QTEST_MAIN(TestAppLanguage)
#include "tst_applanguage.moc"
