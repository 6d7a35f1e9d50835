/*
 * Creates new records with fresh IDs and adds them to the lists of the open inventory. An insert
 * method fills its record first, through the small factories at the top where they fit, and then
 * hands it to appendTo(), which passes it on to m_indexes with the list it belongs to. IDs come
 * from GetUUID(), which formats bytes taken from a random pool kept per thread. Without an open
 * inventory the caller still gets a filled record, but it joins no list. Adding a liability also
 * writes a zero entry into the existing logs.
 */
#include "QNData.h"

#include "RecordIndexes.h"
#include "RecordScan.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QUuid>

#include <array>
#include <cstring>

#include <sys/random.h>

namespace {

// Random bytes from the kernel's generator, drawn for many IDs at once: a call for each ID would
// cost more than the ID. 256 bytes is the most that one call always gives in full.
bool randomBytes(char* out, qsizetype size)
{
    // One pool per thread, so no lock is needed and two threads can't be handed the same stretch
    // of it.
    thread_local struct {
        char bytes[256];
        // Starting as fully used makes the first call on a thread fill the pool before anything is
        // copied.
        qsizetype used = sizeof bytes;
    } pool;
    // A remainder too short for the request is dropped, not joined with new bytes. With 16 bytes
    // per ID, one fill serves 256 / 16 = 16 IDs and the 17th refills. A request must not exceed
    // 256 bytes, since even a full pool couldn't serve it.
    if (qsizetype(sizeof pool.bytes) - pool.used < size) {
        if (::getrandom(pool.bytes, sizeof pool.bytes, 0) != ssize_t(sizeof pool.bytes))
            return false;
        // Reset only after a complete fill: when the call fails, used keeps its value, so the next
        // request tries the kernel again instead of handing out a partly written pool.
        pool.used = 0;
    }
    std::memcpy(out, pool.bytes + pool.used, size_t(size));
    // Moving past the copied bytes is what keeps two IDs from sharing them.
    pool.used += size;
    return true;
}

// The 16 bytes of a random (version 4) UUID from the kernel's generator. QUuid::createUuid()
// draws from the processor's generator where there is one, an instruction that takes
// microseconds on many machines, and an import makes an ID for every line.
std::array<uchar, 16> randomUuid()
{
    std::array<uchar, 16> bytes;
    if (!randomBytes(reinterpret_cast<char*>(bytes.data()), qsizetype(bytes.size()))) {
        // createUuid() already sets the version and variant bits, so these bytes skip the masking
        // below.
        const QByteArray made = QUuid::createUuid().toRfc4122();
        std::memcpy(bytes.data(), made.constData(), bytes.size());
        return bytes;
    }
    // Keeps the low four bits and forces the high ones to 4: 0xFF becomes 0x4F, so the third group
    // of the text starts with 4.
    bytes[6] = uchar((bytes[6] & 0x0F) | 0x40); // the version
    // Forces the top two bits to 10: 0xFF becomes 0xBF and 0x00 becomes 0x80, so the fourth group
    // starts with 8, 9, A or B.
    bytes[8] = uchar((bytes[8] & 0x3F) | 0x80); // the variant of RFC 4122
    return bytes;
}

// As QUuid writes it without braces, in upper case, in one pass.
QString uuidText(const std::array<uchar, 16>& bytes)
{
    static const char16_t digits[] = u"0123456789ABCDEF";
    // 32 digits and 4 hyphens. The text starts uninitialized, so the loop has to write exactly
    // these 36 characters.
    QString text(36, Qt::Uninitialized);
    QChar* at = text.data();
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A hyphen before bytes 4, 6, 8 and 10 gives groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *at++ = u'-';
        *at++ = digits[bytes[i] >> 4];
        *at++ = digits[bytes[i] & 0x0F];
    }
    return text;
}

template <class T> std::shared_ptr<T> withNewID()
{
    auto record = std::make_shared<T>();
    record->ID = QNData::GetUUID();
    return record;
}

// Separate from newNamed() because this record spells its field Name, with a capital.
std::shared_ptr<SB_InventoryItem> newItem(const std::optional<QString>& name,
                                          const std::optional<QString>& desc)
{
    auto item = withNewID<SB_InventoryItem>();
    item->Name = name;
    item->desc = desc;
    return item;
}

// For record types that have both name and desc; those that keep their text in note or notes start
// from withNewID() instead.
template <class T>
std::shared_ptr<T> newNamed(const std::optional<QString>& name, const std::optional<QString>& desc)
{
    auto record = withNewID<T>();
    record->name = name;
    record->desc = desc;
    return record;
}

// Shared by the inventory's and the locations' documents. The path and thumbnail are stored as
// texts; no file is opened or copied here.
std::shared_ptr<QNP_InventoryDocument> newDocument(const std::optional<QString>& name,
                                                   const std::optional<QString>& desc,
                                                   const std::optional<QString>& path,
                                                   const std::optional<QString>& thumbnail,
                                                   const std::optional<QDateTime>& dateAdded)
{
    auto document = newNamed<QNP_InventoryDocument>(name, desc);
    document->path = path;
    document->thumbnail = thumbnail;
    document->dateAdded = dateAdded;
    return document;
}

} // namespace

// Needs no open inventory, as it uses no member of QNData.
QString QNData::GetUUID()
{
    return uuidText(randomUuid());
}

// The list is named by a member pointer, so one template serves every record type. Callers set the
// ID and the other fields beforehand, so m_indexes receives a filled record. m_indexes must exist
// whenever m_appData does.
template <class T>
std::shared_ptr<T> QNData::appendTo(RecordList<T> QNP_Model::*list, std::shared_ptr<T> record)
{
    if (m_appData)
        m_indexes->append(*m_appData, list, record);
    return record;
}

std::shared_ptr<SB_InventoryItem> QNData::insertNewAssetCategory(const Text& name, const Text& desc)
{
    return appendTo(&QNP_Model::assetscat, newItem(name, desc));
}

std::shared_ptr<QNPAssetLocation> QNData::insertNewLocation(const Text& name, const Text& desc,
                                                            const Text& address)
{
    auto location = newNamed<QNPAssetLocation>(name, desc);
    location->address = address;
    return appendTo(&QNP_Model::locationsArray, std::move(location));
}

std::shared_ptr<QNP_Rooms> QNData::insertNewRoom(const Text& name, const Text& desc)
{
    return appendTo(&QNP_Model::rooms, newNamed<QNP_Rooms>(name, desc));
}

std::shared_ptr<QNP_Collections> QNData::insertNewCollection(const Text& name, const Text& desc)
{
    return appendTo(&QNP_Model::collections, newNamed<QNP_Collections>(name, desc));
}

std::shared_ptr<QNP_Contact> QNData::insertNewContact(const Text& name, const Text& notes)
{
    auto contact = withNewID<QNP_Contact>();
    contact->name = name;
    contact->notes = notes;
    return appendTo(&QNP_Model::contacts, std::move(contact));
}

std::shared_ptr<QNP_Tags> QNData::insertNewTag(const Text& name, const Text& desc,
                                               const Text& colorName)
{
    auto tag = newNamed<QNP_Tags>(name, desc);
    tag->hexColorString = colorName;
    return appendTo(&QNP_Model::tags, std::move(tag));
}

std::shared_ptr<QNP_Event> QNData::insertNewEvent(const Text& name, const Text& desc,
                                                  const std::optional<QDateTime>& date,
                                                  const Text& inventoryID)
{
    auto event = newNamed<QNP_Event>(name, desc);
    event->itemID = inventoryID;
    event->date = date;
    return appendTo(&QNP_Model::events, std::move(event));
}

std::shared_ptr<QNP_Journal> QNData::insertNewJournal(const Text& name, const Text& desc,
                                                      const std::optional<QDateTime>& date,
                                                      const Text& inventoryID,
                                                      const std::optional<double>& amount)
{
    auto entry = newNamed<QNP_Journal>(name, desc);
    entry->itemID = inventoryID;
    entry->date = date;
    entry->amount = amount;
    return appendTo(&QNP_Model::journal, std::move(entry));
}

// The description goes into the loan's note; the date and the item's ID are the other values
// stored.
std::shared_ptr<QNP_Loan> QNData::insertNewLoan(const Text& /*name*/, const Text& desc,
                                                const std::optional<QDateTime>& date,
                                                const Text& inventoryID,
                                                const std::optional<double>& /*amount*/)
{
    auto loan = withNewID<QNP_Loan>();
    loan->note = desc;
    loan->itemID = inventoryID;
    loan->loanDate = date;
    return appendTo(&QNP_Model::loans, std::move(loan));
}

// Only the new ID and the owner's ID are set; the caller fills in the rest through the returned
// pointer.
std::shared_ptr<QNP_Insurance> QNData::insertNewInsurance(const Text& ownerID)
{
    auto policy = withNewID<QNP_Insurance>();
    policy->itemID = ownerID;
    return appendTo(&QNP_Model::insurance, std::move(policy));
}

std::shared_ptr<QNP_Claim> QNData::insertNewClaim(const Text& ownerID)
{
    auto claim = withNewID<QNP_Claim>();
    claim->itemID = ownerID;
    return appendTo(&QNP_Model::claims, std::move(claim));
}

std::shared_ptr<QNP_PackingList> QNData::insertNewPackingList(const Text& name, const Text& desc)
{
    auto packingList = withNewID<QNP_PackingList>();
    packingList->name = name;
    packingList->note = desc;
    // A list of its own for each packing list, so that adding an item to one doesn't change
    // another.
    packingList->itemList = makeIdList();
    return appendTo(&QNP_Model::packing, std::move(packingList));
}

std::shared_ptr<QNP_InventoryDocument>
QNData::insertNewInventoryDocument(const Text& name, const Text& desc, const Text& path,
                                   const Text& thumbnail, const std::optional<QDateTime>& dateAdded)
{
    return appendTo(&QNP_Model::documents, newDocument(name, desc, path, thumbnail, dateAdded));
}

// Builds the same kind of record as insertNewInventoryDocument(); only the list it joins, locdocs,
// tells the two apart.
std::shared_ptr<QNP_InventoryDocument>
QNData::insertNewLocationDocument(const Text& name, const Text& desc, const Text& path,
                                  const Text& thumbnail, const std::optional<QDateTime>& dateAdded)
{
    return appendTo(&QNP_Model::locdocs, newDocument(name, desc, path, thumbnail, dateAdded));
}

// The log starts without year, month or entries, and gets no ID here, unlike the other records.
std::shared_ptr<QNP_QNLog> QNData::insertNewQNLog()
{
    return appendTo(&QNP_Model::qnLogArray, std::make_shared<QNP_QNLog>());
}

// Existing logs get an entry of value 0 for the new liability: with three logs, three entries are
// added, each carrying that log's own year and month.
std::shared_ptr<SB_InventoryItem> QNData::insertNewLiabilityCategory(const Text& name,
                                                                     const Text& desc)
{
    auto item = appendTo(&QNP_Model::liabilitycat, newItem(name, desc));
    if (!m_appData || !m_appData->qnLogArray)
        return item;
    for (const auto& log : std::as_const(*m_appData->qnLogArray)) {
        if (!log)
            continue;
        auto entry = std::make_shared<QNP_CategoryLog>();
        entry->value = 0;
        // Ties the entry to the liability; exportCategoryValues() finds values by this ID.
        entry->categoryID = item->ID;
        entry->year = RecordScan::wholeNumber(log->year);
        entry->month = RecordScan::wholeNumber(log->month);
        // A log may have no list of liabilities yet, so one is made before the append.
        if (!log->liabilityLogs)
            log->liabilityLogs = makeRecordList<QNP_CategoryLog>();
        log->liabilityLogs->append(std::move(entry));
    }
    return item;
}
