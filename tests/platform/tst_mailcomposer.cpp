// A mail with a report attached: through the desktop's mail portal (a fake one on the tests'
// private bus), else through xdg-email (a recording script first on PATH).
#include "platform/MailComposer.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class FakeEmailPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Email")

public:
    QStringList subjects;
    QStringList attachments; // the files the passed descriptors are open on

public Q_SLOTS:
    QDBusObjectPath ComposeEmail(const QString&, const QVariantMap& options)
    {
        subjects << options.value(QStringLiteral("subject")).toString();
        QList<QDBusUnixFileDescriptor> files;
        options.value(QStringLiteral("attachment_fds")).value<QDBusArgument>() >> files;
        for (const QDBusUnixFileDescriptor& file : files)
            attachments << QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(file.fileDescriptor()))
                               .symLinkTarget();
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1"));
    }
};

class TestMailComposer : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_report;

private Q_SLOTS:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (run the tests under dbus-run-session)");
        qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
        m_report = m_folder.filePath(QStringLiteral("PackingListReport.pdf"));
        QFile file(m_report);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4");
    }

    void composesThroughThePortal()
    {
        auto bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
        FakeEmailPortal portal;
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                   QDBusConnection::ExportAllSlots));
        MailComposer::shared().compose(QStringLiteral("Stowbook Report - Packing List Report"),
                                       m_report);
        QTRY_COMPARE(portal.subjects.size(), 1);
        QCOMPARE(portal.subjects.first(), QStringLiteral("Stowbook Report - Packing List Report"));
        QCOMPARE(portal.attachments, QStringList{m_report});
        bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    }

    // Arguments go to the program as a list: a subject with quotes and ";" stays one argument.
    void fallsBackToXdgEmail()
    {
        QTemporaryDir bin;
        const QString record = bin.filePath(QStringLiteral("arguments"));
        const QString script = bin.filePath(QStringLiteral("xdg-email"));
        QFile program(script);
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write(
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part'\nmv '%1.part' '%1'\n")
                .arg(record)
                .toUtf8());
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

        const QString subject = QStringLiteral("Report - \"Items\"; rm -rf x");
        MailComposer::shared().compose(subject, m_report);
        QTRY_VERIFY(QFile::exists(record));
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("--subject"), subject, QStringLiteral("--attach"),
                              m_report}));
        qputenv("PATH", path);
    }
};

QTEST_MAIN(TestMailComposer)
#include "tst_mailcomposer.moc"
