/*
 * Hands links, folders, files and mails to the platform helpers, and warns with what to open by
 * hand when one reports failure. open() and openFolder() have the outcome at once and return it.
 * showInFileManager() and mailAttachment() hear it in a callback, which holds the window in a
 * QPointer because the window may be gone by then. The warnings are public functions of their own,
 * so a caller that tried by other means can show the same text.
 */
#include "DesktopLinks.h"

#include "platform/FileManagerLink.h"
#include "platform/MailComposer.h"
#include "platform/UrlOpener.h"
#include "ui/common/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(DesktopLinks)
};

} // namespace

bool DesktopLinks::open(QWidget* parent, const QUrl& url)
{
    if (UrlOpener::open(url))
        return true;
    linkNotOpened(parent, url);
    return false;
}

bool DesktopLinks::openFolder(QWidget* parent, const QString& folder)
{
    // fromLocalFile() takes the text as a path, so a # or % in a folder's name is not read as URL
    // syntax.
    if (UrlOpener::open(QUrl::fromLocalFile(folder)))
        return true;
    folderNotOpened(parent, folder);
    return false;
}

void DesktopLinks::showInFileManager(QWidget* parent, const QString& path)
{
    // Only NotShown warns, and it names the containing folder: /a/b/c.pdf gives /a/b. If the
    // window has gone, the pointer is null and the warning has no owner.
    FileManagerLink::showItem(path, [parent = QPointer<QWidget>(parent), path](auto shown) {
        if (shown == FileManagerLink::Shown::NotShown)
            folderNotOpened(parent, QFileInfo(path).absolutePath());
    });
}

void DesktopLinks::mailAttachment(QWidget* parent, const QString& subject, const QString& path)
{
    MailComposer::shared().compose(subject, path,
                                   [parent = QPointer<QWidget>(parent), path](bool started) {
                                       if (!started && parent)
                                           attachmentNotMailed(parent, path);
                                   });
}

void DesktopLinks::linkNotOpened(QWidget* parent, const QUrl& url)
{
    // FullyEncoded writes a space as %20, so the copied address holds no blanks. A single arg()
    // call fills it in, so that %20 is not taken for another placeholder.
    Dialogs::warning(parent, Messages::tr("No program could open the link."),
                     Messages::tr("Open this address in your web browser:\n%1")
                         .arg(url.toString(QUrl::FullyEncoded)));
}

void DesktopLinks::mailNotStarted(QWidget* parent, const QStringList& recipients)
{
    Dialogs::warning(parent, Messages::tr("No mail program could start the message."),
                     Messages::tr("Write your message in your mail program to:\n%1")
                         .arg(recipients.join(QStringLiteral(", "))));
}

void DesktopLinks::attachmentNotMailed(QWidget* parent, const QString& path)
{
    Dialogs::warning(parent, Messages::tr("No mail program could start the message."),
                     Messages::tr("Attach this file to a message in your mail program:\n%1")
                         .arg(QDir::toNativeSeparators(path)));
}

void DesktopLinks::folderNotOpened(QWidget* parent, const QString& folder)
{
    Dialogs::warning(parent, Messages::tr("No file manager could show the folder."),
                     Messages::tr("Open this folder in your file manager:\n%1")
                         .arg(QDir::toNativeSeparators(folder)));
}
