#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QNP_InventoryDocument;

// One thing to attach: a local file or a picture (a camera snapshot, a pasted image). None is
// nothing chosen yet, which the attach refuses: no document is recorded without its file.
struct AttachSource {
    enum class Kind { None, File, Picture };
    Kind kind = Kind::None;
    QString path;
    QImage picture;
    // The thumbnail the road shows for it; null when it is to be made from the source.
    QImage thumbnail;

    static AttachSource file(const QString& path, const QImage& thumbnail = {});
    static AttachSource bitmap(const QImage& picture, const QImage& thumbnail = {});
};

// What one attach call does: the road's rules, made by the factory of the road, and what the
// user chose, filled in by the caller.
struct AttachRequest {
    enum class Owner { Item, Location };

    Owner owner = Owner::Item;
    QString ownerID;
    QList<AttachSource> sources;
    // The records' name; none takes the owner's name.
    std::optional<QString> name;
    QString desc;
    std::optional<double> type;
    // None takes the current time.
    std::optional<QDateTime> dateAdded;
    // The first document of an owner that had none becomes its main photo.
    bool mainPhotoWhenFirst = false;
    // The attached document becomes the main photo (the sheet's main-document box), or the
    // item's invoice (its purchase-invoice box).
    bool mainPhoto = false;
    bool invoice = false;
    // Set: the one source replaces this document's file, which keeps its ID and its pointers.
    std::shared_ptr<QNP_InventoryDocument> replacing;
    // Posted by the caller after the save; empty when its screen refreshes by itself.
    QString notification;

    // The add and edit document sheet, for an item or a location.
    static AttachRequest documentSheet(Owner owner, const QString& ownerID);
    // The album's document form.
    static AttachRequest documentForm(const QString& itemID);
    // Files dropped on the documents table of the item screen or of the location screen.
    static AttachRequest itemDrop(const QString& itemID, const QStringList& paths);
    static AttachRequest locationDrop(const QString& locationID, const QStringList& paths);
    // A new file for an existing document of the sheet or the form.
    static AttachRequest replacement(Owner owner,
                                     const std::shared_ptr<QNP_InventoryDocument>& document,
                                     const AttachSource& source);
};
