/*
 * Checks the text of issue reports and feature requests and the mails opened for them. Body and
 * resolution names are tested with made-up values, the mails by catching the mailto addresses that
 * IssueReport opens and taking them apart again. The subjects opened there depend on the
 * application version, which is process-wide and has to be set before the calls.
 */
#include "app/UrlCatcher.h"

#include "app/core/DeviceInformation.h"
#include "app/core/IssueReport.h"
#include "platform/MakerLinks.h"

#include <QTest>
#include <QUrlQuery>

class TestIssueReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodyHoldsTheQuestionsThenTheDiagnostics()
    {
        // Filled in by hand, so that the expected text does not depend on the machine the test
        // runs on.
        DeviceInformation device;
        device.systemVersion = QStringLiteral("6.1.0-18-amd64");
        device.systemInfo = QStringLiteral("Debian GNU/Linux 12 (bookworm), x86_64");
        // Two decimals go in and one comes out: the body says 15.6 GB.
        device.memoryGB = 15.62;
        device.screenSize = QStringLiteral("24\"");
        device.screenPixels = QSize(1920, 1080);
        device.resolutionName = QStringLiteral("Full HD");

        // Compared as a whole, so spacing counts too. Of the five line ends after each question
        // the first closes its line and the other four leave room for the answer.
        QCOMPARE(IssueReport::body(device),
                 QStringLiteral("What I did:\n\n\n\n\n"
                                "What happened:\n\n\n\n\n"
                                "What I expected:\n\n\n\n\n"
                                "Diagnostics:\n"
                                "-----------------------------------------------\n"
                                "Linux 6.1.0-18-amd64\n"
                                "SystemInfo: Debian GNU/Linux 12 (bookworm), x86_64\n"
                                "RAM: 15.6 GB\n"
                                "Screen: 24\" {1920, 1080} Full HD\n"));
    }

    void subjectsNameTheVersionWhenThereIsOne()
    {
        QCOMPARE(IssueReport::subject(QStringLiteral("4.0.0")),
                 QStringLiteral("Issue Report: Stowbook 4.0.0"));
        QCOMPARE(IssueReport::featureRequestSubject(QStringLiteral("4.0.0")),
                 QStringLiteral("Ashgrove Stowbook 4.0.0 for Linux - feature request"));
        // Without a version there is no subject at all, rather than one with a gap in it.
        QVERIFY(IssueReport::subject(QString()).isEmpty());
        QVERIFY(IssueReport::featureRequestSubject(QString()).isEmpty());
    }

    void resolutionsAreNamedByTheirRows_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QString>("name");
        QTest::newRow("720") << QSize(1280, 720) << "HD";
        QTest::newRow("1080") << QSize(1920, 1080) << "Full HD";
        QTest::newRow("1440") << QSize(2560, 1440) << "QHD";
        QTest::newRow("2160") << QSize(3840, 2160) << "4K UHD";
        // A height of 777 matches none of the named ones, so the name is empty and not that of the
        // nearest.
        QTest::newRow("odd") << QSize(1000, 777) << "";
    }
    void resolutionsAreNamedByTheirRows()
    {
        QFETCH(QSize, pixels);
        QFETCH(QString, name);
        QCOMPARE(DeviceInformation::resolutionNameFor(pixels), name);
    }

    void issueReportOpensAMessageToTheSupportAddresses()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0"));
        // Must exist before the two calls, so that their mailto addresses land in its list in the
        // order they were made.
        UrlCatcher mail({QStringLiteral("mailto")});
        IssueReport::reportingAnIssue();
        IssueReport::featureRequest();
        QCOMPARE(mail.urls.size(), 2);

        // Several recipients stand in the path of a mailto address, separated by commas.
        const QString recipients = MakerLinks::supportAddresses().join(',');
        QCOMPARE(MakerLinks::supportAddresses().size(), 2);
        const QUrl report = mail.urls.at(0);
        QCOMPARE(report.path(), recipients);
        const QUrlQuery reportQuery(report);
        // Spaces and line ends are percent-encoded in the address, so the value is decoded in full
        // before it is compared with plain text.
        QCOMPARE(reportQuery.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Issue Report: Stowbook 4.0.0"));
        // The device is described a second time here, so this holds as long as both descriptions
        // agree.
        QCOMPARE(reportQuery.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 IssueReport::body(DeviceInformation::current()));

        const QUrl feature = mail.urls.at(1);
        QCOMPARE(feature.path(), recipients);
        const QUrlQuery featureQuery(feature);
        QCOMPARE(featureQuery.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Ashgrove Stowbook 4.0.0 for Linux - feature request"));
        QVERIFY(!featureQuery.hasQueryItem(QStringLiteral("body")));
    }

    void currentDeviceIsDescribed()
    {
        const DeviceInformation device = DeviceInformation::current();
        QVERIFY(!device.systemVersion.isEmpty());
        QVERIFY(!device.systemInfo.isEmpty());
        // The values differ from machine to machine, so all that can be asked is that they are
        // filled in. The screen is left unchecked.
        QVERIFY(device.memoryGB > 0);
    }
};

QTEST_MAIN(TestIssueReport)
#include "tst_issuereport.moc"
