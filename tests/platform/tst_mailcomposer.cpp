// A mail with a report attached: through the desktop's mail portal (a fake one on the tests'
// private bus), else through xdg-email (a recording script first on PATH) when xdg-mime (a
// script too) names a mail program; the caller learns whether a message was started.
#include "platform/MailComposer.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

class FakeEmailPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Email")

public:
    QStringList subjects;
    QStringList attachments; // the files the passed descriptors are open on
    uint response = 0;       // what the request answers: 0 started, 2 could not
    QDBusConnection bus{QString()};

public Q_SLOTS:
    QDBusObjectPath ComposeEmail(const QString&, const QVariantMap& options)
    {
        subjects << options.value(QStringLiteral("subject")).toString();
        QList<QDBusUnixFileDescriptor> files;
        options.value(QStringLiteral("attachment_fds")).value<QDBusArgument>() >> files;
        for (const QDBusUnixFileDescriptor& file : files)
            attachments << QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(file.fileDescriptor()))
                               .symLinkTarget();
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender +
                             QLatin1Char('/') +
                             options.value(QStringLiteral("handle_token")).toString();
        // The answer follows the reply, as the portal's does once the user has seen the message.
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage answer = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            answer << response << QVariantMap();
            bus.send(answer);
        });
        return QDBusObjectPath(path);
    }
};

class TestMailComposer : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QTemporaryDir m_bin;
    QString m_report;
    QByteArray m_path;

    QString record() const { return m_bin.filePath(QStringLiteral("arguments")); }

    void writeProgram(const QString& name, const QString& body)
    {
        QFile program(m_bin.filePath(name));
        QVERIFY(program.open(QIODevice::WriteOnly | QIODevice::Truncate));
        program.write(QStringLiteral("#!/bin/sh\n").toUtf8() + body.toUtf8());
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // xdg-email records its arguments; xdg-mime names the given mail program, or none.
    void fakeDesktop(const QString& mailProgram)
    {
        QFile::remove(record());
        writeProgram(
            QStringLiteral("xdg-email"),
            QStringLiteral("printf '%s\\n' \"$@\" > '%1.part'\nmv '%1.part' '%1'\n").arg(record()));
        writeProgram(QStringLiteral("xdg-mime"),
                     mailProgram.isEmpty()
                         ? QString()
                         : QStringLiteral("[ \"$3\" = x-scheme-handler/mailto ] && echo %1\n")
                               .arg(mailProgram));
    }

    QStringList recordedArguments() const
    {
        QFile recorded(record());
        if (!recorded.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // What compose() reported, waiting for the portal's answer.
    std::optional<bool> composed(const QString& subject)
    {
        std::optional<bool> started;
        MailComposer::shared().compose(subject, m_report, [&started](bool s) { started = s; });
        (void)QTest::qWaitFor([&started] { return started.has_value(); }, 5000);
        return started;
    }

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
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
    }

    void cleanupTestCase() { qputenv("PATH", m_path); }

    // A portal that could not start the message hands over to xdg-email.
    void composesThroughThePortal_data()
    {
        QTest::addColumn<uint>("response");
        QTest::addColumn<bool>("xdgEmailRun");
        QTest::newRow("the portal starts it") << 0u << false;
        QTest::newRow("the portal could not") << 2u << true;
    }
    void composesThroughThePortal()
    {
        QFETCH(uint, response);
        QFETCH(bool, xdgEmailRun);
        fakeDesktop(QStringLiteral("thunderbird.desktop"));
        auto bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
        FakeEmailPortal portal;
        portal.bus = bus;
        portal.response = response;
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                   QDBusConnection::ExportAllSlots));
        QCOMPARE(composed(QStringLiteral("Stowbook Report - Packing List Report")),
                 std::optional<bool>(true));
        QCOMPARE(portal.subjects,
                 QStringList{QStringLiteral("Stowbook Report - Packing List Report")});
        QCOMPARE(portal.attachments, QStringList{m_report});
        if (xdgEmailRun)
            QTRY_VERIFY(QFile::exists(record()));
        else
            QVERIFY(!QFile::exists(record()));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    }

    // Arguments go to the program as a list: a subject with quotes and ";" stays one argument.
    void fallsBackToXdgEmail()
    {
        fakeDesktop(QStringLiteral("thunderbird.desktop"));
        const QString subject = QStringLiteral("Report - \"Items\"; rm -rf x");
        QCOMPARE(composed(subject), std::optional<bool>(true));
        QTRY_VERIFY(QFile::exists(record()));
        QCOMPARE(recordedArguments(), (QStringList{QStringLiteral("--subject"), subject,
                                                   QStringLiteral("--attach"), m_report}));
    }

    // xdg-email with no mail program would open nothing or a web page: it is not run, and the
    // caller is told.
    void withoutAMailProgramNothingIsStarted()
    {
        fakeDesktop(QString());
        QCOMPARE(composed(QStringLiteral("Report")), std::optional<bool>(false));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(record()));
    }
};

QTEST_MAIN(TestMailComposer)
#include "tst_mailcomposer.moc"
