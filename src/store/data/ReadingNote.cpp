#include "ReadingNote.h"

#include "store/mapping/KeptValues.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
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
#include "store/records/QNP_Trip.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

namespace {

struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

// So many are named; a message that names more is read by nobody.
constexpr qsizetype kNamed = 3;

QString shownName(const std::optional<QString>& name)
{
    return name && !name->isEmpty() ? *name : Messages::tr("(unnamed)");
}

QString namesText(const QStringList& names)
{
    QStringList quoted;
    const QLocale locale;
    for (const QString& name : names)
        quoted.append(locale.quoteString(name));
    return locale.createSeparatedList(quoted);
}

void nameUpTo(QStringList& names, const QString& name)
{
    if (names.size() < kNamed)
        names.append(name);
}

} // namespace

ReadingNote ReadingNote::of(const QNP_Model& model)
{
    ReadingNote note;
    note.count(static_cast<const Record&>(model));
    note.countList(model.assetscat);
    note.countList(model.liabilitycat);
    note.countList(model.qnLogArray);
    if (model.qnLogArray)
        for (const auto& log : std::as_const(*model.qnLogArray))
            if (log) {
                note.countList(log->assetLogs);
                note.countList(log->liabilityLogs);
            }
    note.countList(model.tags);
    note.countList(model.rooms);
    note.countList(model.locationsArray);
    note.countList(model.documentsArray);
    note.countList(model.journal);
    note.countList(model.events);
    note.countList(model.documents);
    note.countList(model.locdocs);
    note.countList(model.collections);
    note.countList(model.contacts);
    note.countList(model.insurance);
    note.countList(model.claims);
    note.countList(model.loans);
    note.countList(model.trips);
    note.countList(model.packing);
    return note;
}

void ReadingNote::count(const Record& record)
{
    countKept(record, nullptr);
}

void ReadingNote::count(const SB_InventoryItem& item)
{
    if (!item.keptValues())
        return;
    const QString name = shownName(item.Name);
    countKept(item, &name);
}

void ReadingNote::countKept(const Record& record, const QString* itemName)
{
    const KeptValues* kept = record.keptValues().get();
    if (!kept)
        return;
    m_members += int(kept->members.size());
    if (kept->values.isEmpty())
        return;
    m_values += int(kept->values.size());
    ++m_records;
    if (itemName) {
        ++m_items;
        nameUpTo(m_named, *itemName);
    }
}

template <class T> void ReadingNote::countList(const RecordList<T>& list)
{
    if (!list)
        return;
    for (const auto& record : std::as_const(*list))
        if (record)
            count(*record);
    if constexpr (requires(const T& r) { r.ID; })
        countSharedIDs(list);
}

// Only a list whose IDs are not all different is looked at again.
template <class T> void ReadingNote::countSharedIDs(const RecordList<T>& list)
{
    QHash<QString, int> holders;
    holders.reserve(list->size());
    bool shared = false;
    for (const auto& record : std::as_const(*list))
        if (record && record->ID)
            shared |= ++holders[*record->ID] > 1;
    if (!shared)
        return;
    for (const auto& record : std::as_const(*list)) {
        if (!record || !record->ID || holders.value(*record->ID) < 2)
            continue;
        ++m_twins;
        if constexpr (std::is_same_v<T, SB_InventoryItem>) {
            ++m_itemTwins;
            nameUpTo(m_twinNames, shownName(record->Name));
        }
    }
}

QString ReadingNote::text() const
{
    QStringList sentences;
    if (m_values > 0) {
        // Said after "of": German needs the dative.
        const QString holders = m_items == m_records
                                    ? Messages::tr("%Ln item(s)", "values of", m_items)
                                    : Messages::tr("%Ln record(s)", "values of", m_records);
        sentences.append(Messages::tr("%Ln value(s) of %1 could not be read; they are kept as "
                                      "they are.",
                                      nullptr, m_values)
                             .arg(holders));
        if (!m_named.isEmpty())
            sentences.append(Messages::tr("Among them: %1.").arg(namesText(m_named)));
    }
    if (m_members > 0)
        sentences.append(Messages::tr("The data file holds %Ln entry(ies) that this version does "
                                      "not know; they are kept as they are.",
                                      nullptr, m_members));
    if (m_twins > 0) {
        if (m_itemTwins == m_twins) {
            sentences.append(
                Messages::tr("%Ln item(s) share an ID with another item: %1.", nullptr, m_twins)
                    .arg(namesText(m_twinNames)));
        } else {
            sentences.append(Messages::tr("%Ln record(s) share an ID with another record of "
                                          "their kind.",
                                          nullptr, m_twins));
            if (m_itemTwins > 0)
                sentences.append(
                    Messages::tr("Among them the items %1.").arg(namesText(m_twinNames)));
        }
        sentences.append(Messages::tr("Each is kept; changing or deleting one leaves the others "
                                      "as they are."));
    }
    return sentences.join(QLatin1Char(' '));
}
