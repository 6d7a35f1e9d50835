#pragma once

#include <QString>

// Whether the what's-new sheet is due: once per application version, remembered in the setting
// "whatsNew_<version>". Keeps no state of its own.
class WhatsnewManager {
public:
    static WhatsnewManager* shared();

    // Due unless shown for the running version; never due without a version.
    bool needsDisplay() const;
    // Marks it shown for the running version; nothing without a version.
    void shown();

private:
    static QString key();
};
