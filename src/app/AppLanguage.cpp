#include "AppLanguage.h"

#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTranslator>

QLocale AppLanguage::chosenLocale()
{
    const QStringList chosen = UserDefaults::stringListForKey(QStringLiteral("AppleLanguages"));
    return chosen.isEmpty() ? QLocale::system() : QLocale(chosen.first());
}

bool AppLanguage::install(QCoreApplication* application)
{
    auto* translator = new QTranslator(application);
    if (!translator->load(chosenLocale(), QStringLiteral("stowbook"), QStringLiteral("_"),
                          QStringLiteral(":/translations"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
