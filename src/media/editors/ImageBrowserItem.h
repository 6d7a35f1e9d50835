#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>

class AAPLImageFile;

// One photo of the document sheet's browser, made when the browser asks for it and not kept.
class ImageBrowserItem {
public:
    explicit ImageBrowserItem(AAPLImageFile* mediaObject);

    AAPLImageFile* mediaObject() const { return m_mediaObject; }
    // The photo's file URL, its identity in the browser.
    QString imageUID() const;
    QString imageTitle() const;
    QUrl URL() const;

private:
    QPointer<AAPLImageFile> m_mediaObject;
};
