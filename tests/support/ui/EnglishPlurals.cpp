/*
 * Loads the compiled English catalogue and installs it application-wide; the application object
 * owns the translator, so it must exist first.
 */
#include "EnglishPlurals.h"

#include <QCoreApplication>
#include <QTranslator>

bool EnglishPlurals::install()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(SB_TRANSLATIONS_DIR "/stowbook_en.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
