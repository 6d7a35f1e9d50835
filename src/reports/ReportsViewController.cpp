/*
 * Runs the report screen's filter panel: pop-ups filled from the open inventory, date ranges, tag
 * image, custom field names and the collapsible divider. Pop-up rows carry record IDs, which the
 * selected...Row methods look up in QNData at each call. Switching reports goes through
 * reportChanged, which stores the choices of the report being left, changes m_selectedReportID and
 * then fills the controls for the new one. The four dates live in m_dates, indexed by DatePicker;
 * the date fields show only their day.
 */
#include "ReportsViewController.h"

#include "platform/Clock.h"
#include "platform/MakerLinks.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/ShownName.h"
#include "ui/common/DateField.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/MonthCalendarView.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"
#include "ui/common/SegmentedControl.h"
#include "util/ColorUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QUrl>

namespace {

constexpr qint64 kDaySeconds = 86400;
constexpr int kCustomFieldLabelWidth = 50;
constexpr QSize kTagImageSize(16, 16);
const QColor kSystemOrange(255, 149, 0);

using Text = ReportsViewController::Text;

// Widens the pop-up, when needed, so that the text shows whole in whatever language.
void fitText(QComboBox* box, const QString& text)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QSize content(box->fontMetrics().horizontalAdvance(text), box->fontMetrics().height());
    const int width =
        box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, box).width();
    // Compares with the box's size hint and not with the minimum set earlier, so repeated refills
    // do not let an old width linger.
    box->setMinimumWidth(qMax(box->minimumSizeHint().width(), width));
}

// Fills a record pop-up: its first row (none for a null title), then one row per record titled
// with its name and carrying its ID. Selects the row of the stored filter's record, else the
// first row; answers whether the stored record was found.
template <class T>
bool fillPopup(QComboBox* box, const QString& firstRow, const RecordList<T>& records,
               const Text& filterID)
{
    // Clearing, adding and selecting would each emit index changes that look like a choice by the
    // user.
    const QSignalBlocker blocker(box);
    box->clear();
    if (!firstRow.isNull()) {
        box->addItem(firstRow);
        // Only this row is measured; a long record name does not widen the pop-up.
        fitText(box, firstRow);
    }
    int remembered = -1;
    if (records) {
        for (const std::shared_ptr<T>& record : *records) {
            if (!record)
                continue;
            // A record without an ID gets an invalid QVariant, as the first row does, so
            // chosenID() answers none for it.
            box->addItem(ShownName::of(record->name),
                         record->ID ? QVariant(*record->ID) : QVariant());
            // The test of filterID matters: two empty optionals compare equal, so without it a
            // record lacking an ID would count as the stored one when nothing is stored.
            if (filterID && record->ID == filterID)
                remembered = box->count() - 1;
        }
    }
    // With a first row and three records, a stored second record selects index 2; in a pop-up
    // without a first row it selects index 1. An empty pop-up gets -1, no selection.
    box->setCurrentIndex(remembered >= 0 ? remembered : (box->count() > 0 ? 0 : -1));
    return remembered >= 0;
}

// The ID of the pop-up's chosen row; none for the first row and for an empty pop-up.
Text chosenID(const QComboBox* box)
{
    // A null box counts as nothing chosen, so the selected...Row methods can be called before the
    // pop-ups exist.
    const QVariant id = box ? box->currentData() : QVariant();
    if (!id.isValid())
        return std::nullopt;
    return id.toString();
}

bool isFromPicker(ReportsViewController::DatePicker picker)
{
    return picker == ReportsViewController::FilterFrom || picker == ReportsViewController::From;
}

} // namespace

ReportsViewController::ReportsViewController(QWidget* parent) : QWidget(parent)
{
    const QDateTime now = Clock::now();
    // The From and To dates start out 180 days, or 15,552,000 seconds, on either side of now. The
    // filter dates are not set here.
    m_dates[From] = now.addSecs(-180 * kDaySeconds);
    m_dates[To] = now.addSecs(180 * kDaySeconds);
    // The choices on offer follow the open inventory while the screen is shown, so that no
    // record of an inventory switched away from, restored over or deleted can be chosen; and a
    // report of an inventory that has gone is no longer shown.
    NotificationCenter::defaultCenter()->observe(NotificationNames::dataReFetched, this,
                                                 [this](const auto&) {
                                                     refillWhenShown();
                                                     dropReportWhenGone();
                                                 });
}

std::shared_ptr<QNPAssetLocation> ReportsViewController::selectedLocationRow() const
{
    return QNData::shared()->getLocationFromID(chosenID(m_locNamesPopup));
}

std::shared_ptr<QNP_Rooms> ReportsViewController::selectedRoomRow() const
{
    return QNData::shared()->getRoomFromID(chosenID(m_roomNamesPopup));
}

std::shared_ptr<QNP_Collections> ReportsViewController::selectedCollectionRow() const
{
    return QNData::shared()->getCollectionFromID(chosenID(m_collectionNamesPopup));
}

std::shared_ptr<QNP_Tags> ReportsViewController::selectedTagRow() const
{
    return QNData::shared()->getTagFromID(chosenID(m_tagNamesPopup));
}

std::shared_ptr<QNP_Contact> ReportsViewController::selectedHeirRow() const
{
    return QNData::shared()->getContactFromID(chosenID(m_heirNamesPopup));
}

std::shared_ptr<QNP_PackingList> ReportsViewController::selectedPackingRow() const
{
    return QNData::shared()->getPackingListInfo(chosenID(m_packingListsPopup));
}

void ReportsViewController::showEvent(QShowEvent* event)
{
    // The widgets have to exist before viewWillAppear fills and places them, and all of it is done
    // before the base class handles the event.
    loadView();
    viewWillAppear();
    QWidget::showEvent(event);
}

void ReportsViewController::viewWillAppear()
{
    setFilters();
    placeDivider();
    labelCustomFieldSegments();
}

void ReportsViewController::refillWhenShown()
{
    // A hidden screen can skip this, as viewWillAppear fills the pop-ups at the next show.
    // m_loaded is tested because fillPopup uses its box without a null check.
    if (m_loaded && isVisible())
        setFilters();
}

void ReportsViewController::setFilters()
{
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    const FilterIDs& ids = filterIDs();
    // Takes a pointer to one of the model's list members and returns that list. Without an open
    // inventory it returns a default one, for which fillPopup adds the first row and no records.
    // The cvref is stripped because the member access yields a reference type, which could not be
    // built empty.
    auto records = [&model](auto QNP_Model::*list) {
        using List = std::remove_cvref_t<decltype((*model).*list)>;
        return model ? (*model).*list : List();
    };
    fillPopup(m_locNamesPopup, tr(" - All Locations -"), records(&QNP_Model::locationsArray),
              ids.location);
    fillPopup(m_roomNamesPopup, tr(" - All Rooms -"), records(&QNP_Model::rooms), ids.room);
    fillPopup(m_heirNamesPopup, tr(" - All Heirs -"), records(&QNP_Model::contacts), ids.heir);
    refillPackingLists();
    fillPopup(m_collectionNamesPopup, tr(" - All Collections -"), records(&QNP_Model::collections),
              ids.collection);
    if (fillPopup(m_tagNamesPopup, tr(" - All Tags -"), records(&QNP_Model::tags), ids.tag))
        if (const std::shared_ptr<QNP_Tags> tag = selectedTagRow())
            showTagImage(tagImage(tag->hexColorString));
}

void ReportsViewController::refillPackingLists()
{
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    // No first row: without a stored list the first list is the one offered.
    fillPopup(m_packingListsPopup, QString(), model ? model->packing : nullptr,
              filterIDs().packing);
}

void ReportsViewController::placeDivider()
{
    // The panel keeps its height whatever the window does; the divider cannot be dragged.
    m_filterScroll->setFixedHeight(m_reportBarHeight);
    m_filterScroll->setVisible(m_reportBarHeight > 0);
    const int total = m_horizontalSplitView->height();
    // The second size is held at zero when the panel is taller than the splitter: a bar of 200 in
    // a height of 150 gives 200 and 0.
    m_horizontalSplitView->setSizes({m_reportBarHeight, qMax(0, total - m_reportBarHeight)});
}

void ReportsViewController::labelCustomFieldSegments()
{
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    const std::array<Text, 4> labels =
        model ? std::array<Text, 4>{model->customA, model->customB, model->customC, model->customD}
              : std::array<Text, 4>{};
    // Segment 1 with the name "Serial" reads "B - Serial"; with an empty or missing name, or no
    // inventory, it reads "B". Both texts go into one arg() call, so a "%1" inside a user's name
    // is left as it is and not replaced.
    for (int segment = 0; segment < 4; ++segment) {
        const QString letter(QChar(u'A' + segment));
        const QString label = labels[segment].value_or(QString());
        // A long name is cut, so that the row keeps the page's width.
        m_r1_customFieldSegment->setLabel(
            label.isEmpty() ? letter
                            : QStringLiteral("%1 - %2").arg(
                                  letter, m_r1_customFieldSegment->fontMetrics().elidedText(
                                              label, Qt::ElideRight, kCustomFieldLabelWidth)),
            segment);
    }
}

void ReportsViewController::keepChoices()
{
    // Nothing is stored before a report has been chosen or before the pop-ups exist. The range
    // test also matters for the dates: reportIndex() turns an ID out of range into 0, which would
    // overwrite the choices of report 1.
    if (m_selectedReportID < 1 || m_selectedReportID > kReportCount || !m_locNamesPopup)
        return;
    // The IDs come from the records looked up, not straight from the pop-up rows, so a row whose
    // record is no longer found is stored as no choice.
    const auto idOf = [](const auto& record) { return record ? record->ID : Text(); };
    FilterIDs& ids = filterIDs();
    ids.location = idOf(selectedLocationRow());
    ids.room = idOf(selectedRoomRow());
    ids.collection = idOf(selectedCollectionRow());
    ids.tag = idOf(selectedTagRow());
    ids.heir = idOf(selectedHeirRow());
    ids.packing = idOf(selectedPackingRow());
    // Both filter dates are kept even when the check box is off, so that switching it on again
    // later finds the earlier range.
    m_dateChoices[reportIndex()] = {m_filterByDateCtl->isChecked(), m_dates[FilterFrom],
                                    m_dates[FilterTo]};
}

void ReportsViewController::reportChanged(int reportID)
{
    // The report left keeps what was chosen for it; the one chosen shows its own.
    const bool switching = reportID != m_selectedReportID;
    // Must run while m_selectedReportID still names the report being left, since keepChoices picks
    // the slot for the dates by it. Choosing the same report again skips this and the refill
    // below, and so leaves the choices on screen alone.
    if (switching)
        keepChoices();
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    for (QLabel* label : std::as_const(m_tileLabels)) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, secondary);
        label->setPalette(colours);
    }
    // Report IDs count from 1, pages from 0: report 4 is page 3.
    m_reportParamsTabView->setCurrentIndex(reportID - 1);
    tabView(m_reportParamsTabView->currentIndex());
    m_selectedReportID = reportID;
    // With an ID out of range the labels are already dimmed and the ID is stored, but no tile is
    // marked and no filter is refilled.
    if (reportID < 1 || reportID > kReportCount)
        return;
    if (switching) {
        // Needs the new m_selectedReportID. tagChangeAction is called by hand because fillPopup
        // blocks the pop-up's signals, and because setFilters sets the image only when the stored
        // tag was found.
        setFilters();
        tagChangeAction();
        showDateChoice();
    }
    QLabel* chosen = tileLabel(reportID);
    QPalette colours = chosen->palette();
    colours.setColor(QPalette::WindowText, kSystemOrange);
    chosen->setPalette(colours);
    for (ReportImageView* other : std::as_const(m_tiles))
        if (other->reportID() != reportID)
            other->resetImage();
    setDefaultPDFViewForReportType(reportID - 1);
}

void ReportsViewController::collapsFilterView()
{
    m_isDeviderCollapsed = !m_isDeviderCollapsed;
    // placeDivider reads only this height, so a collapsed panel stays collapsed when
    // viewWillAppear places the divider again; at 0 the panel is hidden as well.
    m_reportBarHeight = m_isDeviderCollapsed ? 0 : kExpandedBarHeight;
    m_collapseImageName =
        m_isDeviderCollapsed ? QStringLiteral("FilterN") : QStringLiteral("FilterS");
    m_collapseFilterBtn->setIcon(NamedImages::icon(m_collapseImageName));
    placeDivider();
}

void ReportsViewController::tabView(int page)
{
    // These are page indexes, one below the report ID: the date row shows for reports 1, 2, 4 and
    // 5. Any page in neither list leaves the row as it was.
    static const QList<int> withDates = {0, 1, 3, 4};
    static const QList<int> withoutDates = {2, 5, 6, 7, 8};
    if (withDates.contains(page))
        enableFilterByDate(true);
    else if (withoutDates.contains(page))
        enableFilterByDate(false);
}

void ReportsViewController::enableFilterByDate(bool enable)
{
    const QList<QWidget*> row = {m_filterByDateCtl, m_filterFromDateCtl, m_filterToDateCtl,
                                 m_filterFromBtn,   m_filterToBtn,       m_filterByDateLabel};
    for (QWidget* control : row)
        control->setVisible(enable);
}

// Only enables or disables the range controls; whether they are seen at all is up to
// enableFilterByDate, so the two states do not disturb each other.
void ReportsViewController::filterByDateCheckCHandler()
{
    const bool on = m_filterByDateCtl->isChecked();
    const QList<QWidget*> range = {m_filterFromDateCtl, m_filterToDateCtl, m_filterFromBtn,
                                   m_filterToBtn};
    for (QWidget* control : range)
        control->setEnabled(on);
}

void ReportsViewController::Filter_FromDateSelect()
{
    // setFocus() does nothing on a widget that already has the focus, so it is given up first to
    // make the field receive it anew.
    m_filterFromDateCtl->clearFocus();
    m_filterFromDateCtl->setFocus();
    openPicker(FilterFrom, m_filterFromBtn);
}

void ReportsViewController::Filter_ToDateSelect()
{
    m_filterToDateCtl->clearFocus();
    m_filterToDateCtl->setFocus();
    openPicker(FilterTo, m_filterToBtn);
}

void ReportsViewController::R8_FromDateSelect()
{
    // The button is found by its object name, so that name and this text have to change together;
    // without a match the pointer is null.
    openPicker(From, findChild<QToolButton*>(QStringLiteral("R8_fromDateBtn")));
}

void ReportsViewController::R8_ToDateSelect()
{
    openPicker(To, findChild<QToolButton*>(QStringLiteral("R8_toDateBtn")));
}

// Builds the calendar and its popover at the first request and returns the same pair afterwards.
// Until then the entry's calendar is null, which didSelectDate has to allow for.
ReportsViewController::Picker& ReportsViewController::picker(DatePicker which)
{
    Picker& pair = m_pickers[which];
    if (pair.calendar)
        return pair;
    pair.calendar = new MonthCalendarView;
    pair.calendar->setSelectionColor(ColorUtils::colorFromHex(QStringLiteral("fea71dc0")));
    pair.calendar->setTodayColor(ColorUtils::colorFromHex(QStringLiteral("b4f0fd50")));
    MonthCalendarView* calendar = pair.calendar;
    // One slot serves all four calendars, so the lambda passes its own calendar along to tell
    // which date was picked.
    connect(calendar, &MonthCalendarView::dateChosen, this,
            [this, calendar](const QDate& date) { didSelectDate(date, calendar); });
    pair.popover = new Popover(this);
    pair.popover->setBehavior(Popover::Transient);
    pair.popover->setAnimationType(Popover::FadeInOut);
    pair.popover->setContentWidget(calendar);
    return pair;
}

void ReportsViewController::openPicker(DatePicker which, QWidget* button)
{
    Picker& pair = picker(which);
    pair.calendar->showDate(m_dates[which].date());
    pair.popover->showRelativeTo({}, button, Qt::BottomEdge);
}

void ReportsViewController::didSelectDate(const QDate& date, QObject* sender)
{
    for (int which = FilterFrom; which <= To; ++which) {
        Picker& pair = m_pickers[which];
        // Pickers not opened yet have a null calendar. Without the test of sender, a null sender
        // would match one of them and the close() below would go through a null popover.
        if (!sender || pair.calendar != sender)
            continue;
        pair.popover->close();
        // The popover closes even for an invalid date, but the earlier date is kept.
        if (!date.isValid())
            return;
        // Picking 5 March gives 00:00:00.000 of that day in a from-picker and 23:59:59.999 in a
        // to-picker, so a range covers both of its end days whole.
        m_dates[which] = isFromPicker(DatePicker(which)) ? date.startOfDay() : date.endOfDay();
        showDates();
        return;
    }
}

void ReportsViewController::showDates()
{
    // The order has to follow the values of DatePicker, as the loop uses one index for both the
    // fields and m_dates.
    const std::array<DateField*, 4> fields = {m_filterFromDateCtl, m_filterToDateCtl,
                                              m_R8_dateFromField, m_R8_dateToField};
    for (int which = FilterFrom; which <= To; ++which) {
        // Keeps a date set by the code from being announced as an edit by the user.
        const QSignalBlocker blocker(fields[which]);
        fields[which]->setDate(m_dates[which].date());
    }
}

// A typed date counts from the start of its day in a from-field, to its end in a to-field, as
// a picked one does.
void ReportsViewController::dateTyped(DatePicker which, const QDate& date)
{
    // An invalid entry is ignored and the last valid date stays in force.
    if (date.isValid())
        m_dates[which] = isFromPicker(which) ? date.startOfDay() : date.endOfDay();
}

int ReportsViewController::reportIndex() const
{
    // Report 3 gives 2. Without a valid report the answer is 0, the slot of report 1, so the
    // result can always be used as an index but does not prove that a report is chosen.
    return m_selectedReportID >= 1 && m_selectedReportID <= kReportCount ? m_selectedReportID - 1
                                                                         : 0;
}

void ReportsViewController::showDateChoice()
{
    const DateChoice& choice = m_dateChoices[reportIndex()];
    // Without a stored range nothing is restored: the check box and the dates on screen carry over
    // from the report before.
    if (!choice.from.isValid())
        return;
    m_dates[FilterFrom] = choice.from;
    m_dates[FilterTo] = choice.to;
    {
        const QSignalBlocker blocker(m_filterByDateCtl);
        m_filterByDateCtl->setChecked(choice.on);
    }
    // The check box was set with its signals blocked, so the range controls are brought in line by
    // a direct call.
    filterByDateCheckCHandler();
    showDates();
}

void ReportsViewController::R8_typeChanged()
{
    m_R8_dateLabel->setText(m_R8_typeCtl->selectedSegment() == 0 ? tr("Expire date between:")
                                                                 : tr("Claim date between:"));
}

void ReportsViewController::tagChangeAction()
{
    const std::shared_ptr<QNP_Tags> tag = selectedTagRow();
    // No tag chosen gives the same image as a tag whose colour is missing or unknown.
    showTagImage(tag ? tagImage(tag->hexColorString) : QStringLiteral("whiteBtnN"));
}

void ReportsViewController::showTagImage(const QString& name)
{
    m_tagImageName = name;
    // The size is in logical pixels; the device pixel ratio is passed along so that the image can
    // suit a high-density screen.
    m_tagImage->setPixmap(NamedImages::pixmap(name, kTagImageSize, devicePixelRatioF()));
}

QString ReportsViewController::tagImage(const Text& colourName)
{
    static const QList<std::pair<QString, QString>> images = {
        {"BLUE", "blueBtnS"},   {"ORANGE", "orangeBtnS"}, {"RED", "redBtnS"},
        {"GRAY", "grayBtnS"},   {"GREEN", "greenBtnS"},   {"PINK", "pinkBtnS"},
        {"WHITE", "whiteBtnS"}, {"YELLOW", "yellowBtnS"}};
    // The comparison is exact, so "RED" finds "redBtnS" while "red" falls through to "whiteBtnN".
    // An empty optional equals none of the names and falls through too. A tag that is really white
    // gets "whiteBtnS", a different image from the fallback.
    for (const auto& [name, image] : images)
        if (colourName == name)
            return image;
    return QStringLiteral("whiteBtnN");
}

void ReportsViewController::r1_showImageChanged()
{
    // The image size is offered only while images are included; hiding the control does not change
    // the size chosen.
    const bool on = m_r1_includeImage->isChecked();
    m_r1_imageSzSeg->setVisible(on);
    m_r1_imageSzLabel->setVisible(on);
}

QString ReportsViewController::helpAddressKey()
{
    return QStringLiteral("ReportsViewController_howToAddress");
}

QString ReportsViewController::helpAddress()
{
    const QString address = UserDefaults::stringForKey(helpAddressKey());
    // A setting stored as empty text counts as not set, so clearing it brings back the built-in
    // address.
    return address.isEmpty() ? MakerLinks::howTo().toString() : address;
}

void ReportsViewController::helpButtonCLick()
{
    // The address is a setting the user can edit: only a web page is handed on.
    const QUrl url(helpAddress(), QUrl::StrictMode);
    // Strict parsing makes a malformed address invalid instead of repairing it. One typed without
    // a scheme parses as a path with no host and is refused as well. QUrl lowers the case of the
    // scheme, so "HTTPS" passes the comparison.
    const bool web =
        url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    // The refusal goes only to the log, without the address, and the user sees no message.
    if (!web) {
        qWarning("Reports: the how-to address is not an http or https address; not opened");
        return;
    }
    DesktopLinks::open(this, url);
}
