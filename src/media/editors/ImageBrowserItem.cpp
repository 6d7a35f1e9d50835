/*
 * Answers for one photo by asking the photo itself on each call, and gives empty values when it is
 * null or has been deleted.
 */
#include "ImageBrowserItem.h"

#include "media/core/AAPLImageFile.h"

ImageBrowserItem::ImageBrowserItem(AAPLImageFile* mediaObject) : m_mediaObject(mediaObject) {}

QString ImageBrowserItem::imageUID() const
{
    return m_mediaObject ? m_mediaObject->url().toString() : QString();
}

QString ImageBrowserItem::imageTitle() const
{
    return m_mediaObject ? m_mediaObject->displayTitle() : QString();
}

QUrl ImageBrowserItem::URL() const
{
    return m_mediaObject ? m_mediaObject->url() : QUrl();
}
