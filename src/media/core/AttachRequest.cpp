/*
 * Builds the requests that DocumentAttach carries out, one factory per road. A factory sets only
 * what its road needs; the rest keeps the defaults of the struct, so an owner left alone is an
 * item and a notification left alone stays empty. The sheet and the form leave the sources to the
 * caller, while drops and replacements bring their own.
 */
#include "AttachRequest.h"

#include "platform/NotificationNames.h"
#include "store/records/QNP_InventoryDocument.h"

namespace {

QString documentNotification(AttachRequest::Owner owner)
{
    return owner == AttachRequest::Owner::Item ? QString(NotificationNames::DocRecordSave)
                                               : QString(NotificationNames::LocDocRecordSave);
}

QList<AttachSource> files(const QStringList& paths)
{
    QList<AttachSource> sources;
    for (const QString& path : paths)
        sources.append(AttachSource::file(path));
    return sources;
}

} // namespace

AttachSource AttachSource::file(const QString& path, const QImage& thumbnail)
{
    return {Kind::File, path, {}, thumbnail};
}

AttachSource AttachSource::bitmap(const QImage& picture, const QImage& thumbnail)
{
    return {Kind::Picture, {}, picture, thumbnail};
}

AttachRequest AttachRequest::documentSheet(Owner owner, const QString& ownerID)
{
    AttachRequest request;
    request.owner = owner;
    request.ownerID = ownerID;
    request.mainPhotoWhenFirst = true;
    request.notification = documentNotification(owner);
    return request;
}

// Shares the sheet's rules, so a change to documentSheet() reaches the form too.
AttachRequest AttachRequest::documentForm(const QString& itemID)
{
    return documentSheet(Owner::Item, itemID);
}

AttachRequest AttachRequest::itemDrop(const QString& itemID, const QStringList& paths)
{
    AttachRequest request;
    request.ownerID = itemID;
    request.sources = files(paths);
    request.type = 0;
    request.mainPhotoWhenFirst = true;
    return request;
}

// Leaves mainPhotoWhenFirst off, unlike itemDrop(): the first file dropped on a location does not
// become its main photo.
AttachRequest AttachRequest::locationDrop(const QString& locationID, const QStringList& paths)
{
    AttachRequest request;
    request.owner = Owner::Location;
    request.ownerID = locationID;
    request.sources = files(paths);
    request.type = 0;
    return request;
}

AttachRequest AttachRequest::replacement(Owner owner,
                                         const std::shared_ptr<QNP_InventoryDocument>& document,
                                         const AttachSource& source)
{
    AttachRequest request;
    request.owner = owner;
    // Without a document the owner ID is empty, which DocumentAttach refuses; otherwise the source
    // would be attached as a new document.
    request.ownerID = document ? document->itemID.value_or(QString()) : QString();
    request.sources = {source};
    request.replacing = document;
    request.notification = documentNotification(owner);
    return request;
}
