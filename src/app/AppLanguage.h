#pragma once

#include <QLocale>

class QCoreApplication;

// The language of the texts: the one chosen in the General pane ("AppleLanguages", a one-element
// list), else the system's. Applied once at start, before any window is made.
class AppLanguage {
public:
    // The locale the texts are chosen for.
    static QLocale chosenLocale();
    // Installs the English plural forms, then the translation of the chosen language, when
    // there is one; false when there is none (English, or a language without a translation).
    // English in the United States takes the American spellings besides.
    static bool install(QCoreApplication* application);
};
