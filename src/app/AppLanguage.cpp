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

// A catalogue of English by its file name: by locale, English (en_US) would find the American
// spellings for the plural forms, and American English the plural forms for the spellings.
void installEnglish(QCoreApplication* application, const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(application);
    if (translator->load(file, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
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
    installEnglish(application, QStringLiteral("stowbook_en.qm"), texts);
    const QLocale locale = chosenLocale();
    if (locale.language() == QLocale::English) {
        // The English texts are spelt the British way; a household in the United States reads
        // the American spellings where they differ.
        if (QLocale::system().territory() == QLocale::UnitedStates)
            installEnglish(application, QStringLiteral("stowbook_en_US.qm"), texts);
        return false;
    }
    if (!installTranslation(application, locale, QStringLiteral("stowbook"), texts))
        return false;
    // The toolkit's own texts (standard buttons, file dialogs), when the system has them.
    installTranslation(application, locale, QStringLiteral("qtbase"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}
