#include "AppLanguage.h"

#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

bool installTranslation(QCoreApplication* application, const QLocale& locale, const QString& name,
                        const QString& folder)
{
    auto* translator = new QTranslator(application);
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace

QLocale AppLanguage::chosenLocale()
{
    const QStringList chosen = UserDefaults::stringListForKey(QStringLiteral("AppleLanguages"));
    return chosen.isEmpty() ? QLocale::system() : QLocale(chosen.first());
}

bool AppLanguage::install(QCoreApplication* application)
{
    const QString texts = QStringLiteral(":/translations");
    // The English plural forms, installed first so that a chosen language's own forms win
    // and a language without a translation still counts "1 item", "2 items".
    installTranslation(application, QLocale(QLocale::English), QStringLiteral("stowbook"), texts);
    const QLocale locale = chosenLocale();
    if (locale.language() == QLocale::English ||
        !installTranslation(application, locale, QStringLiteral("stowbook"), texts))
        return false;
    // The toolkit's own texts (standard buttons, file dialogs), when the system has them.
    installTranslation(application, locale, QStringLiteral("qtbase"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}
