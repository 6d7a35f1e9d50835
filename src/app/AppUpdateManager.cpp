/*
 * Compares dotted version numbers and runs one asynchronous update check from the feed request to
 * the saved installer. The static functions hold the rules for reading and ordering versions;
 * UpdateCheck does the network, dialog and file work. Control passes from start() to
 * feedReplied(), then, if a later version exists, through offer() and download() to
 * downloadEnded(). m_reply is used first for the feed and then for the package. Each way out goes
 * through finish(), which reports the result and disposes of the check.
 */
#include "AppUpdateManager.h"

#include "BundleInfo.h"
#include "app/core/WebRequests.h"
#include "platform/MakerLinks.h"
#include "platform/SafePath.h"
#include "platform/TraceLog.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// The value of a run of digits, compared without converting (a run may be longer than any
// integer): leading zeros dropped, then the longer run is the larger.
int compareDigitRuns(QStringView a, QStringView b)
{
    // One digit is kept, so "000" becomes "0" rather than an empty run, and "007" equals "7".
    while (a.size() > 1 && a.front() == QLatin1Char('0'))
        a = a.mid(1);
    while (b.size() > 1 && b.front() == QLatin1Char('0'))
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // With equal lengths and no leading zeros, character order is also numeric order: "10" comes
    // before "12".
    return a.compare(b);
}

qsizetype digitRunEnd(const QString& text, qsizetype from)
{
    while (from < text.size() && text.at(from).isDigit())
        ++from;
    return from;
}

} // namespace

UpdateCheck* AppUpdateManager::checkForUpdates(bool userInitiated, QWidget* window)
{
    // The check is a child of the application object and deletes itself when done, so the caller
    // must not delete it or keep the raw pointer past finished().
    auto* check = new UpdateCheck(userInitiated, window);
    check->start();
    return check;
}

bool AppUpdateManager::isVersionText(const QString& text)
{
    // The anchored pattern must match the whole text: "4.10.2" passes, while "4.", "1.2.3.4.5" and
    // a version followed by a newline do not.
    static const QRegularExpression version(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+){0,3}")));
    return version.match(text).hasMatch();
}

int AppUpdateManager::compareVersions(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    // For "4.10" against "4.9", the runs "4" and the dots are equal, then "10" is longer than "9",
    // so the result is positive.
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            const qsizetype endA = digitRunEnd(a, i);
            const qsizetype endB = digitRunEnd(b, j);
            if (const int order = compareDigitRuns(QStringView(a).sliced(i, endA - i),
                                                   QStringView(b).sliced(j, endB - j)))
                return order;
            i = endA;
            j = endB;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j) ? -1 : 1;
        ++i;
        ++j;
    }
    // At least one text is used up here, and the one with something left is the later. "4.4"
    // against "4.4.9" gives 0 - 1 = -1; if both have ended the result is 0.
    return (a.size() - i > 0) - (b.size() - j > 0);
}

QString AppUpdateManager::offeredVersion(bool succeeded, int httpStatus, const QByteArray& body,
                                         const QString& installedVersion)
{
    // Without an installed version nothing is offered, because any version text would compare as
    // later than an empty one.
    if (!succeeded || httpStatus != 200 || installedVersion.isEmpty())
        return {};
    const QString text = feedVersion(body);
    if (text.isNull())
        return {};
    return compareVersions(text, installedVersion) > 0 ? text : QString();
}

QString AppUpdateManager::feedVersion(const QByteArray& body)
{
    // Stateless decoding treats a sequence cut off at the end of the body as an error instead of
    // waiting for more bytes. hasError() has a meaning only after the conversion to QString on the
    // next line has run.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(body);
    if (utf8.hasError() || text.size() >= MaxVersionLength || !isVersionText(text))
        return {};
    return text;
}

QString AppUpdateManager::packageName(const QString& version)
{
    // The text goes in unchanged, so it must already have passed isVersionText(). "4.5.0" gives
    // "Stowbook_4-4.5.0.pkg".
    return QStringLiteral("Stowbook_4-") + version + QStringLiteral(".pkg");
}

UpdateCheck::UpdateCheck(bool userInitiated, QWidget* window)
    : QObject(QCoreApplication::instance()), m_userInitiated(userInitiated), m_window(window),
      m_network(new QNetworkAccessManager(this))
{
}

UpdateCheck::~UpdateCheck() = default;

void UpdateCheck::start()
{
    m_reply = m_network->get(WebRequests::uncached(MakerLinks::updateFolder() +
                                                   QLatin1String(AppUpdateManager::FeedName)));
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::feedReplied);
}

// Only a check the user started says why it could not tell; an automatic one stays silent, as it
// does when there is nothing new.
void UpdateCheck::feedReplied()
{
    // Deletion waits for the event loop, so the reply can still be read below.
    m_reply->deleteLater();
    const QByteArray body = m_reply->readAll();
    const QString failure = feedFailure(body);
    if (!failure.isNull()) {
        qWarning("The update check failed: %s", qPrintable(failure));
        if (m_userInitiated)
            Dialogs::alert(m_window, Dialogs::Kind::Warning, tr("Application update"),
                           tr("The update server could not be reached, so it is not known "
                              "whether a newer version exists.\n%1")
                               .arg(failure),
                           QMessageBox::Close, QMessageBox::Close);
        finish({});
        return;
    }
    // feedFailure() has already ruled out a network error and any status but 200, so those two
    // arguments are constants here.
    const QString version =
        AppUpdateManager::offeredVersion(true, 200, body, BundleInfo::shortVersion());
    if (!version.isNull()) {
        offer(version);
        return;
    }
    if (m_userInitiated)
        Dialogs::alert(m_window, Dialogs::Kind::Information, tr("Application update"),
                       tr("Your copy of the application is up to date (v %1 ).")
                           .arg(BundleInfo::shortVersion()),
                       QMessageBox::Close, QMessageBox::Close);
    finish({});
}

QString UpdateCheck::feedFailure(const QByteArray& body) const
{
    // Checked first because a reply that failed in transit may carry no status. Qt also reports
    // HTTP errors such as 404 here, so the status test below catches only replies Qt counts as
    // successful, such as 204.
    if (m_reply->error() != QNetworkReply::NoError)
        return m_reply->errorString();
    if (const int status = WebRequests::statusOf(m_reply); status != 200)
        return tr("The server answered with status %1.").arg(status);
    if (AppUpdateManager::feedVersion(body).isNull())
        return tr("The server's answer is not a version number.");
    return {};
}

void UpdateCheck::offer(const QString& version)
{
    const QMessageBox::StandardButton answer = Dialogs::alert(
        m_window, Dialogs::Kind::Question, tr("Application update"),
        tr("Updated version (%1) of the application is available for download!").arg(version),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes,
        {{QMessageBox::Yes, tr("Download")}});
    // Anything but the Download button, closing the alert included, counts as declining and ends
    // the check with an empty target.
    if (answer != QMessageBox::Yes) {
        finish({});
        return;
    }
    const QString folder = Dialogs::chooseFolder(m_window, tr("Please choose the download folderr"),
                                                 FileFolders::Kind::DownloadFolder);
    if (folder.isEmpty()) {
        finish({});
        return;
    }
    download(version, folder);
}

// The version is a plain version text, so the package's name has no separator; the check of
// the target still keeps the write inside the chosen folder, whatever a link there points to.
void UpdateCheck::download(const QString& version, const QString& folder)
{
    const QString name = AppUpdateManager::packageName(version);
    m_target = QDir(folder).absoluteFilePath(name);
    // A folder that already has the package's name is refused too, since a file cannot take its
    // place.
    if (!SafePath::isInside(m_target, folder) || QFileInfo(m_target).isDir()) {
        failDownload(tr("\"%1\" cannot be written in the chosen folder.").arg(name));
        return;
    }
    // QSaveFile writes to a temporary file and puts it at the target only on commit(), so an older
    // package of the same name stays intact until the new one is whole.
    m_package = std::make_unique<QSaveFile>(m_target);
    if (!m_package->open(QIODevice::WriteOnly)) {
        failDownload(m_package->errorString());
        return;
    }
    m_reply = m_network->get(WebRequests::uncached(MakerLinks::updateFolder() + name));
    // Writing each chunk as it arrives avoids holding the whole package in memory. After a short
    // write, abort() makes the reply emit finished, which can run downloadEnded() and drop
    // m_package before abort() returns, so nothing may touch m_package after it.
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        const QByteArray bytes = m_reply->readAll();
        if (m_package->write(bytes) != bytes.size())
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::downloadEnded);
}

void UpdateCheck::downloadEnded()
{
    m_reply->deleteLater();
    QString reason = WebRequests::failureOf(m_reply);
    // The file's error is preferred: when a failed write caused the abort, the reply would only
    // say that the operation was cancelled.
    if (m_package->error() != QFileDevice::NoError) {
        reason = m_package->errorString();
    } else if (reason.isNull()) {
        // Bytes may remain that no readyRead handed over, so they are written before commit(). A
        // failed commit counts as a failed download.
        const QByteArray rest = m_reply->readAll();
        if (m_package->write(rest) != rest.size() || !m_package->commit())
            reason = m_package->errorString();
    }
    if (!reason.isNull()) {
        m_package.reset(); // takes the partial file with it
        failDownload(reason);
        return;
    }
    qCDebug(traceLog, "Downloaded URL = %s", qPrintable(QUrl::fromLocalFile(m_target).toString()));
    Dialogs::alert(m_window, Dialogs::Kind::Information, tr("Download completed!"),
                   tr("Installer package has been downloaded and is ready for you to run it."),
                   QMessageBox::Close, QMessageBox::Close);
    DesktopLinks::showInFileManager(m_window, m_target);
    finish(m_target);
}

// The offer is optional and a failed download leaves nothing behind, so only the log says why.
void UpdateCheck::failDownload(const QString& reason)
{
    qWarning("The installer package was not downloaded: %s", qPrintable(reason));
    finish({});
}

void UpdateCheck::finish(const QString& target)
{
    // Listeners run while the check still exists; deleteLater() then frees it, with its network
    // manager and file, once control is back in the event loop.
    emit finished(target);
    deleteLater();
}
