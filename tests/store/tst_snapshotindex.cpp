#include "support/TempInventory.h"

#include "store/data/ItemValues.h"
#include "store/data/QNChartLog.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/data/SnapshotIndex.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

namespace {

using Entry = std::shared_ptr<QNP_CategoryLog>;
using Item = std::shared_ptr<SB_InventoryItem>;
using Member = RecordList<QNP_CategoryLog> QNP_QNLog::*;

QNData* store()
{
    return QNData::shared();
}

// ---- Plain scans of the snapshots, as the store answered before it kept an index ----------

Entry firstEntry(const RecordList<QNP_CategoryLog>& list, const QString& id)
{
    if (list)
        for (const auto& entry : std::as_const(*list))
            if (entry && entry->categoryID && *entry->categoryID == id)
                return entry;
    return nullptr;
}

QList<Entry> plainEntries(const QNP_Model& model, Member member, const QString& id)
{
    QList<Entry> found;
    for (const auto& log : std::as_const(*model.qnLogArray))
        if (log)
            if (auto entry = firstEntry((*log).*member, id))
                found << entry;
    return found;
}

template <class Match> QSet<QString> idsOf(const RecordList<SB_InventoryItem>& items, Match matches)
{
    QSet<QString> ids;
    for (const auto& item : std::as_const(*items))
        if (item && item->ID && matches(*item))
            ids.insert(*item->ID);
    return ids;
}

double plainSum(const RecordList<QNP_CategoryLog>& list, const QSet<QString>& ids)
{
    double sum = 0;
    if (list)
        for (const auto& entry : std::as_const(*list))
            if (entry && entry->categoryID && ids.contains(*entry->categoryID))
                sum += entry->value.value_or(0);
    return sum;
}

// Every field at full precision, so that a sum added up in another order shows.
QStringList textsOf(const QList<QNChartLog>& points)
{
    QStringList texts;
    for (const QNChartLog& p : points)
        texts << QStringLiteral("%1-%2 %3/%4/%5")
                     .arg(p.year)
                     .arg(p.month)
                     .arg(p.assets, 0, 'g', 17)
                     .arg(p.liabilities, 0, 'g', 17)
                     .arg(p.qn, 0, 'g', 17);
    return texts;
}

template <class Match>
QStringList plainGroup(const QNP_Model& model, Match matches, bool liabilities)
{
    const QSet<QString> assetIDs = idsOf(model.assetscat, matches);
    const QSet<QString> liabilityIDs =
        liabilities ? idsOf(model.liabilitycat, matches) : QSet<QString>();
    QList<QNChartLog> points;
    for (auto it = model.qnLogArray->crbegin(); it != model.qnLogArray->crend(); ++it) {
        const auto& log = *it;
        if (!log)
            continue;
        QNChartLog point;
        point.year = RecordScan::wholeNumber(log->year);
        point.month = RecordScan::wholeNumber(log->month);
        point.assets = plainSum(log->assetLogs, assetIDs);
        point.liabilities = plainSum(log->liabilityLogs, liabilityIDs);
        point.qn = point.assets - point.liabilities;
        points << point;
    }
    return textsOf(points);
}

// ---- An inventory whose snapshots and items change at random ------------------------------

// Items, liabilities and snapshots whose entries name items by their own ID texts, by copies of
// them (as an older data file gives), by IDs of no item, or by none; changed the ways the
// application changes them. Values are halves and thousandths, so that the order of a sum
// counts.
class History {
public:
    explicit History(quint32 seed) : m_random(seed)
    {
        m_model->allocateEmptyArrays();
        store()->setAppData(m_model);
        for (int i = 0; i < 24; ++i)
            m_model->assetscat->append(newItem(QStringLiteral("I%1").arg(i)));
        for (int i = 0; i < 4; ++i)
            m_model->liabilitycat->append(newItem(QStringLiteral("L%1").arg(i)));
        for (int i = 0; i < 6; ++i)
            takeSnapshot();
        sort();
    }

    const std::shared_ptr<QNP_Model>& model() const { return m_model; }

    // One change, with the inventory open in the store; with values also one to an entry's
    // value in place, which only the lookups of the newest snapshot read from the entry itself.
    void change(bool values)
    {
        store()->setAppData(m_model);
        auto& logs = *m_model->qnLogArray;
        switch (m_random.bounded(values ? 12 : 11)) {
        case 0:
            takeSnapshot();
            break;
        case 1:
            if (!logs.isEmpty())
                logs.removeAt(pick(logs.size()));
            break;
        case 2: // an edited snapshot gets new entries
            if (auto log = someLog())
                log->assetLogs = newEntries(*m_model->assetscat);
            break;
        case 3: // as a new liability item adds an entry to every snapshot
            if (auto log = someLog(); log && log->liabilityLogs)
                log->liabilityLogs->append(newEntry(*m_model->liabilitycat));
            break;
        case 4: // as a deleted item takes its entries along
            if (auto log = someLog(); log && log->assetLogs && !log->assetLogs->isEmpty())
                log->assetLogs->removeAt(pick(log->assetLogs->size()));
            break;
        case 5:
            regroup(*someItem());
            break;
        case 6:
            m_model->assetscat->insert(pick(m_model->assetscat->size() + 1),
                                       newItem(QStringLiteral("N%1").arg(m_added++)));
            break;
        case 7:
            m_model->assetscat->removeAt(pick(m_model->assetscat->size()));
            break;
        case 8:
            sort();
            break;
        case 9: // as a damaged file may hold them
            if (auto log = someLog())
                log->liabilityLogs.reset();
            else
                logs.insert(pick(logs.size() + 1), nullptr);
            break;
        case 10:
            store()->selectedTagIDs = {tagID(), tagID()};
            break;
        default:
            if (auto log = m_model->currentLog();
                log && log->assetLogs && !log->assetLogs->isEmpty())
                if (const auto& entry = log->assetLogs->at(pick(log->assetLogs->size())))
                    entry->value = value();
        }
        if (m_model->assetscat->isEmpty())
            m_model->assetscat->append(newItem(QStringLiteral("N%1").arg(m_added++)));
    }

private:
    qsizetype pick(qsizetype count) { return qsizetype(m_random.bounded(int(count))); }
    double value() { return m_random.bounded(2000) / 2.0 + m_random.bounded(1000) / 1000.0; }
    QString tagID() { return QStringLiteral("T%1").arg(m_random.bounded(4)); }
    const Item& someItem() { return m_model->assetscat->at(pick(m_model->assetscat->size())); }

    std::shared_ptr<QNP_QNLog> someLog()
    {
        const auto& logs = *m_model->qnLogArray;
        return logs.isEmpty() ? nullptr : logs.at(pick(logs.size()));
    }

    Item newItem(const QString& id)
    {
        auto item = std::make_shared<SB_InventoryItem>();
        item->ID = id;
        if (m_random.bounded(4) != 0)
            item->purchasePrice = value();
        regroup(*item);
        return item;
    }

    void regroup(SB_InventoryItem& item)
    {
        item.collectionID = QStringLiteral("C%1").arg(m_random.bounded(3));
        item.locationID = QStringLiteral("P%1").arg(m_random.bounded(3));
        item.tags = makeIdList({tagID()});
    }

    Entry newEntry(const QList<Item>& items)
    {
        auto entry = std::make_shared<QNP_CategoryLog>();
        entry->value = value();
        const std::optional<QString>& id = items.at(pick(items.size()))->ID;
        switch (m_random.bounded(8)) {
        case 0:
            entry->categoryID = QStringLiteral("GONE%1").arg(m_random.bounded(3));
            break;
        case 1:
            entry->categoryID.reset();
            break;
        case 2:
            entry->categoryID = QString(id->constData(), id->size());
            break;
        default:
            entry->categoryID = id;
        }
        return entry;
    }

    // Mostly every item once, in the items' order, as snapshots list them.
    RecordList<QNP_CategoryLog> newEntries(const QList<Item>& items)
    {
        auto entries = makeRecordList<QNP_CategoryLog>();
        for (const auto& item : items) {
            if (m_random.bounded(6) == 0)
                entries->append(newEntry(items));
            if (m_random.bounded(8) == 0)
                continue;
            auto entry = newEntry({item});
            entries->append(entry);
            if (m_random.bounded(20) == 0)
                entries->append(nullptr);
        }
        return entries;
    }

    void takeSnapshot()
    {
        auto log = std::make_shared<QNP_QNLog>();
        log->year = 2000 + m_random.bounded(30);
        log->month = 1 + m_random.bounded(12);
        log->assetLogs = newEntries(*m_model->assetscat);
        log->liabilityLogs = newEntries(*m_model->liabilitycat);
        m_model->qnLogArray->append(log);
    }

    // As a save does; the store's sort takes no missing snapshot.
    void sort()
    {
        if (!m_model->qnLogArray->contains(nullptr))
            store()->sortQNArray(m_model->qnLogArray);
    }

    QRandomGenerator m_random;
    std::shared_ptr<QNP_Model> m_model = std::make_shared<QNP_Model>();
    int m_added = 0;
};

// IDs to look up: the items', copies of them, and some of no item.
QStringList idsToLookUp(const QNP_Model& model)
{
    QStringList ids = {QStringLiteral("GONE1"), QStringLiteral("NOBODY")};
    for (const auto& items : {model.assetscat, model.liabilitycat})
        for (const auto& item : std::as_const(*items))
            ids << *item->ID << QString(item->ID->constData(), item->ID->size());
    return ids;
}

} // namespace

class TestSnapshotIndex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two inventories take turns in the store, as when another one is opened and the first
    // again, so that the index also lets go of one and indexes the other anew.
    void seriesAreThoseOfPlainScans()
    {
        TempInventory home;
        History first(11), second(12);
        History* open = &first;
        for (int step = 0; step < 400; ++step) {
            if (step % 50 == 49)
                open = open == &first ? &second : &first;
            open->change(false);
            const QNP_Model& model = *open->model();
            const QByteArray where = QByteArray("step ") + QByteArray::number(step);

            for (const QString& id : idsToLookUp(model)) {
                QVERIFY2(store()->recordsForAssetCategoryLogs(id) ==
                             plainEntries(model, &QNP_QNLog::assetLogs, id),
                         where.constData());
                QVERIFY2(store()->recordsForLiabilityCategoryLogs(id) ==
                             plainEntries(model, &QNP_QNLog::liabilityLogs, id),
                         where.constData());
            }
            for (const QString& place : {"C0", "C1", "P0", "P2", "NOWHERE"}) {
                const auto inCollection = [&](const SB_InventoryItem& item) {
                    return item.collectionID == place;
                };
                const auto atLocation = [&](const SB_InventoryItem& item) {
                    return item.locationID == place;
                };
                QCOMPARE(textsOf(store()->arrayOfCollectionItemLogs(place)),
                         plainGroup(model, inCollection, false));
                QCOMPARE(textsOf(store()->arrayOfLocationItemLogs(place)),
                         plainGroup(model, atLocation, false));
            }
            const auto tagged = [](const SB_InventoryItem& item) {
                for (const QString& tag : std::as_const(store()->selectedTagIDs))
                    if (item.tags && item.tags->contains(tag))
                        return true;
                return false;
            };
            QCOMPARE(textsOf(store()->arrayOfTaggedCategoryLogs()),
                     plainGroup(model, tagged, true));
        }
    }

    // The snapshots of an inventory that another one replaced are let go of at once: they are
    // not held until the next lookup.
    void anotherInventoryLetsGoOfTheSnapshots()
    {
        TempInventory home;
        History first(31);
        const auto log = first.model()->currentLog();
        QVERIFY(log);
        store()->recordsForAssetCategoryLogs(QStringLiteral("I0"));
        QVERIFY(SnapshotIndex::shared().held(*log, &QNP_QNLog::assetLogs));

        auto other = std::make_shared<QNP_Model>();
        other->allocateEmptyArrays();
        store()->setAppData(other);
        QVERIFY(!SnapshotIndex::shared().held(*log, &QNP_QNLog::assetLogs));
    }

    // A kept ItemValues, brought up to date at each step, and a new one, against a scan of the
    // newest snapshot; values changed in place count at once.
    void itemValuesAreThoseOfThePlainScan()
    {
        TempInventory home;
        History history(21);
        ItemValues kept(*history.model());
        for (int step = 0; step < 400; ++step) {
            history.change(true);
            history.model()->unitPrice = step % 3 == 0;
            const QNP_Model& model = *history.model();
            kept.update(model);
            const ItemValues fresh(model);
            const auto newest = model.currentLog();
            for (const auto& item : std::as_const(*model.assetscat)) {
                const Entry plain = newest ? firstEntry(newest->assetLogs, *item->ID) : nullptr;
                const QByteArray where =
                    QByteArray("step ") + QByteArray::number(step) + " " + item->ID->toUtf8();
                for (const ItemValues* values : {&std::as_const(kept), &fresh}) {
                    QVERIFY2(values->rawEntry(*item) == plain.get(), where.constData());
                    QVERIFY2(values->currentValue(*item) ==
                                 (plain ? plain->value : item->purchasePrice).value_or(0),
                             where.constData());
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSnapshotIndex)
#include "tst_snapshotindex.moc"
