#pragma once

#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Takes the links the application hands to the desktop for the given schemes, for the life of
// the object, so that no browser or mail client opens during a test; a link UrlOpener hands
// over comes here too, whatever programs the test machine has for it.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    explicit UrlCatcher(const QStringList& schemes) : m_schemes(schemes)
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
        UrlOpener::setOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
    }
    ~UrlCatcher() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
        UrlOpener::setOpener({});
    }

    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }

private:
    QStringList m_schemes;
};
