/*
 * Registers a shared pointer to each record class below with Qt's meta-type system, so that such a
 * pointer can be put into a QVariant and taken out again as the same type. The variant holds a
 * share of the record, which therefore lives at least as long as the variant.
 */
#pragma once

// Records travel in notifications and item views as QVariant::fromValue(std::shared_ptr<T>).

#include <QMetaType>

#include <memory>

// Declaring the classes is enough, as std::shared_ptr<T> is a complete type even while T is not;
// users of the records include their headers themselves.
class BACKSYNC_InventoryItem;
class BACKSYNC_InventoryPhoto;
class QNPAssetLocation;
class QNP_CategoryDocument;
class QNP_CategoryEx;
class QNP_CategoryLog;
class QNP_Claim;
class QNP_Collections;
class QNP_Contact;
class QNP_Event;
class QNP_Insurance;
class QNP_InventoryDocument;
class QNP_InventoryDocumentEx;
class QNP_Journal;
class QNP_Loan;
class QNP_Model;
class QNP_PackingList;
class QNP_QNLog;
class QNP_Rooms;
class QNP_Tags;
class QNP_Trip;
class SBFileInfo;
class SBFilesModel;
class SB_InventoryItem;
class SB_InventoryItemEx;

// The macro specialises a Qt template, so it has to stand outside any namespace and appear once
// for each type. Reading a variant as a type it neither holds nor converts to yields a null
// pointer.
Q_DECLARE_METATYPE(std::shared_ptr<BACKSYNC_InventoryItem>)
Q_DECLARE_METATYPE(std::shared_ptr<BACKSYNC_InventoryPhoto>)
Q_DECLARE_METATYPE(std::shared_ptr<QNPAssetLocation>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_CategoryDocument>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_CategoryEx>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_CategoryLog>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_Claim>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_Collections>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_Contact>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_Event>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_Insurance>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_InventoryDocument>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_InventoryDocumentEx>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_Journal>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_Loan>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_Model>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_PackingList>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_QNLog>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_Rooms>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_Tags>)
Q_DECLARE_METATYPE(std::shared_ptr<QNP_Trip>)
Q_DECLARE_METATYPE(std::shared_ptr<SBFileInfo>)
Q_DECLARE_METATYPE(std::shared_ptr<SBFilesModel>)
Q_DECLARE_METATYPE(std::shared_ptr<SB_InventoryItem>)
Q_DECLARE_METATYPE(std::shared_ptr<SB_InventoryItemEx>)
