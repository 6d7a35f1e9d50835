#include "ReportRequests.h"

#include "ReportsViewController.h"
#include "reports/core/ReportDates.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/ShownName.h"
#include "ui/common/SegmentedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

const QColor kSystemOrange(255, 149, 0);
const QColor kSubtitleGrey = QColor::fromRgbF(0.4f, 0.4f, 0.4f, 1.0f);

bool on(const ReportsViewController& screen, const QString& name)
{
    const auto* box = screen.findChild<QCheckBox*>(name);
    return box && box->isChecked();
}

qint32 segment(const ReportsViewController& screen, const QString& name)
{
    const auto* control = screen.findChild<SegmentedControl*>(name);
    return control ? control->selectedSegment() : -1;
}

QString text(const ReportsViewController& screen, const QString& name)
{
    const auto* field = screen.findChild<QLineEdit*>(name);
    return field ? field->text() : QString();
}

// Copies a chosen record's ID into the filter and answers its name; none without a record.
template <class Record>
ReportHead::Text take(const std::shared_ptr<Record>& record, ReportHead::Text& filterID)
{
    if (!record)
        return std::nullopt;
    filterID = record->ID;
    return ShownName::of(record->name);
}

} // namespace

ReportHead ReportRequests::titles(const ReportsViewController& screen, const QString& subTitle,
                                  const QString& titleField)
{
    ReportHead head;
    head.mainTitle = ReportsViewController::tr("Stowbook Report");
    head.subTitle = subTitle;
    head.customTitle = text(screen, titleField);
    head.titleColor = kSystemOrange;
    head.subTitleColor = kSubtitleGrey;
    return head;
}

ReportHead ReportRequests::head(ReportsViewController& screen, const QString& subTitle,
                                const QString& titleField)
{
    ReportsViewController::FilterIDs& ids = screen.filterIDs();
    ids.location = ids.room = ids.collection = ids.tag = std::nullopt;
    ReportHead head = titles(screen, subTitle, titleField);
    head.filterByTagName = take(screen.selectedTagRow(), ids.tag);
    head.filterByLocationName = take(screen.selectedLocationRow(), ids.location);
    head.filterByRoomName = take(screen.selectedRoomRow(), ids.room);
    head.filterByCollectionName = take(screen.selectedCollectionRow(), ids.collection);
    head.filterByLocationID = ids.location;
    head.filterByRoomID = ids.room;
    head.filterByCollectionID = ids.collection;
    head.filterByTagID = ids.tag;
    return head;
}

ReportRequests::ItemList ReportRequests::itemList(ReportsViewController& screen)
{
    ItemList request;
    request.head = head(screen, ReportsViewController::tr("Item List Report"),
                        QStringLiteral("r1_CustomTitle"));
    ListReportOptions& o = request.options;
    const qint32 serialOrValue = segment(screen, QStringLiteral("r1_SerialOrValue"));
    o.firstSortBy = segment(screen, QStringLiteral("r1_SortCtl"));
    o.isAscending = segment(screen, QStringLiteral("r1_AscendingCtl")) == 0;
    o.includeLocation = on(screen, QStringLiteral("r1_LocationCheck"));
    o.includeRoom = on(screen, QStringLiteral("r1_RoomCheck"));
    o.includeSN = serialOrValue == 0;
    o.includeTotalValue = on(screen, QStringLiteral("r1_ValueCheck"));
    o.includeValue = serialOrValue == 1;
    o.includeCustom = serialOrValue == 2;
    o.customValueID = segment(screen, QStringLiteral("r1_customFieldSegment"));
    o.includeQuantities = on(screen, QStringLiteral("r1_Quantities"));
    o.showColumnNames = on(screen, QStringLiteral("r1_ShowColumnNames"));
    o.valueType = segment(screen, QStringLiteral("reportValueTypeSeg"));
    o.includeImage = on(screen, QStringLiteral("r1_includeImage"));
    o.imageSz = segment(screen, QStringLiteral("r1_imageSzSeg"));
    o.filterByDate = on(screen, QStringLiteral("filterByDateCtl"));
    o.filterByDateFrom = screen.date(ReportsViewController::FilterFrom);
    o.filterByDateTo = screen.date(ReportsViewController::FilterTo);
    return request;
}

ReportRequests::DateFilter ReportRequests::dateFilter(const ReportsViewController& screen)
{
    return {on(screen, QStringLiteral("filterByDateCtl")),
            screen.date(ReportsViewController::FilterFrom),
            screen.date(ReportsViewController::FilterTo)};
}

DetailedReportFrame::Choices ReportRequests::choices(qint32 valueType, const DateFilter& dates)
{
    return {valueType, dates.filterByDate, dates.filterByDateFrom, dates.filterByDateTo};
}

ReportRequests::Comprehensive ReportRequests::comprehensive(ReportsViewController& screen)
{
    Comprehensive r;
    r.head = head(screen, ReportsViewController::tr("Comprehensive Report"),
                  QStringLiteral("r2_CustomTitle"));
    r.firstSortBy = segment(screen, QStringLiteral("r2_SortCtl"));
    r.isAscending = segment(screen, QStringLiteral("r2_AscendingCtl")) == 0;
    r.includeImage = on(screen, QStringLiteral("r2_ImageCheck"));
    r.includeTotals = on(screen, QStringLiteral("r2_totalCheck"));
    r.appendInvoice = on(screen, QStringLiteral("r2_appendInvoice"));
    // Invoice pages and two items a page are never asked for together.
    r.includeTwoPerPage = !r.appendInvoice && on(screen, QStringLiteral("r2_TwoItemsPerPageCheck"));
    // No entry chosen is index -1: no count.
    const auto* photos = screen.findChild<QComboBox*>(QStringLiteral("r2_NumPhotosCtl"));
    r.numOfPhotos = photos ? photos->currentIndex() + 1 : 0;
    r.valueType = segment(screen, QStringLiteral("reportValueTypeSeg"));
    r.dates = dateFilter(screen);
    return r;
}

ReportRequests::Warranty ReportRequests::warranty(ReportsViewController& screen)
{
    Warranty r;
    r.head = head(screen, ReportsViewController::tr("Warranty Report"),
                  QStringLiteral("r3_CustomTitle"));
    // The warranty page has no sort control of its own.
    WarrantyReportOptions& o = r.options;
    o.firstSortBy = segment(screen, QStringLiteral("r1_SortCtl"));
    o.isAscending = true;
    o.includeExpired = on(screen, QStringLiteral("r3_ExpiredCheck"));
    o.columns.includeLocation = on(screen, QStringLiteral("r3_LocationCheck"));
    o.columns.includeRoom = on(screen, QStringLiteral("r3_RoomCheck"));
    o.columns.includeSN = on(screen, QStringLiteral("r3_SerialNumCheck"));
    o.columns.includeValue = on(screen, QStringLiteral("r3_ValueCheck"));
    return r;
}

ReportRequests::Summary ReportRequests::summary(ReportsViewController& screen)
{
    Summary r;
    r.head =
        head(screen, ReportsViewController::tr("Summary Report"), QStringLiteral("r4_CustomTitle"));
    r.valueType = segment(screen, QStringLiteral("reportValueTypeSeg"));
    r.dates = dateFilter(screen);
    return r;
}

ReportRequests::Photo ReportRequests::photo(ReportsViewController& screen)
{
    Photo r;
    r.head = head(screen, ReportsViewController::tr("Photo/Document Report"),
                  QStringLiteral("r5_CustomTitle"));
    r.documentType = segment(screen, QStringLiteral("r5_documentTypeCtl"));
    r.includePhotoName = on(screen, QStringLiteral("r5_includePhotoNameCheck"));
    r.includeQuantity = on(screen, QStringLiteral("r5_Quantity"));
    r.includePageBreakForRooms = on(screen, QStringLiteral("r5_PageBreaks"));
    r.photoQuality = segment(screen, QStringLiteral("r5_photoQuality"));
    r.groupBy = segment(screen, QStringLiteral("r5_groupBy"));
    r.dates = dateFilter(screen);
    return r;
}

ReportRequests::Estate ReportRequests::estate(ReportsViewController& screen)
{
    Estate r;
    ReportsViewController::FilterIDs& ids = screen.filterIDs();
    ids.heir = std::nullopt;
    if (const auto heir = screen.selectedHeirRow()) {
        ids.heir = heir->ID;
        r.heirName = ShownName::of(heir->name);
    }
    r.heirID = ids.heir;
    r.form = segment(screen, QStringLiteral("r6_documentTypeCtl"));
    r.valueType = segment(screen, QStringLiteral("reportValueTypeSeg"));
    const QString title = QStringLiteral("r6_CustomTitle");
    if (r.form == 0) {
        r.head = head(screen, ReportsViewController::tr("Estate Report - Item List"), title);
        r.itemList.includeTotalValue = false;
        r.itemList.includeAll = on(screen, QStringLiteral("heirReportItemCheck"));
        r.itemList.valueType = r.valueType;
    } else if (r.form == 1) {
        r.head = titles(screen, ReportsViewController::tr("Estate Report - Heirs & Items"), title);
        r.addInventoryItemList = true;
        r.showItemPhoto = on(screen, QStringLiteral("r6_includeItemPhoto"));
    } else {
        r.head = titles(screen, ReportsViewController::tr("Estate Report - Heirs"), title);
    }
    return r;
}

ReportRequests::Insurance ReportRequests::insurance(ReportsViewController& screen)
{
    Insurance r;
    r.dateFrom = screen.date(ReportsViewController::From);
    r.dateTo = screen.date(ReportsViewController::To);
    const QString from = ReportDates::mediumDate(r.dateFrom.date());
    const QString to = ReportDates::mediumDate(r.dateTo.date());
    r.isInsurance = segment(screen, QStringLiteral("R8_typeCtl")) != 1;
    const QString subTitle = r.isInsurance
                                 ? ReportsViewController::tr("Insurance Report:   %1 - %2")
                                 : ReportsViewController::tr("Claims Report:   %1 - %2");
    r.head = head(screen, subTitle.arg(from, to), QStringLiteral("r7_CustomTitle"));
    return r;
}

ReportRequests::Loans ReportRequests::loans(ReportsViewController& screen)
{
    Loans r;
    LoanReport::Options& o = r.options;
    o.onlyOverdue = on(screen, QStringLiteral("onlyOverdueItemsBtn"));
    r.head = head(screen,
                  o.onlyOverdue ? ReportsViewController::tr("Loaned Items - overdue")
                                : ReportsViewController::tr("Loaned Items"),
                  QStringLiteral("r9_CustomTitle"));
    // The loans page has no sort or column controls: the item list page's are passed.
    o.firstSortBy = segment(screen, QStringLiteral("r1_SortCtl"));
    o.isAscending = segment(screen, QStringLiteral("r1_AscendingCtl")) == 0;
    o.includeLocation = on(screen, QStringLiteral("r1_LocationCheck"));
    o.includeRoom = on(screen, QStringLiteral("r1_RoomCheck"));
    return r;
}

ReportRequests::Packing ReportRequests::packing(ReportsViewController& screen)
{
    Packing r;
    QString subTitle;
    ReportsViewController::FilterIDs& ids = screen.filterIDs();
    if (const auto list = screen.selectedPackingRow()) {
        ids.packing = list->ID;
        if (const auto info = QNData::shared()->getPackingListInfo(ids.packing))
            subTitle = info->name.value_or(QString());
    }
    r.head = head(screen, subTitle, QStringLiteral("r8_CustomTitle"));
    r.head.mainTitle = ReportsViewController::tr("Packing List Report");
    PackingReport::Options& o = r.options;
    o.firstSortBy = segment(screen, QStringLiteral("r1_SortCtl"));
    o.isAscending = segment(screen, QStringLiteral("r1_AscendingCtl")) == 0;
    o.includeLocation = on(screen, QStringLiteral("r1_LocationCheck"));
    o.includeRoom = on(screen, QStringLiteral("r1_RoomCheck"));
    o.groupByLocation = on(screen, QStringLiteral("groupByLocationCheck"));
    o.filterByPackingID = ids.packing;
    const qint32 column = segment(screen, QStringLiteral("packingSegment"));
    o.includeWeight = column == 0;
    o.includeValue = column == 1;
    o.showTwoBoxes = on(screen, QStringLiteral("showTwoCheckboxes"));
    o.valueType = segment(screen, QStringLiteral("reportValueTypeSeg"));
    return r;
}
