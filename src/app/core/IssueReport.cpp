/*
 * Composes the support mails and passes them to MailLink. The two entry points read the
 * application version, and for an issue report the current device data, then call the text
 * builders, which work from their parameters alone. Nothing is kept between calls.
 */
#include "IssueReport.h"

#include "DeviceInformation.h"
#include "platform/MailLink.h"
#include "platform/MakerLinks.h"

#include <QCoreApplication>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(IssueReport)
};

QString version()
{
    return QCoreApplication::applicationVersion();
}

} // namespace

QString IssueReport::subject(const QString& version)
{
    // Without a version the result is a null string, not a subject that breaks off after the name.
    return version.isEmpty() ? QString() : Messages::tr("Issue Report: Stowbook %1").arg(version);
}

QString IssueReport::featureRequestSubject(const QString& version)
{
    return version.isEmpty()
               ? QString()
               : Messages::tr("Ashgrove Stowbook %1 for Linux - feature request").arg(version);
}

QString IssueReport::body(const DeviceInformation& device)
{
    // The line breaks belong to the lookup keys: changing their number here without updating the
    // translations makes the lookup miss and the English text appear.
    QString text = Messages::tr("What I did:\n\n\n\n\n") +
                   Messages::tr("What happened:\n\n\n\n\n") +
                   Messages::tr("What I expected:\n\n\n\n\n");
    // The labels from here on bypass tr(), so they stay the same in every interface language.
    text += QStringLiteral("Diagnostics:\n") + QString(47, QLatin1Char('-')) + QLatin1Char('\n');
    text += QStringLiteral("Linux %1\n").arg(device.systemVersion);
    text += QStringLiteral("SystemInfo: %1\n").arg(device.systemInfo);
    // Fixed notation with one decimal: 15.53 becomes "15.5".
    text += QStringLiteral("RAM: %1 GB\n").arg(device.memoryGB, 0, 'f', 1);
    text += QStringLiteral("Screen: %1 {%2, %3} %4\n")
                .arg(device.screenSize)
                .arg(device.screenPixels.width())
                .arg(device.screenPixels.height())
                .arg(device.resolutionName);
    return text;
}

bool IssueReport::reportingAnIssue()
{
    return MailLink::open(MakerLinks::supportAddresses(), subject(version()),
                          body(DeviceInformation::current()));
}

bool IssueReport::featureRequest()
{
    return MailLink::open(MakerLinks::supportAddresses(), featureRequestSubject(version()));
}
