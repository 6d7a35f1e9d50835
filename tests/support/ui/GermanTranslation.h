#pragma once

#include <memory>

class QTranslator;

// The application's German, as its build compiles it, installed for as long as the object
// lives, so that a screen tested without the shell shows the texts a German user reads.
class GermanTranslation {
public:
    GermanTranslation();
    ~GermanTranslation();
    GermanTranslation(const GermanTranslation&) = delete;
    GermanTranslation& operator=(const GermanTranslation&) = delete;

    // Whether the compiled translation was found and installed.
    bool installed() const { return m_installed; }

private:
    std::unique_ptr<QTranslator> m_translator;
    bool m_installed = false;
};
