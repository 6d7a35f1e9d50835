/*
 * Fills a model in order of dependence: tags, rooms and a home, then items that name them by ID
 * together with the records each item owns, and last the monthly logs computed from the items'
 * prices. IDs and prices come from one seeded generator, so the order of the draws shapes the
 * result: a draw added or moved changes the random values after it. The rest follows from the loop
 * index, which lets a test work out the expected counts and links.
 */
#include "GeneratedInventory.h"

#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QRandomGenerator>
#include <QUuid>

namespace {

QString newID(QRandomGenerator& random)
{
    // Deterministic UUID-shaped IDs, so that generated files compare across runs.
    quint32 parts[4];
    // Four 32-bit draws make the 16 bytes that fromRfc4122 needs. They are used as they are, so
    // the version and variant bits of a real UUID are not set.
    random.fillRange(parts);
    return QUuid::fromRfc4122(QByteArray(reinterpret_cast<const char*>(parts), sizeof parts))
        .toString(QUuid::WithoutBraces)
        .toUpper();
}

const QStringList kNames = {"Lamp",  "Chair",    "Table", "Camera", "Guitar", "Bicycle",
                            "Drill", "Painting", "Sofa",  "Laptop", "Watch",  "Vase"};

} // namespace

std::shared_ptr<QNP_Model> GeneratedInventory::make(int itemCount, unsigned seed)
{
    QRandomGenerator random(seed);
    auto model = std::make_shared<QNP_Model>();
    // The loops below append through the model's list pointers, so the lists must exist first.
    model->allocateEmptyArrays();
    model->version = QStringLiteral("4.0");

    for (int i = 0; i < 8; ++i) {
        auto tag = std::make_shared<QNP_Tags>();
        tag->ID = newID(random);
        tag->name = QStringLiteral("Tag %1").arg(i);
        // Four colours for eight tags: tags 1 and 5 are both RED.
        tag->hexColorString = QStringList{"BLUE", "RED", "GREEN", "GRAY"}.at(i % 4);
        model->tags->append(tag);
    }
    for (int i = 0; i < 12; ++i) {
        auto room = std::make_shared<QNP_Rooms>();
        room->ID = newID(random);
        room->name = QStringLiteral("Room %1").arg(i);
        room->sortOrder = i;
        model->rooms->append(room);
    }
    auto home = std::make_shared<QNPAssetLocation>();
    home->ID = newID(random);
    home->name = QStringLiteral("Home");
    model->locationsArray->append(home);

    // A fixed start keeps the dates independent of the day of the run; the hour is local time.
    const QDateTime base(QDate(2015, 1, 1), QTime(9, 0), Qt::LocalTime);
    for (int i = 0; i < itemCount; ++i) {
        auto item = std::make_shared<SB_InventoryItem>();
        item->ID = newID(random);
        // The names repeat every 12 items but the index keeps them apart: item 13 is "Chair 13".
        item->Name = kNames.at(i % kNames.size()) + QStringLiteral(" %1").arg(i);
        item->desc = QStringLiteral("Generated item number %1 for measurements").arg(i);
        // The 8 here and the 12 for rooms below must not exceed the numbers of tags and rooms made
        // above, or at() goes out of range.
        item->tags = makeIdList({model->tags->at(i % 8)->ID.value()});
        item->sortOrder = i;
        // Dates run from 1 January 2015 to 19 March 2023 and then start again at item 3000, so
        // every purchase lies before the 2024 snapshots.
        item->purchaseTS = base.addDays(i % 3000);
        // bounded() excludes its limit, so prices are whole numbers from 10 to 5009.
        item->purchasePrice = 10 + random.bounded(5000);
        item->quantity = 1 + i % 3;
        item->locationID = home->ID;
        item->roomID = model->rooms->at(i % 12)->ID;
        item->make = QStringLiteral("Make %1").arg(i % 97);
        item->model = QStringLiteral("M-%1").arg(i % 1013);
        // Padded to eight digits: item 42 gets "SN00000042".
        item->serialNumber = QStringLiteral("SN%1").arg(i, 8, 10, QLatin1Char('0'));
        item->condition = QStringLiteral("Good");
        item->trackValues = true;
        item->createTS = item->purchaseTS;
        item->updateTS = item->purchaseTS;
        item->documentList = makeIdList();
        model->assetscat->append(item);

        // Every second item has a document, every tenth an event and every fiftieth a loan: 100
        // items give 50, 10 and 2. Item 50 has all three, as 50 is also a multiple of 2 and 10.
        if (i % 2 == 0) {
            auto doc = std::make_shared<QNP_InventoryDocument>();
            doc->ID = newID(random);
            doc->itemID = item->ID;
            doc->name = QStringLiteral("Photo");
            doc->path = QStringLiteral("/inventory/%1.jpg").arg(*doc->ID);
            doc->thumbnail = QStringLiteral("/inventory/%1_t.jpg").arg(*doc->ID);
            doc->dateAdded = item->purchaseTS;
            doc->type = 0;
            // Links both ways: the document names its item, and the item names it as primary.
            item->PrimaryDocumentID = doc->ID;
            model->documents->append(doc);
        }
        if (i % 10 == 0) {
            auto event = std::make_shared<QNP_Event>();
            event->ID = newID(random);
            event->itemID = item->ID;
            event->name = QStringLiteral("Service");
            // One year after the purchase: an item bought on 1 January 2015 has its event on 1
            // January 2016.
            event->date = item->purchaseTS->addYears(1);
            event->repeats = true;
            event->repeatPeriod = 1;
            model->events->append(event);
        }
        if (i % 50 == 0) {
            auto loan = std::make_shared<QNP_Loan>();
            loan->ID = newID(random);
            loan->itemID = item->ID;
            // No borrower is set, so the loan needs no contact in the model.
            loan->loanDate = item->purchaseTS;
            model->loans->append(loan);
        }
    }

    // Three monthly snapshots, newest first, each with an entry per item.
    for (int m = 3; m >= 1; --m) {
        auto log = std::make_shared<QNP_QNLog>();
        log->year = 2024;
        log->month = m;
        log->assetLogs = makeRecordList<QNP_CategoryLog>();
        log->liabilityLogs = makeRecordList<QNP_CategoryLog>();
        double total = 0;
        for (const auto& item : *model->assetscat) {
            auto entry = std::make_shared<QNP_CategoryLog>();
            entry->year = 2024;
            entry->month = m;
            entry->categoryID = item->ID;
            // Nine tenths of the price, whatever the month or quantity: 1000 gives 900 in all
            // three snapshots.
            entry->value = item->purchasePrice.value_or(0) * 0.9;
            total += *entry->value;
            log->assetLogs->append(entry);
        }
        // The total is the sum of the entries just added, and with liabilities at zero qn equals
        // it.
        log->assets = total;
        log->qn = total;
        log->liabilities = 0;
        model->qnLogArray->append(log);
    }
    return model;
}
