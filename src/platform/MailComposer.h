#pragma once

#include <QString>

// A new message in the user's mail client with a subject and one file attached, no recipient
// and no body ("mailto:" links carry no attachment). Through the desktop's mail portal, else
// through xdg-email; with neither, nothing happens.
class MailComposer {
public:
    virtual ~MailComposer();

    virtual void compose(const QString& subject, const QString& attachmentPath);

    // The composer the screens use; a test puts a fake in its place (null: the real one again).
    static MailComposer& shared();
    static void setShared(MailComposer* composer);

protected:
    // The portal's answer comes later: false only when the portal cannot be asked at all.
    virtual bool composeThroughPortal(const QString& subject, const QString& attachmentPath);
    virtual bool composeThroughXdgEmail(const QString& subject, const QString& attachmentPath);
};
