#include "ReadingNote.h"

#include "store/mapping/KeptReader.h"
#include "store/mapping/KeptValues.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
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
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/QNP_Trip.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

namespace {

struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

// So many are named; a message that names more is read by nobody.
constexpr qsizetype kNamed = 3;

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

// The records that keep values, and the lists that may hold IDs given twice, are known from the
// read: a load does not look at every record for them.
ReadingNote ReadingNote::of(const QNP_Model& model, const KeptReader& read)
{
    ReadingNote note;
    for (const Record* record : read.keptRecords())
        note.count(*record);
    note.countSharedIDs(model.assetscat, read);
    note.countSharedIDs(model.liabilitycat, read);
    note.countSharedIDs(model.tags, read);
    note.countSharedIDs(model.rooms, read);
    note.countSharedIDs(model.locationsArray, read);
    note.countSharedIDs(model.documentsArray, read);
    note.countSharedIDs(model.journal, read);
    note.countSharedIDs(model.events, read);
    note.countSharedIDs(model.documents, read);
    note.countSharedIDs(model.locdocs, read);
    note.countSharedIDs(model.collections, read);
    note.countSharedIDs(model.contacts, read);
    note.countSharedIDs(model.insurance, read);
    note.countSharedIDs(model.claims, read);
    note.countSharedIDs(model.loans, read);
    note.countSharedIDs(model.trips, read);
    note.countSharedIDs(model.packing, read);
    return note;
}

void ReadingNote::count(const Record& record)
{
    const KeptValues* kept = record.keptValues().get();
    if (!kept)
        return;
    m_members += int(kept->members.size());
    if (kept->values.isEmpty())
        return;
    m_values += int(kept->values.size());
    ++m_records;
    if (const auto* item = dynamic_cast<const SB_InventoryItem*>(&record)) {
        ++m_items;
        nameUpTo(m_named, ShownName::of(item->Name));
    }
}

template <class T>
void ReadingNote::countSharedIDs(const RecordList<T>& list, const KeptReader& read)
{
    if (!list || !read.mayShareIDs(list.get()))
        return;
    QHash<QString, int> holders;
    for (const auto& record : std::as_const(*list))
        if (record && record->ID)
            ++holders[*record->ID];
    for (const auto& record : std::as_const(*list)) {
        if (!record || !record->ID || holders.value(*record->ID) < 2)
            continue;
        ++m_twins;
        if constexpr (std::is_same_v<T, SB_InventoryItem>) {
            ++m_itemTwins;
            nameUpTo(m_twinNames, ShownName::of(record->Name));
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
