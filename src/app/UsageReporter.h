#pragma once

// The crash-and-usage reporting client. Linux offers no such service and none is configured,
// so it sends nothing; the start call and the user's switch are kept so that the setting
// "dontUseHockeyApp" means what it says once a service exists.
class UsageReporter {
public:
    static UsageReporter& shared();
    // Whether the user allowed the reports: only by a box ticked, "dontUseHockeyApp" written NO;
    // until then (a first start) they are not allowed.
    static bool allowedByUser();

    void start();
    bool isStarted() const { return m_started; }
    // Switches analytics and crash reports on or off together.
    void setServicesEnabled(bool enabled);
    bool servicesEnabled() const { return m_enabled; }

private:
    bool m_started = false;
    bool m_enabled = false;
};
