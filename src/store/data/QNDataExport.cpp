#include "QNData.h"

#include "CsvColumns.h"
#include "RecordScan.h"
#include "exchange/core/CsvWriter.h"
#include "platform/AtomicFileWriter.h"
#include "store/mapping/ReadContext.h"
#include "store/records/EInventoryItem.h"
#include "store/records/ExportInventoryItems.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "util/QNCurrencyFormatter.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

using Text = std::optional<QString>;

constexpr int kTagColumns = 10;

// The titles of the columns, with the inventory's labels of the seven custom fields.
void writeHeader(CsvWriter& csv, const QNP_Model& model)
{
    for (const QString& title : CsvColumns::itemFields())
        csv.plain(title);
    const Text labels[] = {model.customA, model.customB, model.customC, model.customD,
                           model.customE, model.customF, model.customG};
    for (int i = 0; i < 7; ++i) {
        const Text& label = labels[i];
        csv.plain(label && !label->isEmpty() ? *label
                                             : QStringLiteral("Custom_") + QChar(u'A' + i));
    }
    for (const QString& title : CsvColumns::placesAndTags())
        csv.plain(title);
    csv.endLine();
}

QString noInventory()
{
    return Messages::tr("No inventory is open.");
}

// The reason alone on failure: the message that shows it names the file.
bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString reason = AtomicFileWriter::writeGivingReason(path, bytes);
    if (reason.isNull())
        return true;
    *error = reason;
    return false;
}

template <class T> Text nameOf(const std::shared_ptr<T>& record)
{
    return record ? record->name : std::nullopt;
}

// Texts made once per value in one export. Many items share a quantity, a date or a price, and
// the JSON export keeps every item's texts until the whole file is written.
template <class Key> class TextCache {
public:
    template <class Make> QString text(const Key& key, Make make)
    {
        auto found = m_texts.constFind(key);
        if (found == m_texts.cend())
            found = m_texts.insert(key, make());
        return *found;
    }

private:
    QHash<Key, QString> m_texts;
};

// Money with the fraction digits of the user's currency, in the form the CSV import reads, so
// that every cent comes back.
class MoneyTexts {
public:
    QString text(double amount)
    {
        return m_texts.text(amount,
                            [this, amount] { return m_formatter.stringFromNumber(amount); });
    }

private:
    QNCurrencyFormatter m_formatter{-1, QNCurrencyFormatter::parenthesesFormat.toString()};
    TextCache<double> m_texts;
};

// A date in the local time zone, as one pattern of one locale writes it.
class DateTexts {
public:
    DateTexts(QLocale locale, QString pattern)
        : m_locale(std::move(locale)), m_pattern(std::move(pattern))
    {
    }
    QString text(const QDateTime& date)
    {
        const QDate day = date.toLocalTime().date();
        return m_texts.text(day, [this, &day] { return m_locale.toString(day, m_pattern); });
    }

private:
    QLocale m_locale;
    QString m_pattern;
    TextCache<QDate> m_texts;
};

// The writing rules of the CSV export's fields over CsvWriter, which quotes whatever must be.
class ItemLine {
public:
    explicit ItemLine(CsvWriter& csv) : m_csv(csv) {}

    // Line feeds become spaces; enclosed when not empty.
    void cleaned(const Text& text)
    {
        m_csv.enclosedUnlessEmpty(text ? QString(*text).replace(u'\n', u' ') : QString());
    }
    // Enclosed when not empty, line feeds kept.
    void escaped(const Text& text) { m_csv.enclosedUnlessEmpty(text.value_or(QString())); }
    // Enclosed whenever present, empty texts too.
    void wrapped(const Text& text) { text ? m_csv.enclosed(*text) : m_csv.empty(); }
    void wrapped(const std::optional<double>& number)
    {
        wrapped(number ? Text(CsvWriter::numberText(*number)) : std::nullopt);
    }
    void raw(const Text& text) { m_csv.plain(text.value_or(QString())); }
    void raw(const std::optional<double>& number)
    {
        m_csv.plain(number ? CsvWriter::numberText(*number) : QString());
    }
    void formatted(const QString& text) { m_csv.enclosedUnlessEmpty(text); }

private:
    CsvWriter& m_csv;
};

} // namespace

bool QNData::exportToCSV(const QString& path, QString* error) const
{
    if (!m_appData) {
        *error = noInventory();
        return false;
    }
    const QNP_Model& model = *m_appData;
    DateTexts dates(QLocale::c(), QStringLiteral("yyyy-MM-dd"));
    MoneyTexts money;
    QByteArray out;
    CsvWriter csv(out);

    writeHeader(csv, model);

    if (model.assetscat) {
        for (const auto& item : std::as_const(*model.assetscat)) {
            if (!item)
                continue;
            ItemLine line(csv);
            line.cleaned(item->Name);
            // The editor's texts of several lines keep their line breaks, so that the import
            // gives them back as they were.
            line.escaped(item->desc);
            line.raw(item->serialNumber);
            line.raw(item->quantity);
            line.raw(item->yearBuilt);
            line.escaped(item->make);
            line.escaped(item->model);
            line.escaped(item->condition);
            line.escaped(item->warrantyIssuer);
            line.escaped(item->warrantyContract);
            line.raw(item->warrantyTerm);
            line.wrapped(item->purchasedFrom);
            line.formatted(item->purchaseTS ? dates.text(*item->purchaseTS) : QString());
            line.formatted(item->purchasePrice ? money.text(*item->purchasePrice) : QString());
            line.formatted(item->replacementCost ? money.text(*item->replacementCost) : QString());
            line.wrapped(item->propertyAddress);
            line.wrapped(item->managerInfo);
            line.raw(item->floorArea);
            line.raw(item->lotArea);
            line.escaped(item->notes);
            line.wrapped(item->customA);
            line.wrapped(item->customB);
            line.wrapped(item->customC);
            line.wrapped(item->customD);
            line.wrapped(item->customE);
            line.wrapped(item->customF);
            line.wrapped(item->customG);
            line.escaped(nameOf(getLocationFromID(item->locationID)));
            line.escaped(nameOf(getRoomFromID(item->roomID)));
            line.escaped(nameOf(getCollectionFromID(item->collectionID)));
            line.escaped(nameOf(getHeirFromID(item->heirID)));
            // A tag that is gone leaves its slot empty; the others keep their positions.
            const qsizetype tagCount = item->tags ? item->tags->size() : 0;
            for (qsizetype slot = 0; slot < kTagColumns; ++slot) {
                const auto tag = slot < tagCount ? getTagFromID(item->tags->at(slot)) : nullptr;
                tag ? csv.enclosed(tag->name.value_or(QString())) : csv.empty();
            }
            csv.endLine();
        }
    }
    return write(path, out, error);
}

bool QNData::exportToJSON(const QString& path, QString* error) const
{
    if (!m_appData) {
        *error = noInventory();
        return false;
    }
    const QString none = QStringLiteral("");
    DateTexts dates(QLocale(), QStringLiteral("MMMM dd, yyyy"));
    TextCache<qint32> wholes;
    TextCache<double> decimals;
    const auto whole = [&](const std::optional<double>& number) {
        if (!number)
            return none;
        const qint32 value = RecordScan::wholeNumber(number);
        return wholes.text(value, [value] { return QString::asprintf("%d", value); });
    };
    const auto decimal = [&](const std::optional<double>& number) {
        return number
                   ? decimals.text(*number, [&number] { return QString::asprintf("%f", *number); })
                   : none;
    };
    const auto nameOrNone = [&none](const auto& record) {
        return record ? record->name : Text(none);
    };
    // No item's tags are exported; one empty list serves them all.
    const IdList noTags = makeIdList();
    ExportInventoryItems document;
    document.items = makeRecordList<EInventoryItem>();
    const auto& items = m_appData->assetscat;
    if (items) {
        document.items->reserve(items->size());
        for (const auto& item : std::as_const(*items)) {
            if (!item)
                continue;
            auto exported = std::make_shared<EInventoryItem>();
            exported->name = item->Name;
            exported->desc = item->desc;
            exported->condition = item->condition;
            exported->serial = item->serialNumber;
            exported->make = item->make;
            exported->model = item->model;
            exported->location = nameOrNone(getLocationFromID(item->locationID));
            exported->room = nameOrNone(getRoomFromID(item->roomID));
            exported->collection = nameOrNone(getCollectionFromID(item->collectionID));
            exported->quantity = whole(item->quantity);
            exported->yearmade = whole(item->yearBuilt);
            exported->purchasedate = item->purchaseTS ? dates.text(*item->purchaseTS) : none;
            exported->purchaseprice = decimal(item->purchasePrice);
            exported->deprate = decimal(item->depreciationRate);
            exported->tags = noTags;
            document.items->append(std::move(exported));
        }
    }
    WriteContext context;
    QByteArray out;
    document.toJsonText(out, context);
    return write(path, out, error);
}

QString QNData::exportTagsAsCSV(const QStringList& texts)
{
    return texts.join(u',');
}

QString QNData::exportCategoryIDs() const
{
    QString out;
    if (!m_appData)
        return out;
    for (const auto* list : {&m_appData->assetscat, &m_appData->liabilitycat})
        if (*list)
            for (const auto& item : std::as_const(**list))
                if (item)
                    out += u',' + item->ID.value_or(QString());
    return out;
}

QString QNData::exportCategoryValues(const QNP_QNLog& log) const
{
    QStringList values;
    if (!m_appData)
        return {};
    const auto append = [&values](const RecordList<SB_InventoryItem>& items,
                                  const RecordList<QNP_CategoryLog>& entries) {
        if (!items)
            return;
        // The first entry of an item counts, as a scan in list order would find it.
        QHash<QString, double> valueOf;
        if (entries)
            for (const auto& entry : std::as_const(*entries))
                if (entry && entry->categoryID && !valueOf.contains(*entry->categoryID))
                    valueOf.insert(*entry->categoryID, entry->value.value_or(0));
        for (const auto& item : std::as_const(*items))
            if (item)
                values.append(CsvWriter::numberText(valueOf.value(item->ID.value_or(QString()))));
    };
    append(m_appData->assetscat, log.assetLogs);
    append(m_appData->liabilitycat, log.liabilityLogs);
    return values.join(u',');
}
