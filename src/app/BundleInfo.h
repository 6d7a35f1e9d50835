#pragma once

#include <QString>

// The running application's version and build, as the about box, the issue report and the
// update check name them.
class BundleInfo {
public:
    // The version people see (4.4.9); empty when none was set.
    static QString shortVersion();
    // The build number set in the build.
    static QString buildNumber();
};
