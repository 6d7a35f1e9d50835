#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QWidget;
class UpdateCheck;

// Asks the maker's site whether a newer version exists, offers it and downloads its installer
// package into a folder the user chooses. The package is never run; the user runs it.
class AppUpdateManager {
public:
    static constexpr const char* FeedName = "current_version_4.json";
    // A feed text of this length or more is no version.
    static constexpr int MaxVersionLength = 11;

    // Starts a check and returns at once; the check goes once it has finished. An automatic
    // check (not user-initiated) stays silent when there is nothing new. The alerts and the
    // folder panel are shown over the window.
    static UpdateCheck* checkForUpdates(bool userInitiated, QWidget* window = nullptr);

    // Whether the text is a version number: up to four dot-separated runs of digits, nothing
    // else (so it can stand in a file name and an address as it is).
    static bool isVersionText(const QString& text);
    // Numeric string order: runs of digits compare by their value (4.10 after 4.9), everything
    // else character by character. Negative, zero or positive as a is before, equal to or
    // after b.
    static int compareVersions(const QString& a, const QString& b);
    // The newer version a feed reply offers, or a null text: only a complete reply with status
    // 200 whose whole body is a version later than the installed one offers it.
    static QString offeredVersion(bool succeeded, int httpStatus, const QByteArray& body,
                                  const QString& installedVersion);
    // The feed's version text, or a null text when the body is none: UTF-8, shorter than
    // MaxVersionLength, a version number and nothing else.
    static QString feedVersion(const QByteArray& body);
    // "Stowbook_4-<version>.pkg".
    static QString packageName(const QString& version);
};

// One check, from the feed's reply to the downloaded package. It belongs to the application,
// so that a download cut short by quitting leaves no partial file behind.
class UpdateCheck : public QObject {
    Q_OBJECT

public:
    UpdateCheck(bool userInitiated, QWidget* window);
    ~UpdateCheck() override;

    void start();

signals:
    // The check is over: nothing new, the offer declined, or the download ended (target is the
    // package's path when it arrived whole, else empty).
    void finished(const QString& target);

private:
    void feedReplied();
    // Why the feed could not be read, or a null text when it was.
    QString feedFailure(const QByteArray& body) const;
    void offer(const QString& version);
    void download(const QString& version, const QString& folder);
    void downloadEnded();
    void finish(const QString& target);
    void failDownload(const QString& reason);

    bool m_userInitiated;
    QPointer<QWidget> m_window;
    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_package;
    QString m_target;
};
