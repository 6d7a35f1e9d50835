/*
 * Keeps screen factories by section number and makes screens from them, with a placeholder as the
 * fallback.
 */
#include "SectionRegistry.h"

#include "PlaceholderScreen.h"

void SectionRegistry::registerFactory(Section section, Factory factory)
{
    m_factories.insert(int(section), std::move(factory));
}

bool SectionRegistry::hasFactory(Section section) const
{
    return bool(m_factories.value(int(section)));
}

QWidget* SectionRegistry::makeScreen(Section section) const
{
    // A missing entry gives an empty function, and a factory may return null.
    if (const Factory factory = m_factories.value(int(section)))
        if (QWidget* screen = factory())
            return screen;
    return new PlaceholderScreen(sectionInfo(section).title());
}
