// Makes resources/trial_dataset.zip, the sample inventory a new user can load: a dozen household
// items in four rooms of one home, with tags, a collection, a loan, an insurance policy, events,
// three monthly value snapshots and a drawn photo with thumbnail per item, packed as a backup.
//
//   build/tools/make_sample_inventory resources/trial_dataset.zip
//
// IDs come from the names and dates are fixed, so running it again gives the same inventory.

#include "files/core/ZipBackups.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "util/ImageUtils.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>

namespace {

// Every ID is hashed from this value and a key, so changing it changes each ID and photo file name
// in the sample.
const QUuid kNamespace(QStringLiteral("{6f3c2a1e-5b7d-4c9a-8e21-0d4f6b9a7c35}"));

// A version 5 UUID is a hash of namespace and key, so equal keys give equal IDs. Callers put the
// kind in front, as in "room/Kitchen" or "item/Sofa", so that records of different kinds with the
// same name don't share an ID. The result is upper case without braces.
QString idFor(const QString& key)
{
    return QUuid::createUuidV5(kNamespace, key).toString(QUuid::WithoutBraces).toUpper();
}

// Ten in the morning, local time. The wall-clock reading is fixed, while the instant behind it
// depends on the time zone of the machine running the tool.
QDateTime at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(10, 0), Qt::LocalTime);
}

// Selects the drawing in drawShape. The switch there has no default, so a new value without its
// own case leaves the photo with just background and caption.
enum class Shape { Box, Screen, Round, Tall, Wheels, Strings };

// One row of the sample. The name also serves as a key: it yields the item and photo IDs, and
// loans, policies, events and value logs find the item by it. It must therefore be unique, and
// renaming an item means changing those lookups too.
struct ItemPlan {
    const char* name;
    const char* desc;
    // Must match a room name in buildInventory exactly, since an unknown name looks up as an empty
    // ID without any error.
    const char* room;
    const char* make;
    const char* model;
    QDate purchased;
    double price;
    // Stored as the replacement cost, and also the March figure from which the earlier snapshots
    // are worked out.
    double value;
    // Names from the tag table in buildInventory, spelled the same. An empty list is fine and
    // leaves the item untagged.
    QStringList tags;
    Shape shape;
    QColor colour;
};

// Built on the first call and then shared, so the item loop and the snapshot loop see the same
// rows. Row order becomes the items' sort order, from 0 for the sofa to 11 for the lawn mower.
const QList<ItemPlan>& itemPlans()
{
    static const QList<ItemPlan> plans = {
        {"Sofa",
         "Three-seat sofa in grey linen",
         "Living room",
         "Nordhus",
         "Linnea 3",
         QDate(2021, 4, 12),
         1290,
         950,
         {"Furniture"},
         Shape::Box,
         QColor(120, 130, 140)},
        {"Television",
         "55-inch television on the wall",
         "Living room",
         "Vistar",
         "V55 OLED",
         QDate(2022, 11, 25),
         1499,
         1100,
         {"Electronics", "Insured"},
         Shape::Screen,
         QColor(30, 35, 45)},
        {"Bookshelf",
         "Oak bookshelf with five shelves",
         "Living room",
         "Nordhus",
         "Ek 180",
         QDate(2019, 8, 3),
         420,
         300,
         {"Furniture"},
         Shape::Tall,
         QColor(170, 120, 70)},
        {"Dining table",
         "Extendable table for eight",
         "Kitchen",
         "Nordhus",
         "Samla XL",
         QDate(2020, 2, 14),
         880,
         640,
         {"Furniture"},
         Shape::Box,
         QColor(150, 100, 60)},
        {"Refrigerator",
         "Fridge-freezer with ice maker",
         "Kitchen",
         "Kalte",
         "KF 370",
         QDate(2021, 6, 30),
         1150,
         800,
         {"Electronics"},
         Shape::Tall,
         QColor(215, 220, 225)},
        {"Espresso machine",
         "Dual-boiler espresso machine",
         "Kitchen",
         "Crema",
         "Duo Pro",
         QDate(2023, 12, 20),
         1350,
         1200,
         {"Electronics", "Gift"},
         Shape::Box,
         QColor(190, 40, 40)},
        {"Laptop",
         "14-inch laptop for work",
         "Study",
         "Lumen",
         "Air 14",
         QDate(2023, 3, 8),
         1699,
         1250,
         {"Electronics", "Insured"},
         Shape::Screen,
         QColor(160, 165, 175)},
        {"Guitar",
         "Acoustic guitar with hard case",
         "Study",
         "Harmon",
         "D-28 Natural",
         QDate(2018, 9, 21),
         2100,
         2300,
         {"Gift"},
         Shape::Strings,
         QColor(200, 150, 80)},
        {"Camera",
         "Mirrorless camera with 24-70 mm lens",
         "Study",
         "Optika",
         "Z7 Kit",
         QDate(2022, 5, 17),
         2899,
         2200,
         {"Electronics", "Insured"},
         Shape::Round,
         QColor(40, 40, 40)},
        {"Wristwatch",
         "Automatic watch, steel bracelet",
         "Study",
         "Tempora",
         "Marine 40",
         QDate(2020, 12, 24),
         3200,
         3600,
         {"Gift", "Insured"},
         Shape::Round,
         QColor(180, 185, 195)},
        {"Bicycle",
         "Touring bicycle with panniers",
         "Garage",
         "Velox",
         "Trek 500",
         QDate(2021, 3, 27),
         980,
         700,
         {},
         Shape::Wheels,
         QColor(20, 110, 180)},
        {"Lawn mower",
         "Cordless lawn mower",
         "Garage",
         "Greenline",
         "Cut 46",
         QDate(2022, 4, 9),
         540,
         420,
         {},
         Shape::Wheels,
         QColor(60, 160, 70)},
    };
    return plans;
}

// Coordinates assume the 640 by 480 canvas of drawPhoto, where the floor begins at y = 400. Each
// figure ends at or a little above that line: the wheels reach 320 + 70 = 390, the tall cabinet 70
// + 330 = 400. The painter keeps the pen and brush set here, so the caller must set its own
// afterwards.
void drawShape(QPainter& p, Shape shape, const QColor& colour)
{
    p.setPen(QPen(colour.darker(160), 4));
    p.setBrush(colour);
    switch (shape) {
    case Shape::Box:
        p.drawRoundedRect(QRectF(150, 190, 340, 160), 18, 18);
        p.drawRect(QRectF(170, 350, 20, 40));
        p.drawRect(QRectF(450, 350, 20, 40));
        break;
    case Shape::Screen:
        p.drawRoundedRect(QRectF(130, 110, 380, 230), 10, 10);
        p.setBrush(QColor(70, 140, 200));
        p.drawRect(QRectF(150, 130, 340, 190));
        // Back to the item's colour, or the stand would be painted in the blue of the display.
        p.setBrush(colour);
        p.drawRect(QRectF(300, 340, 40, 40));
        p.drawRect(QRectF(240, 380, 160, 14));
        break;
    case Shape::Round:
        p.drawRoundedRect(QRectF(170, 170, 300, 200), 30, 30);
        // Body, light ring and dark centre are painted over one another, so their order matters.
        p.setBrush(colour.lighter(180));
        p.drawEllipse(QPointF(320, 270), 80, 80);
        p.setBrush(colour.darker(200));
        p.drawEllipse(QPointF(320, 270), 45, 45);
        break;
    case Shape::Tall:
        p.drawRect(QRectF(230, 70, 180, 330));
        p.drawLine(QPointF(230, 190), QPointF(410, 190));
        p.drawLine(QPointF(390, 110), QPointF(390, 160));
        break;
    case Shape::Wheels:
        // Leaves the wheels hollow; the item's colour shows just through the darkened outline pen.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(210, 320), 70, 70);
        p.drawEllipse(QPointF(430, 320), 70, 70);
        p.drawLine(QPointF(210, 320), QPointF(310, 220));
        p.drawLine(QPointF(310, 220), QPointF(430, 320));
        p.drawLine(QPointF(310, 220), QPointF(400, 210));
        break;
    case Shape::Strings: {
        QPainterPath lower;
        lower.addEllipse(QPointF(260, 300), 110, 95);
        QPainterPath upper;
        upper.addEllipse(QPointF(360, 280), 80, 70);
        // Drawing the union gives the body one outline. Two separate ellipses would show an edge
        // where they overlap.
        p.drawPath(lower.united(upper));
        p.setBrush(colour.darker(250));
        p.drawEllipse(QPointF(300, 290), 30, 30);
        p.drawRect(QRectF(380, 260, 200, 30));
        break;
    }
    }
}

// Paints from back to front: wall, floor, object, caption. The picture depends on the plan alone.
QImage drawPhoto(const ItemPlan& plan)
{
    // A new QImage has undefined pixels, so the wall fill below has to cover the whole picture.
    QImage photo(640, 480, QImage::Format_RGB32);
    QPainter p(&photo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, 0, 480);
    wall.setColorAt(0, QColor(245, 240, 230));
    wall.setColorAt(1, QColor(215, 205, 190));
    p.fillRect(photo.rect(), wall);
    p.fillRect(QRect(0, 400, 640, 80), QColor(170, 150, 125));
    drawShape(p, plan.shape, plan.colour);
    QFont font = p.font();
    // A size in pixels keeps the caption inside its 50-pixel band whatever the screen resolution.
    font.setPixelSize(30);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(60, 50, 40));
    p.drawText(QRect(0, 420, 640, 50), Qt::AlignCenter, QString::fromUtf8(plan.name));
    return photo;
}

// A failed write ends the program, so no archive is made with a picture missing.
void writeImage(const QImage& image, const QString& path)
{
    QString error;
    if (!ImageUtils::writeToFilePath(image, path, &error))
        qFatal("%s", qPrintable(error));
}

// For record types whose name field is spelled `name`. Items spell it `Name`, so they are filled
// in by hand below.
template <class T> std::shared_ptr<T> named(const QString& kind, const QString& name)
{
    auto record = std::make_shared<T>();
    record->ID = idFor(kind + QLatin1Char('/') + name);
    record->name = name;
    return record;
}

// Builds records in order of dependence: home, rooms, tags, collection and contact first, then the
// items that hold their IDs, then loan, policy, events and snapshots, which look items up by name.
// As a side effect it writes each photo and thumbnail into the folder, which must already exist.
std::shared_ptr<QNP_Model> buildInventory(const QString& folder)
{
    auto model = std::make_shared<QNP_Model>();
    // The lists are reached through pointers, so they must exist before the first append.
    model->allocateEmptyArrays();
    model->version = QStringLiteral("4.0");

    auto home = named<QNPAssetLocation>(QStringLiteral("location"), QStringLiteral("Home"));
    home->desc = QStringLiteral("Family house with garden");
    home->address = QStringLiteral("12 Orchard Lane, Millbrook");
    home->purchaseTS = at(2016, 7, 1);
    home->purchasePrice = 385000;
    home->estimatedValue = 455000;
    model->locationsArray->append(home);

    // Maps room name to ID, to turn the plain names in the plans into references.
    QHash<QString, QString> rooms;
    qint32 order = 0;
    for (const char* name : {"Living room", "Kitchen", "Study", "Garage"}) {
        auto room = named<QNP_Rooms>(QStringLiteral("room"), QString::fromUtf8(name));
        room->sortOrder = order++;
        rooms.insert(*room->name, *room->ID);
        model->rooms->append(room);
    }

    QHash<QString, QString> tags;
    const QList<std::pair<const char*, const char*>> tagColours = {
        {"Electronics", "BLUE"}, {"Furniture", "ORANGE"}, {"Insured", "GREEN"}, {"Gift", "PINK"}};
    for (const auto& [name, colour] : tagColours) {
        auto tag = named<QNP_Tags>(QStringLiteral("tag"), QString::fromUtf8(name));
        // Despite the field's name, this holds a colour word such as BLUE, not hex digits.
        tag->hexColorString = QString::fromLatin1(colour);
        tags.insert(*tag->name, *tag->ID);
        model->tags->append(tag);
    }

    auto music = named<QNP_Collections>(QStringLiteral("collection"),
                                        QStringLiteral("Music and photography"));
    music->desc = QStringLiteral("Things for making pictures and music");
    model->collections->append(music);

    auto sam = named<QNP_Contact>(QStringLiteral("contact"), QStringLiteral("Sam Taylor"));
    sam->notes = QStringLiteral("Neighbour at number 14");
    sam->email = QStringLiteral("sam.taylor@example.org");
    model->contacts->append(sam);

    // Keeps each finished item by name for the records made after the loop.
    QHash<QString, std::shared_ptr<SB_InventoryItem>> items;
    qint32 sortOrder = 0;
    for (const ItemPlan& plan : itemPlans()) {
        const QString name = QString::fromUtf8(plan.name);
        auto item = std::make_shared<SB_InventoryItem>();
        item->ID = idFor(QStringLiteral("item/") + name);
        item->Name = name;
        item->desc = QString::fromUtf8(plan.desc);
        item->make = QString::fromUtf8(plan.make);
        item->model = QString::fromUtf8(plan.model);
        item->quantity = 1;
        item->condition = QStringLiteral("Good");
        item->purchaseTS = QDateTime(plan.purchased, QTime(12, 0), Qt::LocalTime);
        item->purchasedFrom = QStringLiteral("Millbrook Home & Tech");
        item->purchasePrice = plan.price;
        item->replacementCost = plan.value;
        item->locationID = home->ID;
        item->roomID = rooms.value(QString::fromUtf8(plan.room));
        if (name == QLatin1String("Camera") || name == QLatin1String("Guitar"))
            item->collectionID = music->ID;
        // Made before the tags are added, so the untagged bicycle and lawn mower still get a list,
        // though an empty one.
        item->tags = makeIdList();
        for (const QString& tag : plan.tags)
            item->tags->append(tags.value(tag));
        item->documentList = makeIdList();
        item->trackValues = true;
        item->sortOrder = sortOrder++;
        item->createTS = item->purchaseTS;
        item->updateTS = at(2025, 3, 31);

        // Photo and item point at each other, through itemID here and PrimaryDocumentID below. The
        // paths are bare file names, relative to the folder that also receives the data file.
        auto photo = std::make_shared<QNP_InventoryDocument>();
        photo->ID = idFor(QStringLiteral("photo/") + name);
        photo->itemID = item->ID;
        photo->name = name;
        photo->desc = QStringLiteral("Photo of the %1").arg(name.toLower());
        photo->path = *photo->ID + QStringLiteral(".jpg");
        photo->thumbnail = *photo->ID + QStringLiteral("_t.jpg");
        photo->dateAdded = item->purchaseTS;
        photo->type = 0;
        const QImage picture = drawPhoto(plan);
        writeImage(picture, folder + QLatin1Char('/') + *photo->path);
        // The aspect ratio is kept, so width is the limit: 640 by 480 becomes 150 by 112, not 150
        // by 210.
        writeImage(picture.scaled(150, 210, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                   folder + QLatin1Char('/') + *photo->thumbnail);
        item->PrimaryDocumentID = photo->ID;
        model->documents->append(photo);
        model->assetscat->append(item);
        items.insert(name, item);
    }

    auto loan = std::make_shared<QNP_Loan>();
    loan->ID = idFor(QStringLiteral("loan/bicycle"));
    // The lookup gives a null pointer for an unknown name and is dereferenced at once, so the name
    // must be one from the plans. The same goes for the policy, events and snapshots.
    loan->itemID = items.value(QStringLiteral("Bicycle"))->ID;
    loan->loanedToID = sam->ID;
    loan->name = sam->name;
    loan->note = QStringLiteral("For a weekend tour");
    loan->loanDate = at(2025, 3, 14);
    loan->numItemsLoaned = 1;
    model->loans->append(loan);

    auto policy = std::make_shared<QNP_Insurance>();
    policy->ID = idFor(QStringLiteral("policy/camera"));
    policy->itemID = items.value(QStringLiteral("Camera"))->ID;
    policy->company = QStringLiteral("Harbour Mutual");
    policy->desc = QStringLiteral("Camera and lens, accidental damage and theft");
    policy->policyNo = QStringLiteral("HM-2210-4471");
    policy->dateFrom = at(2024, 5, 17);
    policy->dateTo = at(2026, 5, 16);
    policy->policyLimit = 3000;
    policy->policyPremium = 96;
    policy->policyDeductible = 100;
    model->insurance->append(policy);

    // Adds one repeating event to the model. The key is passed whole, prefix included, and must
    // differ for each event.
    const auto event = [&](const char* key, const char* itemName, const QString& name,
                           const QDateTime& date, QNP_Event::RepeatPeriod period) {
        auto e = std::make_shared<QNP_Event>();
        e->ID = idFor(QLatin1String(key));
        e->itemID = items.value(QString::fromUtf8(itemName))->ID;
        e->name = name;
        e->date = date;
        e->repeats = true;
        e->repeatPeriod = double(period);
        model->events->append(e);
    };
    event("event/mower", "Lawn mower", QStringLiteral("Sharpen the blade"), at(2025, 4, 15),
          QNP_Event::Yearly);
    event("event/fridge", "Refrigerator", QStringLiteral("Change the water filter"), at(2025, 6, 1),
          QNP_Event::SixMonthly);

    // Values drift a little from month to month.
    const QDate origin(1900, 1, 1);
    // Runs from March back to January, so the newest snapshot comes first in the list.
    for (int month = 3; month >= 1; --month) {
        auto log = std::make_shared<QNP_QNLog>();
        log->year = 2025;
        log->month = month;
        // A count of days since 1 January 1900, not seconds: 1 March 2025 gives 45715.
        log->TS = double(origin.daysTo(QDate(2025, month, 1)));
        log->note = QStringLiteral("Monthly check");
        log->assetLogs = makeRecordList<QNP_CategoryLog>();
        log->liabilityLogs = makeRecordList<QNP_CategoryLog>();
        double total = 0;
        for (const ItemPlan& plan : itemPlans()) {
            auto entry = std::make_shared<QNP_CategoryLog>();
            entry->year = 2025;
            entry->month = month;
            // The factor is 0.98 for January, 0.99 for February and 1.00 for March, so the sofa at
            // 950 starts at 931. Rounding comes before summing, so the total equals the sum of the
            // stored entries.
            entry->value = std::round(plan.value * (1.0 + 0.01 * (month - 3)));
            // Holds the item's ID here, as there is one entry per item.
            entry->categoryID = items.value(QString::fromUtf8(plan.name))->ID;
            total += *entry->value;
            log->assetLogs->append(entry);
        }
        log->assets = total;
        log->liabilities = 0;
        // Liabilities are zero, so the net figure equals the assets; for March that is 15460.
        log->qn = total;
        model->qnLogArray->append(log);
    }
    return model;
}

} // namespace

// Pictures and data file are gathered in a temporary folder, given one timestamp and then zipped.
// Wrong usage returns 2; later failures abort through qFatal with a message.
int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin when constructed.
    // Offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing the captions needs Qt's font support, which a plain QCoreApplication doesn't
    // provide.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.zip>\n", argv[0]);
        return 2;
    }
    // Deleted with its contents when main returns, so zipping has to finish before then.
    QTemporaryDir folder;
    const auto model = buildInventory(folder.path());
    QString error;
    const QByteArray data = model->toData(&error);
    QFile file(folder.filePath(QStringLiteral("Stowbook.json")));
    if (data.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write the data file: %s", qPrintable(error));
    // Flushes the data to disk. Left open, the file could be zipped incomplete, or a late write
    // could replace the timestamp set below.
    file.close();

    // Zip entries carry modification times, so one fixed stamp keeps the time of the run out of
    // the archive.
    const QDateTime stamp = at(2025, 4, 1);
    QDirIterator it(folder.path(), QDir::Files);
    while (it.hasNext()) {
        QFile entry(it.next());
        // setFileTime needs an open file. ReadWrite keeps the contents, whereas WriteOnly would
        // empty the file.
        entry.open(QIODevice::ReadWrite);
        entry.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const ZipBackups::ZipOutcome outcome = ZipBackups::shared()->zipFileList(
        {folder.path()}, output, ZipCompressionEx::DefaultCompression);
    // A skipped file counts as failure too, even when the result itself reports success.
    if (!outcome.result.isSuccess() || outcome.skippedFiles)
        qFatal("cannot write %s: %s", argv[1], qPrintable(outcome.result.localizedDescription()));
    return 0;
}
