#pragma once

#include <QStringList>
#include <QUrl>

// A new message in the user's mail client, through a "mailto:" link.
class MailLink {
public:
    // Recipients joined by a comma; subject and body each percent-encoded on their own, so that
    // an "&", "=" or "#" in them stays text instead of ending the field. An empty subject or
    // body is left out.
    static QUrl mailtoUrl(const QStringList& recipients, const QString& subject,
                          const QString& body = {});
    // Hands the link to the desktop; false when no program took it.
    static bool open(const QStringList& recipients, const QString& subject,
                     const QString& body = {});
};
