/*
 * Turns the lines of a CSV file into records and copies the pictures and receipts they name. The
 * constructor does the reading: it works out which columns feed which field, then goes through the
 * lines once, making the named records and the items and planning the files. run() copies the
 * planned files and writes thumbnails without touching the records; placeFiles() comes after it
 * and adds the documents of the copied files, reporting the others. removeCopies() deletes what
 * run() wrote. The ID maps, the tallies and m_files carry the state from step to step.
 */
#include "CsvImportJob.h"

#include "platform/Clock.h"
#include "platform/SafePath.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "util/ImageUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The texts are looked up in the context "QNData"; under another one their translations would not
// be found.
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

const QSize kThumbnailSize(229, 280);

const char* const kTagColours[] = {"BLUE",  "RED",  "YELLOW", "ORANGE",
                                   "GREEN", "PINK", "GRAY",   "WHITE"};

// Built once, on the first call. The order is the order in which an item gets its tags.
const QStringList& tagTitles()
{
    static const QStringList titles = [] {
        QStringList all;
        for (int n = 1; n <= 10; ++n)
            all << QStringLiteral("Tag%1").arg(n);
        return all;
    }();
    return titles;
}

using TextField = std::optional<QString> SB_InventoryItem::*;

struct TitledText {
    const char* title;
    TextField field;
};

// The order is shared: ItemColumns appends one list of positions for each entry, and setFields()
// pairs entry i with m_at.texts.at(i). Both loop over this table, so a new text field needs only a
// line here.
const TitledText kTextFields[] = {
    {"Description", &SB_InventoryItem::desc},
    {"Serial number", &SB_InventoryItem::serialNumber},
    {"Make", &SB_InventoryItem::make},
    {"Model", &SB_InventoryItem::model},
    {"Condition", &SB_InventoryItem::condition},
    {"Warranty issuer", &SB_InventoryItem::warrantyIssuer},
    {"Warranty contract", &SB_InventoryItem::warrantyContract},
    {"Purchased from", &SB_InventoryItem::purchasedFrom},
    {"Property address", &SB_InventoryItem::propertyAddress},
    {"Property manager", &SB_InventoryItem::managerInfo},
    {"Floor area", &SB_InventoryItem::floorArea},
    {"Lot area", &SB_InventoryItem::lotArea},
    {"Notes", &SB_InventoryItem::notes},
};

QString notAFileInTheFolder()
{
    return Messages::tr("not a file inside the image folder");
}

QString notARegularFile()
{
    return Messages::tr("not a regular file");
}

// The first record's ID for each name, as a scan of the list in list order finds it.
template <class T> QHash<QString, QString> idsByName(const RecordList<T>& list)
{
    // Names are compared exactly, so "Kitchen" and "kitchen" are two. A record without a name or
    // an ID is passed over, as nothing could refer to it.
    QHash<QString, QString> ids;
    if (list)
        for (const auto& record : std::as_const(*list))
            if (record && record->name && record->ID && !ids.contains(*record->name))
                ids.insert(*record->name, *record->ID);
    return ids;
}

// A cell of blanks alone counts as empty, so that it is not reported as a value left out.
bool holdsText(const std::optional<QString>& cell)
{
    return cell && !cell->trimmed().isEmpty();
}

bool anyHoldsText(const QStringList& fields)
{
    return std::any_of(fields.cbegin(), fields.cend(),
                       [](const QString& field) { return holdsText(field); });
}

// The value of a cell text, read once per import: a file repeats its dates, amounts and
// quantities many times over, and reading one takes a date parse, a look at the currency
// settings or several number forms.
template <class T, class Read>
T readOnce(QHash<QString, T>& values, const QString& cell, const Read& read)
{
    // The key is the cell's exact text. A failed reading is kept like any other value, so the
    // callers tally failures outside this function; otherwise a bad cell repeated on ten lines
    // would count once.
    auto found = values.constFind(cell);
    if (found == values.cend())
        found = values.insert(cell, read(cell));
    return *found;
}

// Long enough to show what a cell held, short enough for a line of the closing message.
QString exampleOf(const QString& cell)
{
    constexpr qsizetype kLongest = 40;
    // A cell of 41 characters is cut to 39 and an ellipsis, 40 in all.
    return cell.size() <= kLongest ? cell : cell.left(kLongest - 1) + QChar(0x2026);
}

// The fields of the lines lie apart in memory: asking for the next line's while one is read
// keeps a pass over tens of thousands of lines from waiting on each field in turn.
void prefetchFields(const QStringList& line)
{
    // Only a hint to the processor: it changes the speed and not the result.
    for (const QString& field : line)
        __builtin_prefetch(field.constData());
}

QString withoutBlanks(const QString& text)
{
    // Takes only spaces and tabs off the ends, so " a.jpg" becomes "a.jpg" and blanks within a
    // name stay. For a text of blanks alone the two ends meet and the result is empty.
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

} // namespace

// Each field gets a list of columns, as several columns may be mapped to the same one; which of
// them counts is settled line by line.
CsvImportJob::ItemColumns::ItemColumns(const CsvColumns& columns)
{
    const auto of = [&columns](const char* title) {
        return columns.positionsOf({QString::fromLatin1(title)});
    };
    name = of("SB_Name");
    quantity = of("Quantity");
    yearBuilt = of("Year built");
    warrantyTerm = of("Warranty term");
    purchaseDate = of("Purchase date");
    price = of("Price");
    replacementCost = of("Replacement cost");
    location = of("Location");
    room = of("Room");
    collection = of("Collection");
    heir = of("Heir");
    imageName = of("Image name");
    for (const TitledText& text : kTextFields)
        texts.append(of(text.title));
    for (const QString& title : tagTitles())
        tags.append(columns.positionsOf({title}));
}

// The lines must include at least the title line, as lines.first() is read without a check.
// Without a root the import counts as replacing, so m_root is not null wherever m_replacing is
// false. The initialisers read m_request, m_root and m_columns, which therefore have to be
// declared before the members made from them.
CsvImportJob::CsvImportJob(QNData::CsvImportRequest request, std::shared_ptr<QNP_Model> root,
                           QString folder)
    : m_request(std::move(request)), m_root(std::move(root)), m_folder(std::move(folder)),
      m_replacing(m_request.overwriteOld || !m_root), m_records(std::make_shared<QNP_Model>()),
      m_columns(m_request.toColumns), m_at(m_columns),
      m_photoColumn(m_request.fromColumns.indexOf(QStringLiteral("Photo Labels and Filenames"))),
      m_receiptColumn(m_request.fromColumns.indexOf(QStringLiteral("Receipt Labels and Filenames")))
{
    m_records->allocateEmptyArrays();
    // This is the pattern shown with the values left out; date() passes the requested format on as
    // it is, even when empty.
    m_valuesLeftOut.datePattern =
        m_request.dateFormat.isEmpty() ? QStringLiteral("yyyy-MM-dd") : m_request.dateFormat;
    m_records->version = QCoreApplication::applicationVersion();
    // A folder that cannot be made shows in the copies that fail.
    QDir().mkpath(m_folder);

    // The labels the custom fields had before a replacing import empties everything.
    using Labels = std::array<QNData::Text, 7>;
    const Labels labels =
        m_root ? Labels{m_root->customA, m_root->customB, m_root->customC, m_root->customD,
                        m_root->customE, m_root->customF, m_root->customG}
               : Labels{};
    // A custom field is fed by columns mapped to its fixed title or to its present label: with
    // customA labelled "Colour", both "CustomA" and "Colour" count. An empty label is not added,
    // since it would be looked up among the unmapped columns, whose mapping is empty too.
    for (int i = 0; i < 7; ++i) {
        QStringList titles{QStringLiteral("Custom") + QChar(u'A' + i)};
        if (!labels[i].value_or(QString()).isEmpty())
            titles << *labels[i];
        m_custom[i] = m_columns.positionsOf(titles);
    }

    // When adding to an inventory, the names it already has lead to their present records, so the
    // lines refer to those and no second record is made. When replacing, the maps start empty.
    if (!m_replacing) {
        m_tagIds = idsByName(m_root->tags);
        m_roomIds = idsByName(m_root->rooms);
        m_locationIds = idsByName(m_root->locationsArray);
        m_collectionIds = idsByName(m_root->collections);
        m_contactIds = idsByName(m_root->contacts);
    }
    m_tagNames = m_columns.positionsStartingWith(u"Tag");
    m_roomNames = m_columns.positionsOf({QStringLiteral("Room")});
    m_locationNames = m_columns.positionsOf({QStringLiteral("Location")});
    m_collectionNames = m_columns.positionsOf({QStringLiteral("Collection")});
    m_contactNames = m_columns.positionsOf({QStringLiteral("Heir")});
    // A tallied column comes either from the title line or from the mapping, so the longer of the
    // two bounds the index: 5 titles and 7 mapped columns need 7 tallies.
    m_tallies.resize(std::max(m_request.lines.first().size(), m_request.toColumns.size()));
    // These three must run before the pass over the lines: planItem() counts the fields left out
    // by the first two results and reads amounts in the forms that the third one chooses.
    findUnmapped();
    findFilledFields();
    findAmountForms();
    // One pass: a line's cells are read while they are at hand. A line's item refers to records
    // of its own names or of names of the lines before, which are all made by then.
    for (qsizetype i = 1; i < m_request.lines.size(); ++i) {
        if (i + 1 < m_request.lines.size())
            prefetchFields(m_request.lines.at(i + 1));
        const QStringList& line = m_request.lines.at(i);
        createNamedRecords(line);
        planItem(line);
    }
    // Only now are the tallies complete.
    collectValuesLeftOut();
}

bool CsvImportJob::namesAnItem(const QNData::CsvImportRequest& request)
{
    const CsvColumns columns(request.toColumns);
    // Starts after the title line and asks the same question as planItem(), whether the name is
    // empty, so that a caller can learn beforehand whether any item would be made. Files are not
    // touched.
    for (qsizetype i = 1; i < request.lines.size(); ++i)
        if (!columns.cell(QStringLiteral("SB_Name"), request.lines.at(i))
                 .value_or(QString())
                 .isEmpty())
            return true;
    return false;
}

// The records of the line's names, of every line, whether it names an item or not.
void CsvImportJob::createNamedRecords(const QStringList& line)
{
    createRecords<QNP_Tags>(m_tagNames, line, &QNP_Model::tags, m_tagIds, [this](QNP_Tags& tag) {
        tag.desc = QStringLiteral("");
        // Runs only when a tag is really made, so names already known use up no colour.
        tag.hexColorString = nextColour();
    });
    createRecords<QNP_Rooms>(m_roomNames, line, &QNP_Model::rooms, m_roomIds,
                             [](QNP_Rooms& room) { room.desc = QStringLiteral(""); });
    createRecords<QNPAssetLocation>(m_locationNames, line, &QNP_Model::locationsArray,
                                    m_locationIds, [](QNPAssetLocation& location) {
                                        location.desc = QStringLiteral("");
                                        location.address = QStringLiteral("");
                                    });
    createRecords<QNP_Collections>(
        m_collectionNames, line, &QNP_Model::collections, m_collectionIds,
        [](QNP_Collections& collection) { collection.desc = QStringLiteral(""); });
    createRecords<QNP_Contact>(m_contactNames, line, &QNP_Model::contacts, m_contactIds,
                               [](QNP_Contact& contact) { contact.notes = QStringLiteral(""); });
}

// Every name the line's columns of a kind hold that no record of the kind has yet (or, when
// replacing, that no line before has named) gets one.
template <class T, class Complete>
void CsvImportJob::createRecords(const QList<qsizetype>& positions, const QStringList& line,
                                 RecordList<T> QNP_Model::*list, Ids& ids, const Complete& complete)
{
    // The map of IDs serves both as the set of names already seen and as the lookup for
    // setReferences(). If "Kitchen" stands on two lines, the first makes the record and the second
    // finds its ID. Only new records go into m_records; those of the existing inventory are known
    // through their IDs alone.
    for (const qsizetype position : positions) {
        // A line may have fewer fields than the title line.
        if (position >= line.size())
            continue;
        const QString& name = line.at(position);
        if (name.isEmpty() || ids.contains(name))
            continue;
        auto record = std::make_shared<T>();
        record->ID = QNData::GetUUID();
        record->name = name;
        complete(*record);
        ((*m_records).*list)->append(record);
        ids.insert(name, *record->ID);
    }
}

QString CsvImportJob::nextColour()
{
    // The colours are handed out in turn and start over after the eighth: at a count of 8, 8 % 8 =
    // 0 gives BLUE again.
    return QString::fromLatin1(kTagColours[m_colours++ % std::size(kTagColours)]);
}

void CsvImportJob::planItem(const QStringList& line)
{
    const QString name = CsvColumns::cell(m_at.name, line).value_or(QString());
    // A line without a name makes no item, though its rooms, tags and the like have been made by
    // now. It is counted when it holds any text; a blank line is passed over silently.
    if (name.isEmpty()) {
        if (anyHoldsText(line))
            ++m_valuesLeftOut.linesWithoutName;
        return;
    }
    countFieldsLeftOut(line);
    auto item = std::make_shared<SB_InventoryItem>();
    // The ID and the name are set before any file is planned, as storeFile() copies the ID into
    // the document and uses the name where a label is missing.
    item->ID = QNData::GetUUID();
    item->Name = name;
    setFields(*item, line);
    setReferences(*item, line);
    item->trackValues = true;
    m_records->assetscat->append(item);
    // Listed files are planned before image names. placeFiles() keeps this order and makes the
    // first photo copied the item's primary one, so a listed photo goes before a named image.
    if (m_photoColumn >= 0 && m_receiptColumn >= 0)
        planListedFiles(item, line);
    planImageNames(item, line);
}

// The columns of the title line without a field; the photo and receipt columns are read by their
// titles, together or not at all.
void CsvImportJob::findUnmapped()
{
    const bool listsFiles = m_photoColumn >= 0 && m_receiptColumn >= 0;
    const QStringList& mapping = m_request.toColumns;
    for (qsizetype i = 0; i < m_request.lines.first().size(); ++i) {
        // The mapping may be shorter than the title line; the columns beyond its end count as
        // unmapped.
        const bool mapped = i < mapping.size() && !mapping.at(i).isEmpty();
        const bool listed = listsFiles && (i == m_photoColumn || i == m_receiptColumn);
        if (!mapped && !listed)
            m_unmapped.append(i);
    }
}

// The fields that more than one column feeds. The photo and receipt columns, read by title,
// feed their own documents.
void CsvImportJob::findFilledFields()
{
    // Every field that takes its value from a single column of a line belongs in this list. If one
    // were missing, the texts of its surplus columns would be dropped without being counted.
    QList<QList<qsizetype>> fields{
        m_at.name,  m_at.quantity,        m_at.yearBuilt, m_at.warrantyTerm, m_at.purchaseDate,
        m_at.price, m_at.replacementCost, m_at.location,  m_at.room,         m_at.collection,
        m_at.heir,  m_at.imageName};
    fields << m_at.texts << m_at.tags;
    for (const QList<qsizetype>& custom : m_custom)
        fields << custom;
    for (const QList<qsizetype>& positions : std::as_const(fields))
        if (positions.size() > 1)
            m_filledFields << positions;
}

// Each amount column is read in one money form, the one that reads its cells in the lines that
// make items.
void CsvImportJob::findAmountForms()
{
    QHash<qsizetype, QSet<QString>> cells;
    // Indexing alone makes the entry, so a column without any value gets a form too and amount()
    // finds one for each column it can meet.
    for (const qsizetype column : m_at.price + m_at.replacementCost)
        cells[column];
    for (qsizetype i = 1; i < m_request.lines.size(); ++i) {
        const QStringList& line = m_request.lines.at(i);
        // Lines that make no item have no say in the form, as their amounts are not imported.
        if (CsvColumns::cell(m_at.name, line).value_or(QString()).isEmpty())
            continue;
        // The set keeps each distinct text once, so an amount repeated on many lines is weighed
        // only once.
        for (auto column = cells.begin(); column != cells.end(); ++column)
            if (column.key() < line.size() && !line.at(column.key()).isEmpty())
                column->insert(line.at(column.key()));
    }
    for (auto column = cells.cbegin(); column != cells.cend(); ++column)
        m_amountColumns[column.key()].form =
            CsvAmountForm::of(column->values(), m_request.amountDecimalMark);
}

// The fields of columns without a field, of columns whose field an earlier column of the line
// fills, and those beyond the title line's columns, which have no column to be mapped through.
void CsvImportJob::countFieldsLeftOut(const QStringList& line)
{
    for (const qsizetype column : std::as_const(m_unmapped))
        if (column < line.size() && holdsText(line.at(column)))
            tally(column, Reason::NotImported, line.at(column));
    // Suppose columns 2 and 5 both feed the notes and firstIn() takes column 2: a text in column 5
    // is then tallied as FieldFilled. On a line where column 5 is taken, column 2 is the one
    // looked at.
    for (const QList<qsizetype>& positions : std::as_const(m_filledFields)) {
        const qsizetype taken = CsvColumns::firstIn(positions, line);
        for (const qsizetype column : positions)
            if (column != taken && column < line.size() && holdsText(line.at(column)))
                tally(column, Reason::FieldFilled, line.at(column));
    }
    // With 5 titles and a line of 7 fields, the fields at 5 and 6 are looked at, and each that
    // holds text adds one. They are only counted, as they have no title to be listed under.
    for (qsizetype i = m_request.lines.first().size(); i < line.size(); ++i)
        if (holdsText(line.at(i)))
            ++m_valuesLeftOut.extraFields;
}

void CsvImportJob::tally(qsizetype column, Reason reason, const QString& cell)
{
    // The first cell of a column and reason is kept as the example; later ones only raise the
    // count.
    Tally& counted = m_tallies[column][size_t(reason)];
    if (counted.count++ == 0)
        counted.example = exampleOf(cell);
}

void CsvImportJob::collectValuesLeftOut()
{
    const QStringList& titles = m_request.lines.first();
    for (qsizetype column = 0; column < m_tallies.size(); ++column) {
        for (int reason = 0; reason < kReasons; ++reason) {
            const Tally& counted = m_tallies.at(column).at(size_t(reason));
            // The entries come out by column and then by reason. value() gives an empty text
            // beyond the end of a list, which is needed because the tallies are as long as the
            // longer of the titles and the mapping.
            if (counted.count)
                m_valuesLeftOut.columns.append({column, titles.value(column).trimmed(),
                                                m_request.toColumns.value(column), Reason(reason),
                                                counted.count, counted.example});
        }
    }
}

std::optional<double> CsvImportJob::decimalNumber(const QList<qsizetype>& positions,
                                                  const QStringList& line)
{
    const qsizetype column = CsvColumns::firstIn(positions, line);
    if (column < 0)
        return std::nullopt;
    const QString& cell = line.at(column);
    const std::optional<double> value = readOnce(
        m_decimals, cell, [](const QString& text) { return CsvCells::decimalNumber(text); });
    // No value and a cell with text means that the text could not be read. This runs for every
    // line, also when the failed reading comes from the map.
    if (!value && holdsText(cell))
        tally(column, Reason::UnreadNumber, cell);
    return value;
}

std::optional<double> CsvImportJob::wholeNumber(const QList<qsizetype>& positions,
                                                const QStringList& line)
{
    const std::optional<double> value = decimalNumber(positions, line);
    if (!value)
        return std::nullopt;
    // Cuts towards zero: 2.7 becomes 2 and -2.7 becomes -2. Adding 0.0 turns the negative zero
    // that -0.5 leaves into a plain zero.
    const double whole = std::trunc(*value) + 0.0;
    // The cut value is still imported, and the cell is tallied for its lost fraction. The column
    // found again here is the one decimalNumber() read, as the arguments are the same.
    if (whole != *value) {
        const qsizetype column = CsvColumns::firstIn(positions, line);
        tally(column, Reason::FractionCut, line.at(column));
    }
    return whole;
}

std::optional<double> CsvImportJob::amount(const QList<qsizetype>& positions,
                                           const QStringList& line)
{
    const qsizetype column = CsvColumns::firstIn(positions, line);
    if (column < 0)
        return std::nullopt;
    const QString& cell = line.at(column);
    // The values read are kept for each column and not for the whole file, because the same text
    // can mean different amounts under the money forms of two columns.
    AmountColumn& amounts = m_amountColumns[column];
    const std::optional<double> value = readOnce(
        amounts.values, cell, [&amounts](const QString& text) { return amounts.form.read(text); });
    // An amount that the form can read in two ways is reported apart from one it cannot read at
    // all.
    if (!value && holdsText(cell))
        tally(column, amounts.form.readsTwoWays(cell) ? Reason::TwoWayAmount : Reason::UnreadAmount,
              cell);
    return value;
}

std::optional<QDateTime> CsvImportJob::date(const QList<qsizetype>& positions,
                                            const QStringList& line)
{
    const qsizetype column = CsvColumns::firstIn(positions, line);
    if (column < 0)
        return std::nullopt;
    const QString& cell = line.at(column);
    const CsvCells::DateCell read = readOnce(m_dates, cell, [this](const QString& text) {
        return CsvCells::readDate(text, m_request.dateFormat);
    });
    // The changes are tested before the missing date, so that a cell is tallied under one reason
    // at most, the more exact one.
    if (read.change == CsvCells::DateChange::OutOfRange)
        tally(column, Reason::DateOutOfRange, cell);
    else if (read.change == CsvCells::DateChange::RestLeftOut)
        tally(column, Reason::DateRestCut, cell);
    else if (!read.date && holdsText(cell))
        tally(column, Reason::UnreadDate, cell);
    return read.date;
}

void CsvImportJob::setFields(SB_InventoryItem& item, const QStringList& line)
{
    // A text field without a cell becomes an empty text, whereas the numbers, dates and amounts
    // below stay unset when there is nothing to read.
    for (qsizetype i = 0; i < qsizetype(std::size(kTextFields)); ++i)
        item.*kTextFields[i].field = CsvColumns::cell(m_at.texts.at(i), line).value_or(QString());
    item.quantity = wholeNumber(m_at.quantity, line);
    item.yearBuilt = wholeNumber(m_at.yearBuilt, line);
    item.warrantyTerm = wholeNumber(m_at.warrantyTerm, line);
    item.purchaseTS = date(m_at.purchaseDate, line);
    item.purchasePrice = amount(m_at.price, line);
    item.replacementCost = amount(m_at.replacementCost, line);
    // The first two custom fields hold numbers, the other five text.
    item.customA = decimalNumber(m_custom[0], line);
    item.customB = decimalNumber(m_custom[1], line);
    const TextField customTexts[] = {&SB_InventoryItem::customC, &SB_InventoryItem::customD,
                                     &SB_InventoryItem::customE, &SB_InventoryItem::customF,
                                     &SB_InventoryItem::customG};
    // The texts start at the third custom field, so i from 0 to 4 reads m_custom[2] to
    // m_custom[6].
    for (int i = 0; i < 5; ++i)
        item.*customTexts[i] = CsvColumns::cell(m_custom[i + 2], line).value_or(QString());
}

void CsvImportJob::setReferences(SB_InventoryItem& item, const QStringList& line) const
{
    // Looks the cell's name up in the map of its kind. createNamedRecords() has to have seen the
    // line before, or a name that is new on it would not be found.
    const auto id = [&line](const QList<qsizetype>& positions, const Ids& ids) {
        return CsvColumns::reference(
            CsvColumns::cell(positions, line), [&ids](const QString& name) {
                const auto found = ids.constFind(name);
                return found == ids.cend() ? QNData::Text() : QNData::Text(*found);
            });
    };
    item.locationID = id(m_at.location, m_locationIds);
    item.roomID = id(m_at.room, m_roomIds);
    item.collectionID = id(m_at.collection, m_collectionIds);
    item.heirID = id(m_at.heir, m_contactIds);
    item.tags = makeIdList();
    // Each of the ten tag fields gives one tag at most, and empty ones leave no gap in the list.
    for (const QList<qsizetype>& positions : m_at.tags) {
        const QNData::Text tag = id(positions, m_tagIds);
        if (!tag.value_or(QString()).isEmpty())
            item.tags->append(*tag);
    }
}

// The photo and receipt columns hold "label,path".
void CsvImportJob::planListedFiles(const std::shared_ptr<SB_InventoryItem>& item,
                                   const QStringList& line)
{
    for (const qsizetype column : {m_photoColumn, m_receiptColumn}) {
        if (column >= line.size())
            continue;
        // The first part is the label and the second the path; "Front,a.jpg" gives "Front" and
        // "a.jpg". Further parts are ignored, and a cell without a comma or with an empty path
        // plans nothing and reports nothing.
        const QStringList parts = line.at(column).split(u',');
        if (parts.size() < 2 || parts.at(1).isEmpty())
            continue;
        const QString& label = parts.at(0);
        const QString& path = parts.at(1);
        QString reason;
        const QString source = listedFile(path, &reason);
        // A receipt may be any regular file, but a photo has to pass isImage. When the request
        // brings no such function, photos are left out as no pictures.
        if (source.isEmpty())
            leaveOut(path, reason);
        else if (column == m_receiptColumn)
            storeReceiptForItem(item, path, source, label);
        else if (m_request.pictures.isImage && m_request.pictures.isImage(path))
            storePhotoForItem(item, path, source, label);
        else
            leaveOut(path, Messages::tr("not a picture"));
    }
}

QString CsvImportJob::listedFile(const QString& path, QString* reason) const
{
    const QString& folder = m_request.imageFolder;
    // A relative path is held to the image folder, while an absolute one may lead to any regular
    // file, since the CSV file names it outright. The reason is set only where the result is
    // empty.
    if (QDir::isRelativePath(path)) {
        // The working folder means nothing to a desktop application.
        if (folder.isEmpty()) {
            *reason = Messages::tr("a relative path needs an image folder");
            return {};
        }
        const QString file = SafePath::regularFileInside(folder + u'/' + path, folder);
        if (file.isEmpty())
            *reason = notAFileInTheFolder();
        return file;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        *reason = Messages::tr("the file cannot be found");
        return {};
    }
    // A folder cannot be copied, and reading a device, socket or FIFO could block.
    if (!info.isFile()) {
        *reason = notARegularFile();
        return {};
    }
    // Links are resolved here, so the copy later reads the file they lead to.
    return info.canonicalFilePath();
}

void CsvImportJob::planImageNames(const std::shared_ptr<SB_InventoryItem>& item,
                                  const QStringList& line)
{
    const QString& folder = m_request.imageFolder;
    const qsizetype column = CsvColumns::firstIn(m_at.imageName, line);
    const QString cell = column < 0 ? QString() : line.at(column);
    // Without an image folder the names cannot be looked up, so the cell is tallied under its
    // column instead of being listed name by name.
    if (folder.isEmpty() && holdsText(cell))
        tally(column, Reason::NoImageFolder, cell);
    if (folder.isEmpty() || cell.isEmpty())
        return;
    QStringList names{cell};
    // Only a cell with a comma is split and trimmed: "a.jpg, b.jpg" gives "a.jpg" and "b.jpg", and
    // empty parts fall away. A cell without one is taken exactly as it stands, blanks included.
    if (cell.contains(u',')) {
        names.clear();
        for (const QString& part : cell.split(u','))
            if (const QString name = withoutBlanks(part); !name.isEmpty())
                names << name;
    }
    for (const QString& name : std::as_const(names)) {
        const QString path = folder + u'/' + name;
        const QString source = SafePath::regularFileInside(path, folder);
        if (source.isEmpty())
            leaveOut(name, notAFileInTheFolder());
        else if (m_request.pictures.isImage && m_request.pictures.isImage(path))
            storePhotoForItem(item, name, source, {});
        else
            leaveOut(name, Messages::tr("not a picture"));
    }
}

void CsvImportJob::storePhotoForItem(const std::shared_ptr<SB_InventoryItem>& item,
                                     const QString& named, const QString& source,
                                     const QString& label)
{
    storeFile(item, named, source, label, false);
}

void CsvImportJob::storeReceiptForItem(const std::shared_ptr<SB_InventoryItem>& item,
                                       const QString& named, const QString& source,
                                       const QString& label)
{
    storeFile(item, named, source, label, true);
}

void CsvImportJob::storeFile(const std::shared_ptr<SB_InventoryItem>& item, const QString& named,
                             const QString& source, const QString& label, bool receipt)
{
    // The document is made here but joins the records only in placeFiles(), once its file has been
    // copied. Until then it is held by the planned file alone.
    auto document = std::make_shared<QNP_InventoryDocument>();
    document->ID = QNData::GetUUID();
    document->itemID = item->ID;
    document->name = label.isEmpty() ? item->Name : label;
    document->desc = QStringLiteral("");
    document->dateAdded = Clock::now();
    // placeFiles() tells receipts from photos by this type.
    if (receipt)
        document->type = 2;
    PlannedFile file;
    file.item = item;
    file.document = document;
    file.named = named;
    file.source = source;
    const QDir folder(m_folder);
    // The copy is named after the document's new ID and keeps the last extension of the name
    // given: "desk.JPG" becomes the ID followed by ".JPG". Two sources with the same name
    // therefore do not clash.
    file.target = folder.filePath(*document->ID + u'.' + QFileInfo(named).suffix());
    // The path is only planned; the document gets it when the thumbnail has really been written.
    file.thumbnail = folder.filePath(*document->ID + QStringLiteral("_t.jpg"));
    document->path = file.target;
    m_files.append(std::move(file));
}

void CsvImportJob::leaveOut(const QString& named, const QString& reason)
{
    // An entry with a reason has neither item nor document. run() skips it and placeFiles()
    // reports it before reaching for either, so the reason must not be a null text.
    PlannedFile file;
    file.named = named;
    file.error = reason;
    m_files.append(std::move(file));
}

void CsvImportJob::run()
{
    // A second call does nothing. Otherwise the copies would meet their own targets, which
    // QFile::copy() refuses to replace, and files already copied would be given an error.
    if (m_ran)
        return;
    m_ran = true;
    for (PlannedFile& file : m_files) {
        if (!file.error.isNull())
            continue;
        // Looked at again: what stands at the path may have changed since the plan.
        if (!QFileInfo(file.source).isFile()) {
            file.error = notARegularFile();
            continue;
        }
        QFile source(file.source);
        if (!source.copy(file.target)) {
            file.error = source.errorString();
            continue;
        }
        // Set before the thumbnail is tried: a file whose thumbnail fails is still imported, just
        // without one.
        file.copied = true;
        QImage thumbnail = m_request.pictures.preview
                               ? m_request.pictures.preview(file.source, kThumbnailSize)
                               : QImage();
        // The preview function may return a larger picture than asked for. One of 400 x 280 is
        // scaled, as 400 exceeds 229, while one of 200 x 280 is kept. A null image has no size,
        // passes this test and is not written.
        if (thumbnail.width() > kThumbnailSize.width() ||
            thumbnail.height() > kThumbnailSize.height())
            thumbnail = ImageUtils::imageByScalingProportionallyToSize(thumbnail, kThumbnailSize);
        file.thumbnailWritten =
            !thumbnail.isNull() && ImageUtils::writeToFilePath(thumbnail, file.thumbnail);
    }
}

QStringList CsvImportJob::placeFiles()
{
    QStringList leftOut;
    // Expects run() to have finished, as a file not yet copied would be listed as left out. It is
    // meant to be called once: a second call would append the same documents again.
    for (const PlannedFile& file : std::as_const(m_files)) {
        if (!file.copied) {
            leftOut << Messages::tr("\"%1\": %2").arg(file.named, file.error);
            continue;
        }
        if (file.thumbnailWritten)
            file.document->thumbnail = file.thumbnail;
        m_records->documents->append(file.document);
        std::optional<QString>& first =
            file.document->type == 2 ? file.item->InvoiceDocumentID : file.item->PrimaryDocumentID;
        // Files are taken in the order planned, so the first receipt copied becomes the item's
        // invoice and the first photo its primary document; later ones are only added to the
        // documents. A photo that failed to copy leaves the place to the next.
        if (!first)
            first = file.document->ID;
    }
    return leftOut;
}

void CsvImportJob::removeCopies()
{
    // Deletes only what the flags say this job wrote, so a target that was there before and made
    // the copy fail is kept. The records are not changed, and any document already placed still
    // names its file; this is for an import that is given up.
    for (const PlannedFile& file : std::as_const(m_files)) {
        if (file.copied)
            QFile::remove(file.target);
        if (file.thumbnailWritten)
            QFile::remove(file.thumbnail);
    }
}
