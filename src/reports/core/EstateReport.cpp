/*
 * Builds a report on the contacts who are heirs to items, either as a block per heir with an item
 * table and a total, or as plain contact blocks. Construction runs a fixed chain: getReportData
 * copies the store's data into m_heirs, layOut walks a cursor through them and fills m_pages with
 * placed elements, and the page count is then taken from m_pages. Painting looks up a page's
 * elements and draws them, reading picture files at that point. Positions lie in one tall view
 * where page p starts at p times the page height, the title page taking the first stretch.
 */
#include "EstateReport.h"

#include "ListReportEngine.h"
#include "ReportImageLoader.h"
#include "ReportText.h"
#include "ReportTextFit.h"
#include "media/core/ImageResizer.h"
#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// One rule serves isHeir and getHeirItemList, so a contact that passes the first has at least one
// item in the second. An empty or missing ID matches nothing, which keeps items without an heir
// from being tied to a contact without an ID.
bool namesHeir(const SB_InventoryItem& item, const std::optional<QString>& heirID)
{
    return !item.archived && item.heirID && !item.heirID->isEmpty() && heirID &&
           *item.heirID == *heirID;
}

} // namespace

// Where the layout stands: content page p (1 for the page after the title page) and y from the
// top of that page; and the texts it has fitted.
struct EstateReport::Cursor {
    int p = 1;
    double y = kPageTop;
    // True while nothing stands on page p. layOut checks it so that a page turned at the very end
    // of one heir's block is used by the next heir and not left blank.
    bool pageEmpty = true;
    ReportTextFit fit;
};

EstateReport::EstateReport(const QPageLayout& layout, const ReportHead& head,
                           const Options& options)
    : DetailedReportFrame(layout, head, Choices{options.valueType, false, {}, {}},
                          PaperHeight::A4Trimmed),
      m_options(options)
{
    setFilterBlock(QString(), m_options.filterHeir.value_or(QString()));
    getReportData();
    // Replaces the heir's name set above, since the title page has to say why no block follows.
    if (m_heirs.isEmpty())
        setFilterBlock(QString(), noHeirText());
    layOut();
    // Needs the finished layout: the count is the number of lists in m_pages, which is zero when
    // there is no heir.
    computeEntriesFromTableRecords(int(m_pages.size()));
}

QString EstateReport::noHeirText() const
{
    const QString chosen = m_options.filterHeir.value_or(QString()).trimmed();
    // The sentence with a name needs both a chosen ID and a name that is not blank.
    if (m_options.filterByHeirID && !chosen.isEmpty())
        return tr("%1 is not the heir of any item.").arg(ReportText::isolated(chosen));
    return tr("No contact is the heir of an item yet. An item's heir is chosen in the item's "
              "editor.");
}

double EstateReport::textWidth() const
{
    // With items, the 165 leaves room for the amounts, which start at T + 51 and end at T + 161, 4
    // points short of the page's right edge.
    return m_options.addInventoryItemList ? pageWidth() - 165 : pageWidth() - 200;
}

bool EstateReport::isHeir(const std::optional<QString>& contactID)
{
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    if (!model || !model->assetscat)
        return false;
    for (const std::shared_ptr<SB_InventoryItem>& item : std::as_const(*model->assetscat))
        if (item && namesHeir(*item, contactID))
            return true;
    return false;
}

// Items come in the store's order, and the pointers are to the store's own records, not to copies.
QList<std::shared_ptr<SB_InventoryItem>>
EstateReport::getHeirItemList(const std::optional<QString>& heirID)
{
    QList<std::shared_ptr<SB_InventoryItem>> items;
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    if (!model || !model->assetscat)
        return items;
    for (const std::shared_ptr<SB_InventoryItem>& item : std::as_const(*model->assetscat))
        if (item && namesHeir(*item, heirID))
            items.append(item);
    return items;
}

double EstateReport::valueOf(const SB_InventoryItem& item, qint32 valueType,
                             const ItemValues& snapshot)
{
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    double base = item.purchasePrice.value_or(0);
    if (valueType == 1)
        base = ListReportEngine::replacementValue(item);
    // The quantity counts when prices are per unit and the item has one: a price of 50 with
    // quantity 3 gives 150, and 50 when either condition fails.
    const bool perUnit = model && model->unitPrice && item.quantity;
    const double value = base * (perUnit ? RecordScan::wholeNumber(item.quantity) : 1);
    // Without a logged value the item falls through to its purchase price, times the quantity
    // where that applies.
    if (valueType == 2) {
        // The newest snapshot's entry, as logged: never multiplied by the quantity.
        if (const QNP_CategoryLog* entry = snapshot.rawEntry(item); entry && entry->value)
            return *entry->value;
    }
    return value;
}

QString EstateReport::locationText(const SB_InventoryItem& item)
{
    QNData* store = QNData::shared();
    QString location;
    if (const auto record = store->getLocationFromID(item.locationID))
        location = ShownName::of(record->name);
    // A room that is unset, or whose record is not found, leaves the location alone, which may
    // itself be empty.
    if (!item.roomID || item.roomID->isEmpty())
        return location;
    const auto room = store->getRoomFromID(item.roomID);
    if (!room)
        return location;
    const QString roomName = ShownName::of(room->name);
    return location.isEmpty() ? roomName
                              : QStringLiteral("%1 - %2").arg(ReportText::isolated(roomName),
                                                              ReportText::isolated(location));
}

// An address typed as "1 High St", an empty line and "Leeds" gives "1 High St, Leeds".
QString EstateReport::flatLine(const std::optional<QString>& text)
{
    if (!text)
        return {};
    // Breaks as typed on any system, an empty line giving no comma of its own.
    QStringList lines = ReportText::lines(*text);
    // Lines of spaces alone go too, but the lines that stay are not trimmed.
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines.join(QStringLiteral(", "));
}

void EstateReport::getReportData()
{
    QNData* store = QNData::shared();
    const std::shared_ptr<QNP_Model> model = store->appData();
    if (!model || !model->contacts)
        return;
    const ItemValues snapshot(*model);
    for (const std::shared_ptr<QNP_Contact>& contact : std::as_const(*model->contacts)) {
        // Each call walks the item list until it finds a match, so the pass costs up to contacts
        // times items.
        if (!contact || !isHeir(contact->ID))
            continue;
        if (m_options.filterByHeirID && contact->ID != m_options.filterByHeirID)
            continue;
        Heir heir{contact->ID.value_or(QString()),      ShownName::of(contact->name),
                  contact->address.value_or(QString()), contact->phone.value_or(QString()),
                  contact->email.value_or(QString()),   {}};
        if (m_options.addInventoryItemList) {
            for (const std::shared_ptr<SB_InventoryItem>& item : getHeirItemList(contact->ID)) {
                HeirItem entry{ShownName::of(item->Name),
                               valueOf(*item, m_options.valueType, snapshot),
                               locationText(*item),
                               false,
                               {}};
                if (m_options.showItemPhoto) {
                    const auto document =
                        store->getAnyOrMainDocumentForItemID(item->ID, item->PrimaryDocumentID);
                    // Depends on the document alone: the layout keeps the picture's space even
                    // when no path could be resolved.
                    entry.hasPicture = bool(document);
                    if (document && document->path)
                        entry.picturePath =
                            ReportImageLoader::resolvedPath(*document->path, inventoryFolder());
                }
                heir.items.append(entry);
            }
        }
        m_heirs.append(heir);
        // At most one block prints for a chosen heir, even if two contacts shared the ID.
        if (m_options.filterByHeirID)
            break;
    }
}

void EstateReport::layOut()
{
    Cursor at;
    for (qsizetype i = 0; i < m_heirs.size(); ++i) {
        if (m_options.addInventoryItemList && i > 0 && !at.pageEmpty) {
            // Every heir after the first starts at the top of a page.
            ++at.p;
            at.y = kPageTop;
            at.pageEmpty = true;
        }
        // Contact blocks share pages, the cursor carrying on from the previous block; item lists
        // rely on the page turn above.
        if (m_options.addInventoryItemList)
            layOutItemList(m_heirs.at(i), at);
        else
            layOutContact(m_heirs.at(i), at);
    }
}

namespace {

// Places the elements of the estate report's pages as the cursor moves down them.
struct Placer {
    QList<QList<ReportElement>>& pages;
    double H;

    // p counts from 1, the list from 0. Pages that got nothing are filled in as empty lists:
    // adding to page 3 when one list exists makes three and uses the last.
    void add(int p, ReportElement element)
    {
        while (pages.size() < p)
            pages.append(QList<ReportElement>());
        pages[p - 1].append(std::move(element));
    }
};

} // namespace

// Relies on layOut starting each heir at the top of a page, because the heading lines move y
// without a page check. From 25 they fall at 40, 54, 68, 82 and 104, and the first item at 122.
void EstateReport::layOutItemList(const Heir& heir, Cursor& at)
{
    const double H = pageHeight();
    const double T = textWidth();
    Placer place{m_pages, H};
    const auto newPage = [&] {
        ++at.p;
        at.y = kPageTop;
        at.pageEmpty = true;
    };
    // Turns the page as soon as less than kPageBottom is left under the new y, so y can jump back
    // to kPageTop; what follows must read at.p and at.y anew.
    const auto advance = [&](double d) {
        at.y += d;
        if (at.y + kPageBottom > H)
            newPage();
    };
    const auto text = [&](ReportStyle style, double x, double width, const QString& line) {
        place.add(at.p, at.fit.elidedLine(style, {x, at.p * H + at.y}, width, line));
        at.pageEmpty = false;
    };

    at.y += heirBottomMargin;
    text(ReportStyle::EstateHeir, headerStartX, T, heir.name);
    at.y += contactInfoRowH;
    text(ReportStyle::Item, 25, T, tr("Address: %1").arg(flatLine(heir.address)));
    at.y += contactInfoRowH;
    text(ReportStyle::Item, 25, T, tr("Phone:   %1").arg(flatLine(heir.phone)));
    at.y += contactInfoRowH;
    text(ReportStyle::Item, 25, T, tr("Email:   %1").arg(flatLine(heir.email)));
    at.y += 22;
    text(ReportStyle::EstateHeir, 25, T - 10, tr("Item list:"));
    at.y += 18;
    if (heir.items.isEmpty())
        return;
    // The number column is as wide as the heir's largest number, so that no number is cut;
    // the name and location columns move right by what it grows, the amounts stay.
    const double numberWidth =
        std::max(kNumberWidth, at.fit.width(ReportStyle::Item, QString::number(heir.items.size())));
    // At the least width of 14, names start at 46 and are T wide; with numbers 20 wide they start
    // at 52 and are T - 6 wide. Their right edge stays at T + 46, 5 points before the amounts.
    const double nameX = 30 + numberWidth + 2;
    const double nameWidth = T + 46 - nameX;
    double total = 0;
    int n = 0;
    for (const HeirItem& item : heir.items) {
        text(ReportStyle::Item, 30, numberWidth, QString::number(++n));
        text(ReportStyle::Item, nameX, nameWidth, item.name);
        text(ReportStyle::EstateValue, T + 51, 110, ListReportEngine::currencyText(item.value));
        advance(locationInfoRowH);
        text(ReportStyle::EstateLocation, nameX, nameWidth - 16, item.location);
        if (m_options.showItemPhoto && item.hasPicture) {
            // The picture and its gaps take 108 points on top of the 20 kept free, so a page with
            // less than 128 left is turned first and the picture is not split.
            if (at.y + kPageBottom + maxImageH + 2 * imageVSpacing > H)
                newPage();
            at.y += imageVSpacing;
            place.add(at.p, ReportElement::picture({0, at.p * H + at.y}, maxImageW(), maxImageH,
                                                   item.picturePath));
            at.pageEmpty = false;
            advance(maxImageH + imageVSpacing);
        }
        advance(20);
        total += item.value;
    }
    // The sum rule lies 14 above the line of the total and spans the amounts column alone.
    const double ruleY = std::floor(at.p * H + at.y - 14);
    place.add(at.p, ReportElement::rule({T + 51, ruleY, T + 161, ruleY}, 0.2, 0.2));
    text(ReportStyle::Item, 25, T, tr("Heir signature:"));
    text(ReportStyle::Item, T - 19, 70, tr("Total:"));
    text(ReportStyle::EstateValue, T + 51, 110, ListReportEngine::currencyText(total));
    // This may turn to a page with nothing on it; at.pageEmpty then keeps layOut from turning
    // again.
    advance(18);
}

void EstateReport::layOutContact(const Heir& heir, Cursor& at)
{
    const double H = pageHeight();
    const double T = textWidth();
    Placer place{m_pages, H};
    const auto advance = [&](double d) {
        at.y += d;
        if (at.y + kPageBottom > H) {
            ++at.p;
            at.y = kPageTop;
            at.pageEmpty = true;
        }
    };
    const auto text = [&](ReportStyle style, const QString& line) {
        place.add(at.p, at.fit.elidedLine(style, {headerStartX, at.p * H + at.y}, T, line));
        at.pageEmpty = false;
    };

    // Needs no page check: y is at the page top or, after the last advance, at most H - 20, so the
    // name falls at H - 5 or higher.
    at.y += heirBottomMargin;
    text(ReportStyle::EstateHeir, heir.name);
    advance(18);
    text(ReportStyle::Item, flatLine(heir.address));
    // The phone and e-mail as stored: a second number typed on a line of its own prints on a
    // row of its own.
    for (const QString* field : {&heir.phone, &heir.email})
        for (const QString& line : ReportText::lines(*field)) {
            // Moving before each line, not after it, lets a long run of numbers go on to the next
            // page.
            advance(18);
            text(ReportStyle::Item, line);
        }
    // The rule closes this block; its 16 points fit within the 20 kept free at the page's foot.
    const double ruleY = std::floor(at.p * H + at.y + 16);
    place.add(at.p, ReportElement::rule({0, ruleY, pageWidth(), ruleY}, 0.2, 0.2));
    advance(24);
}

QList<ReportElement> EstateReport::elementsOfPage(int page) const
{
    // Page 1 is the title page, so page 2 reads list 0. A page outside the layout gives an empty
    // list, not an error.
    const qsizetype index = page - 2;
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : QList<ReportElement>();
}

void EstateReport::drawContentPage(QPainter& painter, int page)
{
    for (const ReportElement& element : elementsOfPage(page)) {
        // Pictures take their own path: the element holds just a file path, and the file is read
        // while painting.
        if (element.kind == ReportElement::Picture)
            drawPicture(painter, element);
        else
            drawElement(painter, element);
    }
}

void EstateReport::drawPicture(QPainter& painter, const ReportElement& element) const
{
    // Read at three times its printed height, as the report's other pictures are.
    const QSizeF target(element.width, element.height * ReportImageLoader::kOversampling);
    const QImage loaded = ReportImageLoader::load(element.path, target);
    // A picture that cannot be read leaves its space blank, as the layout around it is already
    // fixed.
    if (loaded.isNull())
        return;
    const QImage picture = ImageResizer::resizeMaintainingAspectRatioWithSize(target, loaded);
    if (picture.isNull() || picture.height() <= 0)
        return;
    // The width follows from the printed height: a 400 by 300 picture printed 100 high is 133
    // wide, centred in the element's width. The element's x is not read, as the layout puts it at
    // 0.
    const double w = picture.width() * element.height / picture.height();
    painter.drawImage(QRectF((element.width - w) / 2, element.at.y(), w, element.height), picture);
}
