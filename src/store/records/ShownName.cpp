/*
 * Puts a translatable placeholder where a name is absent or empty.
 */
#include "ShownName.h"

QString ShownName::of(const std::optional<QString>& name)
{
    return name && !name->isEmpty() ? *name : tr("(unnamed)");
}
