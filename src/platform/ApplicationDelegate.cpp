/*
 * Holds the one delegate pointer of the process, null until set and not owned here.
 */
#include "ApplicationDelegate.h"

namespace {
ApplicationDelegate*& installed()
{
    static ApplicationDelegate* delegate = nullptr;
    return delegate;
}
} // namespace

ApplicationDelegate* ApplicationDelegate::shared()
{
    return installed();
}

void ApplicationDelegate::setShared(ApplicationDelegate* delegate)
{
    installed() = delegate;
}
