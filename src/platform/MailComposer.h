#pragma once

#include <QString>

#include <functional>

// A new message in the user's mail client with a subject and one file attached, no recipient
// and no body ("mailto:" links carry no attachment). Through the desktop's mail portal, else
// through xdg-email when the desktop has a mail program; the caller learns whether a message
// was started, so that it can say what to do by hand when none was.
class MailComposer {
public:
    // Called once, on the main thread, when it is known whether a mail program took the
    // message; with the portal that may be long after compose() returned.
    using Done = std::function<void(bool started)>;

    virtual ~MailComposer();

    virtual void compose(const QString& subject, const QString& attachmentPath, Done done = {});

    // The composer the screens use; a test puts a fake in its place (null: the real one again).
    static MailComposer& shared();
    static void setShared(MailComposer* composer);

protected:
    // The portal's answer comes later: false only when the portal cannot be asked at all. A
    // portal that cannot start a message hands over to xdg-email.
    virtual bool composeThroughPortal(const QString& subject, const QString& attachmentPath,
                                      const Done& done);
    // False, with nothing run, when xdg-email is missing or no program handles mail.
    virtual bool composeThroughXdgEmail(const QString& subject, const QString& attachmentPath);
};
