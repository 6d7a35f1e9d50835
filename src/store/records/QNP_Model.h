#pragma once

#include "store/mapping/ReadContext.h"
#include "store/mapping/RecordOf.h"

#include <QString>

class QNPAssetLocation;
class QNP_CategoryDocument;
class QNP_Claim;
class QNP_Collections;
class QNP_Contact;
class QNP_Event;
class QNP_Insurance;
class QNP_InventoryDocument;
class QNP_Journal;
class QNP_Loan;
class QNP_PackingList;
class QNP_QNLog;
class QNP_Rooms;
class QNP_Tags;
class QNP_Trip;
class SB_InventoryItem;

// The root record of an inventory: the whole data file "Stowbook.json". Note the crossed
// document keys: "documents" holds documentsArray (shared documents) and "documentsarray" holds
// documents (item documents); stored files depend on it.
class QNP_Model : public RecordOf<QNP_Model> {
public:
    static constexpr const char* ClassName = "QNP_Model";
    static const KeyTable<QNP_Model>& keyTable();

    std::optional<QString> version;
    RecordList<SB_InventoryItem> assetscat;
    RecordList<SB_InventoryItem> liabilitycat;
    RecordList<QNP_QNLog> qnLogArray;
    RecordList<QNP_Tags> tags;
    RecordList<QNP_Rooms> rooms;
    RecordList<QNPAssetLocation> locationsArray;
    RecordList<QNP_CategoryDocument> documentsArray;
    RecordList<QNP_Journal> journal;
    RecordList<QNP_Event> events;
    RecordList<QNP_InventoryDocument> documents;
    RecordList<QNP_InventoryDocument> locdocs;
    RecordList<QNP_Collections> collections;
    RecordList<QNP_Contact> contacts;
    std::optional<QString> customA;
    std::optional<QString> customB;
    std::optional<QString> customC;
    std::optional<QString> customD;
    std::optional<QString> customE;
    std::optional<QString> customF;
    std::optional<QString> customG;
    RecordList<QNP_Insurance> insurance;
    RecordList<QNP_Claim> claims;
    RecordList<QNP_Loan> loans;
    RecordList<QNP_Trip> trips;
    RecordList<QNP_PackingList> packing;
    std::optional<QString> weightUnit;
    bool unitPrice = false;

    // Gives each absent record list a new empty one; lists already present stay.
    void allocateEmptyArrays();
    // The first (newest) snapshot, or none.
    std::shared_ptr<QNP_QNLog> currentLog() const;

    // The data file's bytes, written compactly; empty with the reason when a value cannot be
    // written (a number that is not finite).
    QByteArray toData(QString* error) const;
    // A root record from the data file's bytes, or none with the reason, and with the key and
    // value that stopped it when the root record refused one. Values that nested records cannot
    // use are logged and read as absent; the record itself is kept, and keeps those values and
    // the members of keys no class knows as the bytes have them (see KeptValues).
    // Given keeping, the records that keep such values are noted there, for the caller to
    // resolve from the bytes read again, and the bytes are let go of once parsed: a large
    // file, its JSON and its records are then not all alive at once. The parsed JSON goes while
    // the records are made.
    static std::shared_ptr<QNP_Model> fromData(QByteArray data, QString* error,
                                               QStringList* log = nullptr,
                                               ReadContext::Refusal* refusal = nullptr,
                                               KeptReader* keeping = nullptr);
};
