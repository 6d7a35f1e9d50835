#pragma once

#include <QString>

// What screens and the store ask of the application shell. The shell installs itself here at
// start-up; lower layers call through this interface because they cannot see the shell. None is
// installed in tools and in tests of lower layers, so callers check for it.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    static ApplicationDelegate* shared();
    // nullptr removes the installed delegate.
    static void setShared(ApplicationDelegate* delegate);

    // Makes the data menu commands available again (the dashboard calls it each time it
    // appears).
    virtual void enableManuItems() = 0;
    // Closes the preferences window when one is open (the dashboard calls it each time another
    // screen replaces it).
    virtual void closePreferencesWindow() = 0;
    // Trace hook for progress markers.
    virtual void fileLog(const QString& text) = 0;
    // The password lock is shown: nothing of the inventory may be shown or changed.
    virtual bool isLocked() const = 0;
};
