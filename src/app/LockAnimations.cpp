/*
 * Keeps one process-wide switch, on at the start, that turns requested animation lengths into 0.
 */
#include "LockAnimations.h"

namespace {
bool animationsOn = true;
}

int LockAnimations::duration(int milliseconds)
{
    return animationsOn ? milliseconds : 0;
}

bool LockAnimations::enabled()
{
    return animationsOn;
}

void LockAnimations::setEnabled(bool enabled)
{
    animationsOn = enabled;
}
