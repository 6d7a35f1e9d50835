// The report screen's controls: the tile strip, the filter panel and the nine option pages.
#include "ReportsView.h"
#include "ReportsViewController.h"

#include "platform/Clock.h"
#include "ui/common/DateField.h"
#include "ui/common/NamedImages.h"
#include "ui/common/SegmentedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The default purchase-date range spans 365 days, 31,536,000 seconds. This is a fixed length and
// not a calendar year: a range that ends on 15 January 2025 starts on 16 January 2024, because
// 2024 has a leap day.
constexpr qint64 kYearSeconds = 365 * 86400;
constexpr int kOptionSpacing = 8;

// One row of the tile table. The tile and label entries become object names. The caption is only
// marked for translation here, as the table is set up before a translator can be installed;
// makeTileStrip translates it.
struct TileInfo {
    const char* tile;
    const char* label;
    const char* image;
    const char* caption;
};

// A tile's place gives its report ID, index + 1: Photo List at index 4 is report 5.
// makeOptionPages adds its pages in the same order. An entry too many does not compile, but one
// too few would leave null pointers at the end.
const TileInfo kTiles[ReportsViewController::kReportCount] = {
    {"reportItemListBtn", "reportItemListLabel", "ReportItemList",
     QT_TRANSLATE_NOOP("ReportsViewController", "Item List")},
    {"reportType2Btn", "reportType2Label", "ReportComprehensive",
     QT_TRANSLATE_NOOP("ReportsViewController", "Comprehensive")},
    {"reportType3Btn", "reportType3Label", "ReportWarranty",
     QT_TRANSLATE_NOOP("ReportsViewController", "Warranty")},
    {"reportType4Btn", "reportType4Label", "ReportSummary",
     QT_TRANSLATE_NOOP("ReportsViewController", "Summary")},
    {"reportType5Btn", "reportType5Label", "ReportPhotoList",
     QT_TRANSLATE_NOOP("ReportsViewController", "Photo List")},
    {"reportType6Btn", "reportType6Label", "ReportEstate",
     QT_TRANSLATE_NOOP("ReportsViewController", "Estate")},
    {"reportType7Btn", "reportType7Label", "ReportInsurance",
     QT_TRANSLATE_NOOP("ReportsViewController", "Insurance")},
    {"reportType8Btn", "reportType8Label", "ReportLoans",
     QT_TRANSLATE_NOOP("ReportsViewController", "Loans")},
    {"reportType9Btn", "reportType9Label", "ReportPackingList",
     QT_TRANSLATE_NOOP("ReportsViewController", "Packing List")},
};

// The label has no parent until a layout takes it in. grid() knows a caption by its type, so a
// label made here and put first in a row lands in the column of captions.
QLabel* caption(const QString& text, const QString& name = {})
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

// Lays the options out a row at a time: a row that starts with a caption keeps it in the column
// of captions, its other controls follow one after the other. Rows share no further columns,
// so that a wide control widens its own row only and every control keeps its text's width. The
// last row ends in the trailing widget, at the right.
QWidget* grid(std::initializer_list<std::initializer_list<QWidget*>> rows, QWidget* trailing)
{
    // Every row needs at least one widget, since its first cell is read without a check. The list
    // needs at least one row, or the trailing widget would be placed nowhere and have no owner.
    auto* options = new QWidget;
    auto* layout = new QGridLayout(options);
    layout->setVerticalSpacing(4);
    int row = 0;
    for (const auto& cells : rows) {
        // In a row of a label and two segmented controls, the label goes to column 0 and first
        // moves on, so the inner loop starts at the first segmented control. Only the first cell
        // is tested: a label further on, such as "Photos per item:", stays beside its control.
        const auto* first = cells.begin();
        const bool captioned = qobject_cast<QLabel*>(*first) != nullptr;
        if (captioned)
            layout->addWidget(*first++, row, 0);
        auto* flow = new QHBoxLayout;
        flow->setSpacing(kOptionSpacing); // also between two segmented controls
        for (const auto* cell = first; cell != cells.end(); ++cell)
            flow->addWidget(*cell);
        // The stretch takes the spare width of the row. The controls before it stay together at
        // the left, and the trailing widget, added after it, ends up at the right edge.
        flow->addStretch();
        // Raised before the test, row counts the rows handled so far. With six rows it is 6 in the
        // last pass, which equals rows.size(), and the flow then goes into grid row 5.
        ++row;
        if (row == int(rows.size()))
            flow->addWidget(trailing);
        // With a caption the flow takes column 1 only; without one it starts at column 0 and spans
        // both. Adding the flow to the grid also makes its widgets children of options, which owns
        // them from then on.
        layout->addLayout(flow, row - 1, captioned ? 1 : 0, 1, captioned ? 1 : 2);
    }
    // Column 1 takes the spare width, so the column of captions stays as narrow as its longest
    // caption.
    layout->setColumnStretch(1, 1);
    // By now row equals the number of rows, so the stretch falls on an empty row below the last
    // one and keeps the options at the top of the page.
    layout->setRowStretch(row, 1);
    return options;
}

// A control no report reads: kept out of view, so that every control shown is applied.
QWidget* hidden(QWidget* control)
{
    // Qt remembers an explicit hide, so showing the page later does not bring the control back. It
    // is still a child of the page, and findChild still returns it by its name.
    control->setVisible(false);
    return control;
}

// The button shows a picture only and does nothing until its maker connects the click, as
// makeDateRow and makeInsurancePage do.
QToolButton* calendarButton(const QString& name)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(NamedImages::icon(QStringLiteral("QNCalendar3")));
    button->setAutoRaise(true);
    return button;
}

// A date is typed, as in every date field, or picked in the calendar of the button beside it.
DateField* dateField(const QString& name)
{
    auto* field = new DateField;
    field->setObjectName(name);
    field->setCalendarPopup(false);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The sample has eleven characters, one more than a date such as 12/31/2024, and 16 pixels are
    // added to it. The width is measured once, with the font the field has at this moment.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                           16);
    return field;
}

} // namespace

// The order matters: the make methods fill the member pointers first, then the dates and defaults
// are set, and the handlers run last, because they need controls that already exist.
void ReportsViewController::loadView()
{
    // A second pass would add a second set of controls under the same names. The flag is raised
    // before the building starts, so a call that arrives in the middle of it returns as well.
    if (m_loaded)
        return;
    m_loaded = true;
    auto* root = new ReportsView;
    root->setObjectName(QStringLiteral("ReportsView"));
    auto* rootLayout = new QVBoxLayout(this);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->addWidget(root);
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(12, 8, 12, 0);
    layout->addWidget(makeTileStrip());

    // The panes lie one above the other. The "horizontal" in the name fits the line between them,
    // not Qt's orientation, which is vertical.
    m_horizontalSplitView = new QSplitter(Qt::Vertical);
    m_horizontalSplitView->setObjectName(QStringLiteral("horizontalSplitView"));
    m_horizontalSplitView->setChildrenCollapsible(false);
    // The order of adding fixes the indexes used below: the filter panel is pane 0, the viewer
    // pane 1.
    m_horizontalSplitView->addWidget(makeFilterScroll());
    m_horizontalSplitView->addWidget(makeViewer());
    // With factors 0 and 1, a taller window gives its extra height to the viewer, and the filter
    // panel keeps its own.
    m_horizontalSplitView->setStretchFactor(0, 0);
    m_horizontalSplitView->setStretchFactor(1, 1);
    // Handle 1 is the one between panes 0 and 1; Qt never shows handle 0. Disabled, it cannot be
    // dragged, so the divider is moved by code alone.
    m_horizontalSplitView->handle(1)->setEnabled(false);
    layout->addWidget(m_horizontalSplitView, 1);

    // The clock is read once, so that both ends of the range come from the same instant.
    const QDateTime now = Clock::now();
    m_dates[FilterFrom] = now.addSecs(-kYearSeconds);
    m_dates[FilterTo] = now;
    // Each report gets its own copy of the range, with the filter off, so that a range kept later
    // for one report leaves the other eight unchanged.
    for (DateChoice& choice : m_dateChoices)
        choice = {false, m_dates[FilterFrom], m_dates[FilterTo]};
    showDates();
    m_xOffsetHud = kExpandedBarHeight;
    // makeTileStrip makes the tiles without a delegate; from here on they report to this screen.
    // std::as_const keeps the loop from detaching the list.
    for (ReportImageView* tile : std::as_const(m_tiles))
        tile->setDelegate(this);
    // The direct call sets up the initial report as if it had been chosen. The next line marks the
    // first tile, which is report 1, so another starting value of m_selectedReportID would need
    // another tile marked there.
    reportChanged(m_selectedReportID);
    m_tiles.first()->setSelected();
    // No member points to this box, so it is found by the object name makeComprehensivePage gives
    // it. The result is used without a check: whoever renames the box must change the name here
    // too. Index 0 is the entry "1".
    auto* numPhotos = findChild<QComboBox*>(QStringLiteral("r2_NumPhotosCtl"));
    numPhotos->setCurrentIndex(0);
    findChild<QCheckBox*>(QStringLiteral("r2_TwoItemsPerPageCheck"))->setEnabled(true);
    m_collapseImageName = QStringLiteral("FilterS");
    // makeTileStrip leaves the button without an icon; this is its first.
    m_collapseFilterBtn->setIcon(NamedImages::icon(m_collapseImageName));
    showTagImage(QStringLiteral("whiteBtnN"));
    // This handler and the next two are called by hand. The boxes start unchecked, and the type
    // control got its segment before it was connected, so building the controls has sent no signal
    // that would run them.
    filterByDateCheckCHandler();
    r1_showImageChanged();
    R8_typeChanged();
    connectOptionHandlers();
    // Each page shows only the controls of its current choices from the first view on.
    r1_fieldSegmentChanged();
    heirOptionChanged();
}

// Columns 0 to 8 hold the tiles, with the captions in the row below. The empty column 9 takes the
// spare width and so pushes the collapse and help buttons, in columns 10 and 11, to the right.
QWidget* ReportsViewController::makeTileStrip()
{
    auto* strip = new QWidget;
    auto* layout = new QGridLayout(strip);
    layout->setContentsMargins(0, 0, 0, 4);
    for (int index = 0; index < kReportCount; ++index) {
        const TileInfo& info = kTiles[index];
        auto* tile = new ReportImageView(index + 1, QLatin1String(info.image));
        tile->setObjectName(QLatin1String(info.tile));
        // tr() looks the caption up under this class's name, the same context that is written in
        // kTiles. If the two differed, the caption would stay untranslated.
        tile->setToolTip(tr(info.caption));
        auto* label = caption(tr(info.caption), QLatin1String(info.label));
        layout->addWidget(tile, 0, index, Qt::AlignHCenter);
        layout->addWidget(label, 1, index, Qt::AlignHCenter);
        // Both lists must grow in report order, since tile() and tileLabel() index them by report
        // ID - 1: tile(4) reads index 3, the Summary tile.
        m_tiles.append(tile);
        m_tileLabels.append(label);
    }
    layout->setColumnStretch(kReportCount, 1);
    m_collapseFilterBtn = new QToolButton;
    m_collapseFilterBtn->setObjectName(QStringLiteral("collapseFilterBtn"));
    m_collapseFilterBtn->setToolTip(tr("Show or hide the filters and options"));
    m_collapseFilterBtn->setAutoRaise(true);
    connect(m_collapseFilterBtn, &QToolButton::clicked, this,
            &ReportsViewController::collapsFilterView);
    auto* help = new QToolButton;
    help->setObjectName(QStringLiteral("helpButton"));
    help->setToolTip(tr("How to make reports"));
    help->setIcon(NamedImages::icon(QStringLiteral("HelpN")));
    help->setAutoRaise(true);
    connect(help, &QToolButton::clicked, this, &ReportsViewController::helpButtonCLick);
    layout->addWidget(m_collapseFilterBtn, 0, kReportCount + 1, Qt::AlignBottom);
    layout->addWidget(help, 0, kReportCount + 2, Qt::AlignBottom);
    return strip;
}

// The width follows from 16 characters and an icon, not from the entries, so refilling the box
// with long record names does not widen the panel. The box starts empty; setFilters fills it.
QComboBox* ReportsViewController::popup(const QString& name)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setMinimumContentsLength(16);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

QWidget* ReportsViewController::makeFilterScroll()
{
    m_filterScroll = new QScrollArea;
    m_filterScroll->setObjectName(QStringLiteral("filterScroll"));
    m_filterScroll->setFrameShape(QFrame::NoFrame);
    m_filterScroll->setWidgetResizable(true);
    // Without a vertical bar, the pane has to be high enough for the tallest options page.
    m_filterScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_filterScroll->setWidget(makeFilterPanel());
    // setWidget turns on background filling for the widget it takes in, so the filling is switched
    // off afterwards; the other way round, the panel would keep it. makeFilterPanel, called in the
    // line above, has also set m_filterView by now.
    m_filterScroll->viewport()->setAutoFillBackground(false);
    m_filterView->setAutoFillBackground(false);
    return m_filterScroll;
}

// The filters stand at the left in a grid of four columns, two pairs of caption and control to a
// row. The option pages beside them take the spare width.
QWidget* ReportsViewController::makeFilterPanel()
{
    m_filterView = new QWidget;
    m_filterView->setObjectName(QStringLiteral("filterView"));
    auto* layout = new QHBoxLayout(m_filterView);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* filters = new QWidget;
    // Inside this method the name grid means this layout and hides the file's grid() function.
    auto* grid = new QGridLayout(filters);
    grid->setContentsMargins(0, 4, 8, 4);
    m_locNamesPopup = popup(QStringLiteral("locNamesPopup"));
    m_roomNamesPopup = popup(QStringLiteral("roomNamesPopup"));
    m_collectionNamesPopup = popup(QStringLiteral("collectionNamesPopup"));
    m_tagNamesPopup = popup(QStringLiteral("tagNamesPopup"));
    // activated is sent when the user chooses an entry, not when code sets the index. Code that
    // changes the tag itself therefore has to bring the tag image up to date as well.
    connect(m_tagNamesPopup, &QComboBox::activated, this, &ReportsViewController::tagChangeAction);
    m_tagImage = new QLabel;
    m_tagImage->setObjectName(QStringLiteral("tagImage"));
    auto* tagRow = new QHBoxLayout;
    tagRow->addWidget(m_tagNamesPopup);
    tagRow->addWidget(m_tagImage);
    grid->addWidget(caption(tr("Filter by:"), QStringLiteral("locationFilterLabel")), 0, 0, 1, 4);
    // The short names and their pop-ups' short first rows share the first pair of columns.
    grid->addWidget(caption(tr("Location:")), 1, 0);
    grid->addWidget(m_locNamesPopup, 1, 1);
    grid->addWidget(caption(tr("Collection:")), 1, 2);
    grid->addWidget(m_collectionNamesPopup, 1, 3);
    grid->addWidget(caption(tr("Room:")), 2, 0);
    grid->addWidget(m_roomNamesPopup, 2, 1);
    grid->addWidget(caption(tr("Tag:")), 2, 2);
    grid->addLayout(tagRow, 2, 3);
    grid->addWidget(caption(tr("Values:")), 3, 0);
    // The value basis is a segment number: 0 purchase price, 1 replacement cost, 2 logged value.
    // The left alignment keeps the control at its own width across the three columns.
    grid->addWidget(segments(QStringLiteral("reportValueTypeSeg"),
                             {tr("Purchase Price"), tr("Replacement Cost"), tr("Logged Value")}),
                    3, 1, 1, 3, Qt::AlignLeft);
    grid->addWidget(makeDateRow(), 4, 0, 1, 4, Qt::AlignLeft);
    // Row 5 is empty and takes the spare height, so the filters stay at the top.
    grid->setRowStretch(5, 1);
    layout->addWidget(filters);
    layout->addWidget(makeOptionPages(), 1);
    return m_filterView;
}

QWidget* ReportsViewController::makeDateRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The box has no text because its words are a separate label. A click on that label does not
    // toggle the box.
    m_filterByDateCtl = checkBox(QStringLiteral("filterByDateCtl"), QString());
    connect(m_filterByDateCtl, &QCheckBox::toggled, this,
            &ReportsViewController::filterByDateCheckCHandler);
    m_filterByDateLabel = caption(tr("Purchased between:"), QStringLiteral("filterByDateLabel"));
    m_filterFromDateCtl = dateField(QStringLiteral("filterFromDateCtl"));
    m_filterToDateCtl = dateField(QStringLiteral("filterToDateCtl"));
    // dateChanged is also sent when code puts a different date into the field, not only when the
    // user types one, so dateTyped has to cope with both.
    connect(m_filterFromDateCtl, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { dateTyped(FilterFrom, date); });
    connect(m_filterToDateCtl, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { dateTyped(FilterTo, date); });
    m_filterFromBtn = calendarButton(QStringLiteral("filterFromBtn"));
    m_filterToBtn = calendarButton(QStringLiteral("filterToBtn"));
    connect(m_filterFromBtn, &QToolButton::clicked, this,
            &ReportsViewController::Filter_FromDateSelect);
    connect(m_filterToBtn, &QToolButton::clicked, this,
            &ReportsViewController::Filter_ToDateSelect);
    // The list gives the order on screen, with each calendar button right after its own field.
    const QList<QWidget*> widgets = {m_filterByDateCtl, m_filterByDateLabel, m_filterFromDateCtl,
                                     m_filterFromBtn,   m_filterToDateCtl,   m_filterToBtn};
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return row;
}

// The box starts unchecked. Since it is looked up by name, renaming it in one place only breaks
// the lookup without a compile error.
QCheckBox* ReportsViewController::checkBox(const QString& name, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

// A label's place in the list is the number that stands for the choice, so a label inserted in
// front shifts the meaning of those after it. Segment 0 is selected before the caller can connect
// a handler, so none runs here.
SegmentedControl* ReportsViewController::segments(const QString& name, const QStringList& labels)
{
    auto* control = new SegmentedControl;
    control->setObjectName(name);
    control->setSegmentCount(int(labels.size()));
    for (int segment = 0; segment < labels.size(); ++segment)
        control->setLabel(labels.at(segment), segment);
    control->setSelectedSegment(0);
    return control;
}

QLineEdit* ReportsViewController::titleField(const QString& name)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    // The placeholder is only drawn while the field is empty; text() stays empty until a title is
    // typed.
    field->setPlaceholderText(tr("Custom title"));
    field->setMinimumWidth(180);
    return field;
}

// An options page: its rows of options, the last ending in the generate button, which report
// generation enables.
QWidget* ReportsViewController::page(const QString& name, OptionRows rows)
{
    // All nine pages have a button of this name, so a search for one has to start from its page.
    // Started from the screen, findChild would return just one of the nine.
    auto* generate = new QPushButton(tr("Generate Report"));
    generate->setObjectName(QStringLiteral("generateButton"));
    generate->setEnabled(false);
    QWidget* page = grid(rows, generate);
    page->setObjectName(name);
    page->layout()->setContentsMargins(8, 6, 0, 4);
    return page;
}

QStackedWidget* ReportsViewController::makeOptionPages()
{
    m_reportParamsTabView = new QStackedWidget;
    m_reportParamsTabView->setObjectName(QStringLiteral("reportParamsTabView"));
    // A braced list is evaluated from left to right, so the pages are made and added in report
    // order and a page's index is its report ID - 1: Insurance, report 7, is page 6. The stack
    // owns each page once it is added.
    for (QWidget* options : {makeItemListPage(), makeComprehensivePage(), makeWarrantyPage(),
                             makeSummaryPage(), makePhotoListPage(), makeEstatePage(),
                             makeInsurancePage(), makeLoansPage(), makePackingListPage()})
        m_reportParamsTabView->addWidget(options);
    return m_reportParamsTabView;
}

QWidget* ReportsViewController::makeItemListPage()
{
    const QStringList sortFields = {tr("Name"), tr("Location"), tr("Room")};
    const QStringList directions = {tr("Ascending"), tr("Descending")};
    m_r1_includeImage = checkBox(QStringLiteral("r1_includeImage"), tr("Item images"));
    connect(m_r1_includeImage, &QCheckBox::toggled, this,
            &ReportsViewController::r1_showImageChanged);
    m_r1_imageSzSeg =
        segments(QStringLiteral("r1_imageSzSeg"), {tr("Large"), tr("Medium"), tr("Small")});
    m_r1_imageSzLabel = caption(tr("Image size:"), QStringLiteral("r1_imageSzLabel"));
    // The letters only hold the places until viewWillAppear labels the segments; the number of
    // segments, four, is fixed here.
    m_r1_customFieldSegment =
        segments(QStringLiteral("r1_customFieldSegment"), {"A", "B", "C", "D"});
    // Rows that begin with a check box have no caption and start at the left edge. In the image
    // row the size label is not the first cell, so it stays next to its segments.
    return page(
        QStringLiteral("itemListTab"),
        {{caption(tr("Sort by:")), segments(QStringLiteral("r1_SortCtl"), sortFields),
          segments(QStringLiteral("r1_AscendingCtl"), directions)},
         {caption(tr("Third column:")),
          segments(QStringLiteral("r1_SerialOrValue"),
                   {tr("Serial Number"), tr("Value"), tr("Custom Field")})},
         {caption(tr("Custom field:"), QStringLiteral("r1_customLabel")), m_r1_customFieldSegment,
          hidden(checkBox(QStringLiteral("r1_customAggregate"), tr("Its total")))},
         {checkBox(QStringLiteral("r1_LocationCheck"), tr("Location")),
          checkBox(QStringLiteral("r1_RoomCheck"), tr("Room")),
          checkBox(QStringLiteral("r1_ValueCheck"), tr("Total value")),
          checkBox(QStringLiteral("r1_Quantities"), tr("Quantities")),
          checkBox(QStringLiteral("r1_ShowColumnNames"), tr("Column names"))},
         {m_r1_includeImage, m_r1_imageSzLabel, m_r1_imageSzSeg},
         {caption(tr("Title:")), titleField(QStringLiteral("r1_CustomTitle"))}});
}

QWidget* ReportsViewController::makeComprehensivePage()
{
    // An entry's index is one less than its count, so index 2 means three photos.
    auto* numPhotos = new QComboBox;
    numPhotos->setObjectName(QStringLiteral("r2_NumPhotosCtl"));
    for (int count = 1; count <= 6; ++count)
        numPhotos->addItem(QString::number(count));
    return page(QStringLiteral("comprehensiveTab"),
                {{caption(tr("Sort by:")),
                  segments(QStringLiteral("r2_SortCtl"), {tr("Name"), tr("Location"), tr("Room")}),
                  segments(QStringLiteral("r2_AscendingCtl"), {tr("Ascending"), tr("Descending")})},
                 {checkBox(QStringLiteral("r2_ImageCheck"), tr("Photos")),
                  caption(tr("Photos per item:")), numPhotos},
                 {checkBox(QStringLiteral("r2_TwoItemsPerPageCheck"), tr("Two items a page")),
                  checkBox(QStringLiteral("r2_appendInvoice"), tr("Append invoices"))},
                 {checkBox(QStringLiteral("r2_totalCheck"), tr("Totals"))},
                 {caption(tr("Title:")), titleField(QStringLiteral("r2_CustomTitle"))}});
}

QWidget* ReportsViewController::makeWarrantyPage()
{
    return page(QStringLiteral("warrantyTab"),
                {{checkBox(QStringLiteral("r3_ExpiredCheck"), tr("Expired warranties")),
                  checkBox(QStringLiteral("r3_LocationCheck"), tr("Location")),
                  checkBox(QStringLiteral("r3_RoomCheck"), tr("Room"))},
                 {checkBox(QStringLiteral("r3_SerialNumCheck"), tr("Serial number")),
                  checkBox(QStringLiteral("r3_ValueCheck"), tr("Value"))},
                 {caption(tr("Title:")), titleField(QStringLiteral("r3_CustomTitle"))}});
}

QWidget* ReportsViewController::makeSummaryPage()
{
    // The title row is the first and the last row at once, so the generate button stands in it, at
    // the right.
    return page(QStringLiteral("summaryTab"),
                {{caption(tr("Title:")), titleField(QStringLiteral("r4_CustomTitle"))}});
}

QWidget* ReportsViewController::makePhotoListPage()
{
    // segments() selects segment 0 in each control, so the page opens with all document kinds,
    // high quality and grouping by room.
    return page(QStringLiteral("photoListTab"),
                // Segment numbers are the report's document kinds: every kind, photos,
                // documents, receipts, then one main picture per item.
                {{caption(tr("Show:")), segments(QStringLiteral("r5_documentTypeCtl"),
                                                 {tr("All"), tr("Photos"), tr("Documents"),
                                                  tr("Receipts"), tr("Main Photos")})},
                 {checkBox(QStringLiteral("r5_includePhotoNameCheck"), tr("Photo names")),
                  checkBox(QStringLiteral("r5_Quantity"), tr("Quantities")),
                  checkBox(QStringLiteral("r5_PageBreaks"), tr("New page for each room"))},
                 // Quality 0 prints at three times the cell resolution, 2 at its own; grouping 1
                 // is by collection, any other by room.
                 {caption(tr("Photo quality:")), segments(QStringLiteral("r5_photoQuality"),
                                                          {tr("High"), tr("Medium"), tr("Low")})},
                 {caption(tr("Group by:")),
                  segments(QStringLiteral("r5_groupBy"), {tr("Room"), tr("Collection")})},
                 {caption(tr("Title:")), titleField(QStringLiteral("r5_CustomTitle"))}});
}

QWidget* ReportsViewController::makeEstatePage()
{
    // The pop-up belongs to this page but is refilled by setFilters along with the filter panel's,
    // so the page must exist before setFilters runs.
    m_heirNamesPopup = popup(QStringLiteral("heirNamesPopup"));
    return page(
        QStringLiteral("estateTab"),
        {{caption(tr("Form:")), segments(QStringLiteral("r6_documentTypeCtl"),
                                         {tr("Item List"), tr("Heirs & Items"), tr("Heirs")})},
         {caption(tr("Heir:"), QStringLiteral("r6_heirLabel")), m_heirNamesPopup},
         {checkBox(QStringLiteral("heirReportItemCheck"), tr("All items")),
          checkBox(QStringLiteral("r6_includeItemPhoto"), tr("Item photos"))},
         {caption(tr("Title:")), titleField(QStringLiteral("r6_CustomTitle"))}});
}

// The prefixes in the control names do not follow the report ID: this is report 7, yet its type
// and date controls begin with R8_ and only its title field with r7_.
QWidget* ReportsViewController::makeInsurancePage()
{
    m_R8_typeCtl = segments(QStringLiteral("R8_typeCtl"), {tr("Policies"), tr("Claims")});
    connect(m_R8_typeCtl, &SegmentedControl::segmentClicked, this,
            &ReportsViewController::R8_typeChanged);
    // The label has no text yet, but as a QLabel in first place it still gives its row the
    // captioned form.
    m_R8_dateLabel = caption(QString(), QStringLiteral("R8_dateLabel"));
    m_R8_dateFromField = dateField(QStringLiteral("R8_dateFromField"));
    m_R8_dateToField = dateField(QStringLiteral("R8_dateToField"));
    // From and To are slots 2 and 3 of m_dates, so this range and the purchase-date range in slots
    // 0 and 1 do not overwrite each other.
    connect(m_R8_dateFromField, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { dateTyped(From, date); });
    connect(m_R8_dateToField, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { dateTyped(To, date); });
    auto* fromButton = calendarButton(QStringLiteral("R8_fromDateBtn"));
    auto* toButton = calendarButton(QStringLiteral("R8_toDateBtn"));
    connect(fromButton, &QToolButton::clicked, this, &ReportsViewController::R8_FromDateSelect);
    connect(toButton, &QToolButton::clicked, this, &ReportsViewController::R8_ToDateSelect);
    // One widget without margins holds the fields and their buttons, so that the page receives the
    // range as a single cell, in line with the controls of the other captioned rows.
    auto* range = new QWidget;
    auto* rangeLayout = new QHBoxLayout(range);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    const QList<QWidget*> widgets = {m_R8_dateFromField, fromButton, m_R8_dateToField, toButton};
    for (QWidget* widget : widgets)
        rangeLayout->addWidget(widget);
    return page(QStringLiteral("customTab"),
                {{caption(tr("Report on:")), m_R8_typeCtl},
                 {m_R8_dateLabel, range},
                 {caption(tr("Title:")), titleField(QStringLiteral("r7_CustomTitle"))}});
}

// Loans is report 8 but its title field is r9_CustomTitle, while the packing list, report 9, has
// r8_CustomTitle. A name built from the report ID would find the other report's field.
QWidget* ReportsViewController::makeLoansPage()
{
    return page(
        QStringLiteral("loansTab"),
        {{checkBox(QStringLiteral("onlyOverdueItemsBtn"), tr("Only overdue loans")),
          hidden(checkBox(QStringLiteral("loanRep_ShowOverdueCheck"), tr("Mark overdue loans")))},
         {caption(tr("Title:")), titleField(QStringLiteral("r9_CustomTitle"))}});
}

QWidget* ReportsViewController::makePackingListPage()
{
    // Like the heir pop-up, this one stands on its report's page and is filled by setFilters.
    m_packingListsPopup = popup(QStringLiteral("packingListsPopup"));
    return page(QStringLiteral("packingListTab"),
                {{caption(tr("Packing list:")), m_packingListsPopup},
                 {caption(tr("Column:")), segments(QStringLiteral("packingSegment"),
                                                   {tr("Weight"), tr("Value"), tr("None")})},
                 {checkBox(QStringLiteral("groupByLocationCheck"), tr("Group by location")),
                  checkBox(QStringLiteral("showTwoCheckboxes"), tr("Two check boxes a row"))},
                 {caption(tr("Title:")), titleField(QStringLiteral("r8_CustomTitle"))}});
}
