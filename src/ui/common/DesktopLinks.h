#pragma once

#include <QStringList>
#include <QUrl>

class QWidget;

// Links, mails and folders handed to the desktop from a window. Where no program takes one,
// the user is told what to open by hand, in text that can be selected and copied.
class DesktopLinks {
public:
    // False when no program took the link.
    static bool open(QWidget* parent, const QUrl& url);
    // False when no program took the folder.
    static bool openFolder(QWidget* parent, const QString& folder);
    // The file selected in the file manager, else its folder opened; returns at once.
    static void showInFileManager(QWidget* parent, const QString& path);
    // A new message with the file attached; returns at once. When no mail program took it and
    // the window is still open, the user is told to attach the file by hand.
    static void mailAttachment(QWidget* parent, const QString& subject, const QString& path);

    static void linkNotOpened(QWidget* parent, const QUrl& url);
    static void mailNotStarted(QWidget* parent, const QStringList& recipients);
    static void attachmentNotMailed(QWidget* parent, const QString& path);
    static void folderNotOpened(QWidget* parent, const QString& folder);
};
