#include "SectionRegistry.h"

SectionRegistry standardSections()
{
    SectionRegistry registry;
    return registry;
}
