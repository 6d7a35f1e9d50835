/*
 * Ties the compiled German catalogue to an object's lifetime; the destructor removes the
 * translator only if it was loaded and installed.
 */
#include "GermanTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

GermanTranslation::GermanTranslation() : m_translator(std::make_unique<QTranslator>())
{
    m_installed = m_translator->load(QStringLiteral(SB_TRANSLATIONS_DIR "/stowbook_de.qm")) &&
                  QCoreApplication::installTranslator(m_translator.get());
}

GermanTranslation::~GermanTranslation()
{
    if (m_installed)
        QCoreApplication::removeTranslator(m_translator.get());
}
