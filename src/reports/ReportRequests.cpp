#include "ReportRequests.h"

#include "ReportsViewController.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "ui/common/SegmentedControl.h"

#include <QCheckBox>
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
    return record->name;
}

} // namespace

ReportHead ReportRequests::head(ReportsViewController& screen, const QString& subTitle,
                                const QString& titleField)
{
    ReportsViewController::FilterIDs& ids = screen.filterIDs();
    ids.location = ids.room = ids.collection = ids.tag = std::nullopt;
    ReportHead head;
    head.mainTitle = ReportsViewController::tr("Stowbook Report");
    head.subTitle = subTitle;
    head.customTitle = text(screen, titleField);
    head.titleColor = kSystemOrange;
    head.subTitleColor = kSubtitleGrey;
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
