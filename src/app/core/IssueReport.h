#pragma once

#include <QString>

struct DeviceInformation;

// The texts of the mails by which users report an issue or ask for a feature.
class IssueReport {
public:
    // Empty when the application has no version.
    static QString subject(const QString& version);
    static QString featureRequestSubject(const QString& version);
    // Three questions, each followed by room to answer, then the diagnostics.
    static QString body(const DeviceInformation& device);

    // Opens a new issue report, or feature request, in the user's mail client; false when no
    // mail client took it.
    static bool reportingAnIssue();
    static bool featureRequest();
};
