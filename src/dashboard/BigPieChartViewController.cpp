/*
 * Shows the value distribution as a ring chart with its command bar, filter popover, printing and
 * copying. Controls and notifications change the settings in m_model, then reloadAndFilterData()
 * copies the record values, ringOfSize() decides which slices keep a place of their own, and
 * fillRing() builds them. A resize takes two paths: refitRing() divides the ring anew for the
 * host's size, and viewHasResized() sets its relative size and rim. Rotation from the slider, a
 * drag or a notification ends in setStartAngle(). Slice indices are positions in m_values and the
 * model's records, so both must change together.
 */
#include "BigPieChartViewController.h"

#include "BigPieChartView.h"
#include "ChartOutput.h"
#include "PieChartItemFilterVC.h"
#include "RizedurGraphHost.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/ShownName.h"
#include "ui/common/NamedColors.h"
#include "ui/common/QNColoredRotationView_A.h"
#include "ui/common/ScreenRefresh.h"
#include "ui/common/SegmentedControl.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadialGradient>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <numeric>

namespace {

// Shared by the slider's first value and the chart's first angle, which therefore agree.
constexpr int initialRotationDegrees = 45;
constexpr double holeSize = 0.4; // of the radius
// Ring radius as a share of the host's height: 400 pixels give a radius of 150, which leaves 50
// above and below for labels.
constexpr double radiusOfHeight = 0.375;
const QString labelFamily = QStringLiteral("Arial Narrow");
const QString labelFamilyHere = QStringLiteral("Liberation Sans Narrow");

QToolButton* textButton(const QString& name, const QString& text)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

SegmentedControl* segmented(const QString& name, const QStringList& labels)
{
    auto* control = new SegmentedControl;
    control->setObjectName(name);
    control->setSegmentCount(int(labels.size()));
    for (int segment = 0; segment < labels.size(); ++segment)
        control->setLabel(labels.at(segment), segment);
    return control;
}

// A number of degrees; anything else is no rotation.
std::optional<double> degreesOf(const QVariant& object)
{
    // The type is checked rather than the conversion, so a string holding a number is rejected as
    // well.
    switch (object.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return object.toDouble();
    default:
        return std::nullopt;
    }
}

std::optional<QString> idOf(const auto& record)
{
    // A missing record and a record without an ID both give an empty result, which as a filter
    // criterion means no restriction.
    return record ? record->ID : std::nullopt;
}

} // namespace

BigPieChartViewController::BigPieChartViewController(QWidget* parent) : QWidget(parent)
{
    m_model.readFilter();
    m_model.loadPieChartSettings();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeCommandBar());
    m_chartView = new BigPieChartView;
    m_chartView->setObjectName(QStringLiteral("chartView"));
    layout->addWidget(m_chartView, 1);
    m_otherNote = new QLabel;
    m_otherNote->setObjectName(QStringLiteral("otherNote"));
    m_otherNote->setAlignment(Qt::AlignCenter);
    m_otherNote->setForegroundRole(QPalette::PlaceholderText);
    m_otherNote->setContentsMargins(12, 4, 12, 8);
    m_otherNote->hide();
    layout->addWidget(m_otherNote);
    m_rotationView = new QNColoredRotationView_A;
    m_rotationView->setObjectName(QStringLiteral("rotationView"));
    auto* chartLayout = new QVBoxLayout(m_chartView);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(m_rotationView);
    auto* hostLayout = new QVBoxLayout(m_rotationView);
    hostLayout->setContentsMargins(0, 0, 0, 0);

    m_model.loadColorAndArchivedSettings();
    m_multiColorCheck->setChecked(!m_model.greenOrRedShadeColorScheme);
    // Ticked means hidden, in the model as in the label, whatever the widget's name suggests.
    m_showArchivedCheck->setChecked(m_model.hideArchivedItems);
    observe();
    m_model.chooseSnapshot();
    // Must precede the calls below, which use the chart, the pie series and the host view made
    // here.
    initPlot();
    hostLayout->addWidget(m_hostView);
    showAppearance();
    // Does the first filling of the ring, after the snapshot has been chosen and the plot exists.
    pieChartSettingsChange();
    viewHasResized();
    setFilterButtonStatus(m_filterButton, m_model.filterIsOn());
}

void BigPieChartViewController::observe()
{
    auto* center = NotificationCenter::defaultCenter();
    const auto on = [this, center](QLatin1String name,
                                   void (BigPieChartViewController::*handler)()) {
        center->observe(name, this, [this, handler](const auto&) { (this->*handler)(); });
    };
    on(NotificationNames::CustmAppearanceChanged, &BigPieChartViewController::darkModeChanged);
    // Swapped out, the chart catches up at its next show (ScreenRefresh).
    ScreenRefresh::follow(this, NotificationNames::dataReFetched,
                          [this] { qnDataReFetchedHandler(); });
    on(NotificationNames::BigPieChartViewResized, &BigPieChartViewController::viewHasResized);
    on(NotificationNames::PieChartItemFilterChangeEvent,
       &BigPieChartViewController::filterChangeHandler);
    // Observed directly, not through the helper above, because the handler needs the
    // notification's object: the degrees to turn by.
    center->observe(NotificationNames::PieRotation_A, this,
                    [this](const NotificationCenter::Notification& notification) {
                        pieChartRotated_A(notification.object);
                    });
}

QWidget* BigPieChartViewController::makeCommandBar()
{
    m_amountDisplayMOdeCtl = segmented(QStringLiteral("amountDisplayMOdeCtl"),
                                       {tr("No Amount"), tr("Amount"), tr("Percentage")});
    connect(m_amountDisplayMOdeCtl, &SegmentedControl::segmentClicked, this,
            &BigPieChartViewController::categoryDisplayModeChanged);
    m_amountTypeModeCtl =
        segmented(QStringLiteral("amountTypeModeCtl"),
                  {tr("Items"), tr("Collections"), tr("Locations"), tr("Rooms"), tr("Heirs")});
    connect(m_amountTypeModeCtl, &SegmentedControl::segmentClicked, this,
            &BigPieChartViewController::categoryDisplayTypeChanged);

    m_multiColorCheck = new QCheckBox(tr("Multicolour"));
    m_multiColorCheck->setObjectName(QStringLiteral("multiColorCheck"));
    // clicked, unlike toggled, is not emitted by setChecked(), so the constructor can set the box
    // without storing the setting again or reloading the chart.
    connect(m_multiColorCheck, &QCheckBox::clicked, this,
            &BigPieChartViewController::multiColorChanged);
    m_showArchivedCheck = new QCheckBox(tr("Hide archived items"));
    m_showArchivedCheck->setObjectName(QStringLiteral("showArchivedCheck"));
    connect(m_showArchivedCheck, &QCheckBox::clicked, this,
            &BigPieChartViewController::showArchivedChanged);

    m_rotationSliderCtl = new QSlider(Qt::Horizontal);
    m_rotationSliderCtl->setObjectName(QStringLiteral("rotationSliderCtl"));
    m_rotationSliderCtl->setRange(0, 360);
    // Set before the signal is connected: rotationChanged() would reach m_pie, which initPlot()
    // has yet to create.
    m_rotationSliderCtl->setValue(initialRotationDegrees);
    m_rotationSliderCtl->setFixedWidth(120);
    m_rotationSliderCtl->setToolTip(tr("Turn the chart"));
    connect(m_rotationSliderCtl, &QSlider::valueChanged, this,
            &BigPieChartViewController::rotationChanged);

    m_filterButton = textButton(QStringLiteral("filterButton"), tr("Filter"));
    m_filterButton->setToolTip(tr("Show only the items of a location, room, collection or tag"));
    // On the press, so that a press that closed the popover is known as such.
    connect(m_filterButton, &QToolButton::pressed, this,
            &BigPieChartViewController::filterButtonAction);
    const ChartOutput::Buttons output = ChartOutput::makeButtons(
        this, [this] { printChartA(); }, [this] { copyChartToClipboardA(); });

    auto* bar = new QWidget;
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(12, 6, 12, 6);
    auto* top = new QHBoxLayout;
    top->addWidget(m_amountTypeModeCtl);
    top->addStretch(1);
    top->addWidget(m_amountDisplayMOdeCtl);
    top->addStretch(1);
    top->addWidget(output.print);
    top->addWidget(output.copy);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_filterButton);
    bottom->addWidget(m_multiColorCheck);
    bottom->addWidget(m_showArchivedCheck);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(tr("Rotation:")));
    bottom->addWidget(m_rotationSliderCtl);
    column->addLayout(top);
    column->addLayout(bottom);
    return bar;
}

void BigPieChartViewController::initPlot()
{
    m_chart = new QChart;
    m_chart->legend()->hide();
    m_chart->setMargins(QMargins());
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chart->setBackgroundVisible(false);
    m_pie = new QPieSeries;
    m_pie->setHoleSize(holeSize);
    m_chart->addSeries(m_pie);
    m_hostView = new RizedurGraphHost(m_chart);
    m_hostView->setObjectName(QStringLiteral("hostViewA"));
    m_hostView->setStyleSheet(QStringLiteral("background: transparent"));
    m_hostView->setFrameShape(QFrame::NoFrame);
    connect(m_hostView, &RizedurGraphHost::mouseHit, this, &BigPieChartViewController::mouseHit);
    // Before the chart lays itself out for the new size, so that it makes the slices' items
    // for the runs of that size.
    connect(m_hostView, &RizedurGraphHost::resized, this, &BigPieChartViewController::refitRing);

    // The dark rim: over the ring, passing the pointer through to the slices.
    m_rim = new QGraphicsEllipseItem(m_chart);
    m_rim->setPen(Qt::NoPen);
    m_rim->setAcceptedMouseButtons(Qt::NoButton);
    // Higher than the other items of the chart, so that the shade lies on top of the slices.
    m_rim->setZValue(1000);
    connect(m_chart, &QChart::plotAreaChanged, this, &BigPieChartViewController::placeRim);
    // Needs m_pie. The 45 degrees become a Qt start angle of 90 - 45 = 45.
    setStartAngle(qDegreesToRadians(double(initialRotationDegrees)));
}

// ---- Controls --------------------------------------------------------------------------------

void BigPieChartViewController::showModes()
{
    m_amountDisplayMOdeCtl->setSelectedSegment(m_model.pieChartLabelStyle);
    m_amountTypeModeCtl->setSelectedSegment(m_model.pieChartType);
}

void BigPieChartViewController::categoryDisplayModeChanged(int segment)
{
    // Stored first, because the model is not set here: loadPieChartSettings() is what has to bring
    // the new choice into it before the ring is rebuilt.
    UserDefaults::setValue(PieChartModel::labelTypeKey, segment);
    m_model.loadPieChartSettings();
    showModes();
    reloadAndFilterData();
}

void BigPieChartViewController::categoryDisplayTypeChanged(int segment)
{
    m_model.pieChartType = segment;
    UserDefaults::setValue(PieChartModel::typeModeKey, segment);
    m_model.loadPieChartSettings();
    showModes();
    reloadAndFilterData();
}

void BigPieChartViewController::multiColorChanged(bool on)
{
    // The box and the setting are opposites: ticking "Multicolour" stores false for the shaded
    // scheme.
    m_model.greenOrRedShadeColorScheme = !on;
    UserDefaults::setValue(PieChartModel::colorSchemeKey, !on);
    pieChartSettingsChange();
}

void BigPieChartViewController::showArchivedChanged(bool on)
{
    // Both the model's flag and the stored value are true when archived items are left out.
    m_model.hideArchivedItems = on;
    UserDefaults::setValue(PieChartModel::showArchivedKey, on);
    // The records must be narrowed before the reload, which copies their values and count.
    m_model.ApplyFilter();
    reloadAndFilterData();
}

void BigPieChartViewController::rotationChanged(int degrees)
{
    // The slider sets an absolute angle, while a drag or a rotation notification adds to the
    // current one and leaves the slider where it is.
    setStartAngle(qDegreesToRadians(double(degrees)));
}

bool BigPieChartViewController::printChartA()
{
    // The first callback switches the label colours for paper and back, the second lays out the
    // page.
    return ChartOutput::printPage(
        m_hostView, false, [this](bool onPaper) { labelForPaper(onPaper); },
        [this](QPainter& painter, const QRectF& page) { drawPrintedPage(painter, page); });
}

QStringList BigPieChartViewController::printHeading() const
{
    // In the order of the segments of amountTypeModeCtl, since pieChartType indexes both.
    // QT_TR_NOOP only marks the texts; tr() below translates them.
    static const char* const groupings[] = {QT_TR_NOOP("By item"), QT_TR_NOOP("By collection"),
                                            QT_TR_NOOP("By location"), QT_TR_NOOP("By room"),
                                            QT_TR_NOOP("By heir")};
    // Keeps a stored type outside 0 to 4 from reading past the array; 7, for example, prints as
    // "By heir".
    const int grouping = std::clamp(m_model.pieChartType, 0, 4);
    QStringList filter{tr(groupings[grouping])};
    QNData* store = QNData::shared();
    // A filter can outlive the record it names, so a failed lookup is printed as deleted instead
    // of being dereferenced.
    const auto named = [](const auto& record) {
        return record ? ShownName::of(record->name) : tr("(deleted)");
    };
    if (m_model.filterLocationID)
        filter << tr("Location: %1").arg(named(store->getLocationFromID(m_model.filterLocationID)));
    if (m_model.filterRoomID)
        filter << tr("Room: %1").arg(named(store->getRoomFromID(m_model.filterRoomID)));
    if (m_model.filterCollectionID)
        filter << tr("Collection: %1")
                      .arg(named(store->getCollectionFromID(m_model.filterCollectionID)));
    if (m_model.filterTagID)
        filter << tr("Tag: %1").arg(named(store->getTagFromID(m_model.filterTagID)));
    filter << (m_model.hideArchivedItems ? tr("Archived items left out")
                                         : tr("Archived items included"));
    // Two strings in a fixed order: drawPrintedPage() takes the title from index 0 and the filter
    // line from index 1. The title uses the sidebar's translation context, so both share one
    // translation.
    return {QCoreApplication::translate("Sidebar", "Inventory Value Distribution"),
            filter.join(QStringLiteral(" \u00b7 "))};
}

// The heading, then the ring and its labels as large as the rest of the page holds them.
void BigPieChartViewController::drawPrintedPage(QPainter& painter, const QRectF& page)
{
    const QStringList heading = printHeading();
    // The painter counts in points: a font's pixels are points on the page.
    QFont title = font();
    title.setPixelSize(16);
    title.setBold(true);
    QFont line = font();
    line.setPixelSize(10);
    const double titleHeight = QFontMetricsF(title).height();
    const double lineHeight = QFontMetricsF(line).height();
    painter.save();
    painter.setPen(paperLabelColor);
    painter.setFont(title);
    painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, heading.at(0));
    painter.setFont(line);
    const QRectF filterLine(page.left(), page.top() + titleHeight, page.width(), lineHeight);
    // A long list of filters is cut with an ellipsis at the page's width instead of running off
    // the paper.
    painter.drawText(filterLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(line).elidedText(heading.at(1), Qt::ElideRight, page.width()));
    painter.restore();

    // What the chart draws: the ring under its rim and every label shown.
    QRectF drawn = m_rim->sceneBoundingRect();
    // Labels lie outside the ring, so their rectangles are joined to the rim's. Hidden and empty
    // ones are skipped, as they would only enlarge the area and so shrink the printed chart.
    for (const QGraphicsItem* item : m_chart->scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (text && text->isVisible() && !text->toPlainText().isEmpty())
            drawn |= text->sceneBoundingRect();
    }
    drawn.adjust(-4, -4, 4, 4);
    // Leaves one blank line under the heading. With a page from 0 to 800, a title of 20 and a line
    // of 12, the filter line ends at 32 and the chart gets 44 to 800, a height of 756.
    const QRectF rest(page.left(), filterLine.bottom() + lineHeight, page.width(),
                      page.bottom() - filterLine.bottom() - lineHeight);
    // On a page with no height left, only the heading is printed.
    if (drawn.isEmpty() || rest.height() <= 0)
        return;
    // The rim's shade is the screen's; on paper its soft edge would print as a dark disc.
    m_rim->hide();
    m_chart->scene()->render(&painter, rest, drawn, Qt::KeepAspectRatio);
    // The rim belongs to the live scene, so it has to come back for the screen.
    m_rim->show();
}

bool BigPieChartViewController::copyChartToClipboardA()
{
    return ChartOutput::copy(m_hostView, [this](bool onPaper) { labelForPaper(onPaper); });
}

// Paper, and the documents a copy goes into, are white in either look.
void BigPieChartViewController::labelForPaper(bool onPaper)
{
    const QColor colour = onPaper ? paperLabelColor : labelColor();
    // Recolours the existing slices rather than refilling the ring, so the division and the angle
    // stay as they are on screen. Calling it with false restores the colour of the current look.
    for (QPieSlice* slice : m_pie->slices())
        slice->setLabelColor(colour);
}

void BigPieChartViewController::filterButtonAction()
{
    // The button works as a toggle. A press may already have closed the transient popover by the
    // time it arrives here; m_filterClosing reveals that, and without it the same press would open
    // the popover again.
    if (m_filterPopover && (m_filterPopover->isShown() || m_filterClosing)) {
        if (m_filterPopover->isShown())
            m_filterPopover->close();
        // Only the pointer is dropped: the popover deletes itself once it has closed.
        m_filterPopover = nullptr;
        return;
    }
    m_filterContent = new PieChartItemFilterVC;
    auto* popover = new Popover(this);
    popover->setContentWidget(m_filterContent);
    popover->setBehavior(Popover::Transient);
    popover->setCanBecomeKey(true);
    connect(popover, &Popover::popoverWillClose, this, [this] {
        m_filterClosing = true;
        // A zero timer fires when control is back in the event loop, so the flag lasts through the
        // handling of the press that closed the popover and no longer.
        QTimer::singleShot(0, this, [this] { m_filterClosing = false; });
    });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_filterPopover = popover;
    popover->showRelativeTo(m_filterButton->rect(), m_filterButton, Qt::TopEdge);
}

void BigPieChartViewController::setFilterButtonStatus(QToolButton* button, bool filterIsOn)
{
    QFont font = button->font();
    font.setPointSize(12);
    font.setBold(filterIsOn);
    button->setFont(font);
    QPalette palette = button->palette();
    // A temporary plain widget supplies the ordinary placeholder colour for the state without a
    // filter.
    palette.setColor(QPalette::ButtonText,
                     filterIsOn ? filterOnColor
                                : QWidget().palette().color(QPalette::PlaceholderText));
    button->setPalette(palette);
}

// ---- Notifications ---------------------------------------------------------------------------

void BigPieChartViewController::darkModeChanged()
{
    // The backgrounds come first; the call after it rebuilds the slices, which take their label
    // colour from the new look when they are made.
    showAppearance();
    pieChartSettingsChange();
}

void BigPieChartViewController::qnDataReFetchedHandler()
{
    // The records are chosen anew before their values are copied; the other order would fill the
    // ring from the old snapshot.
    m_model.chooseSnapshot();
    reloadAndFilterData();
}

void BigPieChartViewController::pieChartRotated_A(const QVariant& degrees)
{
    // Relative to the current angle, and counter-clockwise when positive. An object that is not a
    // number is ignored.
    if (const auto turn = degreesOf(degrees))
        setStartAngle(m_startAngle + qDegreesToRadians(*turn));
}

void BigPieChartViewController::viewHasResized()
{
    const QRectF plot = m_chart->plotArea();
    const double shorter = std::min(plot.width(), plot.height());
    // Before the first layout the plot area can be empty, and the division below needs a positive
    // length.
    if (shorter <= 0)
        return;
    const double diameter = 2 * radiusOfHeight * m_hostView->height();
    // Qt wants the pie's size as a fraction of the shorter side. A plot and host of 800 by 400
    // give a diameter of 300 and a fraction of 300 / 400 = 0.75; at 200 by 400 the quotient 1.5 is
    // limited to 1.
    m_pieSize = std::min(1.0, diameter / shorter);
    m_pie->setPieSize(m_pieSize);
    // Comes after m_pieSize is set, as the rim's radius is derived from it.
    placeRim();
}

void BigPieChartViewController::filterChangeHandler()
{
    // The selections are read from the popover's content, so without one there is nothing to take
    // over and the current filter stays.
    if (!m_filterPopover || !m_filterContent)
        return;
    // All four criteria are replaced together; one with nothing selected is cleared.
    m_model.filterTagID = idOf(m_filterContent->selectedTagRow);
    m_model.filterRoomID = idOf(m_filterContent->selectedRoomRow);
    m_model.filterCollectionID = idOf(m_filterContent->selectedCollectionRow);
    m_model.filterLocationID = idOf(m_filterContent->selectedLocationRow);
    m_model.storeFilter();
    setFilterButtonStatus(m_filterButton, m_model.filterIsOn());
    m_model.ApplyFilter();
    reloadAndFilterData();
}

// ---- The chart -------------------------------------------------------------------------------

void BigPieChartViewController::setStartAngle(double radians)
{
    m_startAngle = radians;
    // Qt counts degrees clockwise from twelve o'clock.
    const double start = 90 - qRadiansToDegrees(radians);
    // The angles can only be set one at a time, so the one ahead in the direction of turning moves
    // first and the start stays below the end. Turning from 45..405 to a start of 500, setting the
    // start first would leave 500..405 for a moment.
    if (start > m_pie->pieStartAngle()) {
        m_pie->setPieEndAngle(start + 360);
        m_pie->setPieStartAngle(start);
    } else {
        m_pie->setPieStartAngle(start);
        m_pie->setPieEndAngle(start + 360);
    }
}

QFont BigPieChartViewController::labelFont() const
{
    // Used both to measure the labels in ringOfSize() and to draw them in fillRing(). The two must
    // use the same font, or labels would be given the wrong amount of room.
    QFont font(labelFamily);
    // Without the narrow family the default font is condensed instead, which keeps the labels from
    // growing much wider.
    if (QFontDatabase::hasFamily(labelFamilyHere)) {
        font.setFamily(labelFamilyHere);
    } else {
        font = QFont();
        font.setStretch(QFont::SemiCondensed);
    }
    font.setPointSize(12);
    return font;
}

void BigPieChartViewController::showAppearance()
{
    // White in the light look; in the dark one the fields' dark, under the light labels.
    const QColor background =
        NamedColors::isDark(palette()) ? palette().color(QPalette::Base) : QColor(Qt::white);
    m_chartView->setBackgroundColor(background);
    m_rotationView->setBackgroundColor(background);
}

QColor BigPieChartViewController::labelColor() const
{
    return NamedColors::isDark(palette()) ? QColor::fromRgbF(0.9f, 0.9f, 0.9f) : paperLabelColor;
}

void BigPieChartViewController::reloadAndFilterData()
{
    const int count = m_model.numberOfRecords();
    // Position i holds the value of record i, which sliceOf() and the click handlers rely on. A
    // record without a value therefore gets a zero instead of being left out, which would shift
    // all later indices.
    m_values.clear();
    m_values.reserve(count);
    for (int i = 0; i < count; ++i)
        m_values.append(m_model.valueOfRecord(i).value_or(0));
    // Comes last, because the ring is divided from the values just copied.
    fillRing(ringOfSize(ringRadius()));
}

PieRingSegments::Ring BigPieChartViewController::ringOfSize(double radius) const
{
    const QFontMetricsF metrics(labelFont());
    // A pixel's room round each label's text.
    const auto sizeOf = [&metrics](const std::optional<QString>& label) {
        // A missing or empty label needs no room, not even the margin.
        if (!label || label->isEmpty())
            return QSizeF();
        return QSizeF(metrics.horizontalAdvance(*label) + 2, metrics.height() + 2);
    };
    // Labels are measured through callbacks, by record index for a slice and by value for the
    // gathered remainder, whose sum is known only while the ring is being divided.
    return PieRingSegments::of(
        m_values, radius, [&](qsizetype i) { return sizeOf(m_model.labelOfRecord(int(i))); },
        [&](double other) { return sizeOf(m_model.labelOfOther(other)); });
}

void BigPieChartViewController::fillRing(const PieRingSegments::Ring& ring)
{
    // The series owns its slices and deletes them here, together with the click handlers that hold
    // the old indices.
    m_pie->clear();
    // Kept for refitRing(), which compares against it, and for the note and annotation about the
    // gathered slices.
    m_ring = ring;
    const QFont font = labelFont();
    const QColor colour = labelColor();
    // Summed over all values, including the gathered ones, since a slice's thickness depends on
    // its share of the whole ring.
    const double total = std::accumulate(m_values.begin(), m_values.end(), 0.0);
    const double radius = ringRadius();
    QList<QPieSlice*> slices;
    // Room for the largest case, a gathered piece before every slice and one at the end: 3 slices
    // need at most 7 places.
    slices.reserve(2 * ring.slices.size() + 1);
    for (qsizetype k = 0; k < ring.slices.size(); ++k) {
        // An empty otherBefore means that nothing is gathered between the slices. Pieces placed
        // there carry no label; only the last one below does.
        if (!ring.otherBefore.isEmpty() && ring.otherBefore.at(k) > 0)
            slices << otherSlice({}, ring.otherBefore.at(k), font, colour);
        QPieSlice* slice = sliceOf(int(ring.slices.at(k)), font, colour);
        // A slice thinner than its outline shows its colour all the same, as an outline of it.
        if (PieRingSegments::isThin(slice->value(), total, radius))
            slice->setPen(QPen(slice->brush(), 1));
        slices << slice;
    }
    // The label states the whole gathered value, while the slice is only as large as otherRest(),
    // because pieces may already stand between the slices above.
    if (ring.otherCount > 0)
        slices << otherSlice(m_model.labelOfOther(ring.otherValue), ring.otherRest(), font, colour);
    // Handing over the complete list passes ownership to the series and avoids adding the slices
    // to the chart one by one.
    m_pie->append(slices);
    showOtherNote();
}

QPieSlice* BigPieChartViewController::newSlice(const std::optional<QString>& label, double value,
                                               const QFont& font, const QColor& colour)
{
    auto* slice = new QPieSlice(label.value_or(QString()), value);
    // A missing label is hidden altogether, which differs from a present but empty one.
    slice->setLabelVisible(label.has_value());
    slice->setLabelPosition(QPieSlice::LabelOutside);
    slice->setLabelFont(font);
    slice->setLabelColor(colour);
    // The arm's length comes from PieRingSegments, which also divides the ring by the labels'
    // sizes; a different length here would not match that division.
    slice->setLabelArmLengthFactor(PieRingSegments::labelArm);
    // Marks a press that began on a slice; mouseHit() turns the chart only while this is set.
    connect(slice, &QPieSlice::pressed, this, [this] { m_currentPlot = true; });
    return slice;
}

QPieSlice* BigPieChartViewController::sliceOf(int i, const QFont& font, const QColor& colour)
{
    QPieSlice* slice = newSlice(m_model.labelOfRecord(i), m_values.at(i), font, colour);
    // Without a fill from the model the slice keeps the brush the chart gives it.
    if (const auto fill = m_model.fillOfRecord(i))
        slice->setBrush(*fill);
    // The captured index stays valid because every reload clears the slices and makes new ones.
    connect(slice, &QPieSlice::clicked, this, [this, i] { sliceWasSelected(i); });
    return slice;
}

QPieSlice* BigPieChartViewController::otherSlice(const std::optional<QString>& label, double value,
                                                 const QFont& font, const QColor& colour)
{
    QPieSlice* slice = newSlice(label, value, font, colour);
    slice->setBrush(PieChartModel::otherColor);
    // Outlined in its own colour, so that a thin slice beside it keeps its colour.
    slice->setPen(QPen(PieChartModel::otherColor, 1));
    // Each gathered piece opens the same annotation, about the whole gathered value rather than
    // the piece clicked.
    connect(slice, &QPieSlice::clicked, this, &BigPieChartViewController::otherWasSelected);
    return slice;
}

void BigPieChartViewController::showOtherNote()
{
    m_otherNote->setVisible(m_ring.otherCount > 0);
    if (m_ring.otherCount == 0)
        return;
    const QLocale locale;
    // The second number counts all records in the chart, not only those shown: 12 gathered out of
    // 40 reads "12 of 40".
    m_otherNote->setText(
        tr("Slices too small to show with a label of their own are gathered as \"%1\" (%2 of "
           "%3).")
            .arg(PieChartModel::otherName(), locale.toString(qlonglong(m_ring.otherCount)),
                 locale.toString(qlonglong(m_values.size()))));
}

double BigPieChartViewController::ringRadius() const
{
    // The plot area is the host's rectangle, and the ring fills it up to a diameter of twice
    // radiusOfHeight times the host's height.
    const QSize host = m_hostView->size();
    // Computed from the host's size because refitRing() runs before the chart has laid out its
    // plot area. A host of 800 by 400 gives min(200, 150) = 150, one of 200 by 400 gives min(100,
    // 150) = 100, the same radii that viewHasResized() arrives at.
    return std::min(std::min(host.width(), host.height()) / 2.0, radiusOfHeight * host.height());
}

void BigPieChartViewController::refitRing()
{
    const PieRingSegments::Ring ring = ringOfSize(ringRadius());
    // Most steps of a resize can leave the division as it was; then the slices are kept and the
    // chart merely scales them.
    if (ring != m_ring)
        fillRing(ring);
}

void BigPieChartViewController::pieChartSettingsChange()
{
    // The colours are set up before the reload, because sliceOf() asks the model for each record's
    // fill while the ring is built.
    m_model.setColorDictionary();
    m_model.loadPieChartSettings();
    showModes();
    reloadAndFilterData();
}

void BigPieChartViewController::placeRim()
{
    const QRectF plot = m_chart->plotArea();
    // Half of the pie's diameter: 0.75 of a shorter side of 400 gives 150.
    const double radius = m_pieSize * std::min(plot.width(), plot.height()) / 2;
    if (radius <= 0)
        return;
    // The rectangle and the gradient are both centred on the item's own origin, so the position
    // alone puts them over the ring.
    m_rim->setRect(QRectF(-radius, -radius, 2 * radius, 2 * radius));
    m_rim->setPos(plot.center());
    QRadialGradient rim(QPointF(0, 0), radius);
    // Clear up to 97 percent of the radius, then darkening to an alpha of 77 out of 255 at the
    // edge. At a radius of 150 the shade covers the outer 4.5 pixels.
    rim.setColorAt(0.97, QColor(0, 0, 0, 0));
    rim.setColorAt(1.0, QColor(0, 0, 0, 77));
    m_rim->setBrush(rim);
}

void BigPieChartViewController::mouseHit(const QString& type, const QPointF& at,
                                         const QPoint& inHost)
{
    // Stored for every kind of event, as showSliceAnnotation() places its popover by it and a
    // slice's click signal brings no position.
    m_lastHostPosition = inHost;
    if (type == QLatin1String("mouseMoved"))
        return;
    if (type == QLatin1String("mouseUp")) {
        // Ends the drag, so the next one turns the chart only if it starts on a slice again.
        m_currentPlot = false;
        return;
    }
    // Half the size without the area's origin, so the position passed in has to be relative to the
    // plot area's corner.
    const QPointF centre(m_chart->plotArea().width() / 2, m_chart->plotArea().height() / 2);
    // Counter-clockwise on the screen, whose y grows downwards.
    const double angle = std::atan2(centre.y() - at.y(), at.x() - centre.x());
    // Adds the change since the last event: from 30 to 50 degrees turns the ring by 20. Crossing
    // nine o'clock makes atan2 jump by a full turn, which leaves the ring looking the same.
    if (type == QLatin1String("mouseDragged") && m_currentPlot)
        setStartAngle(m_startAngle + angle - m_lastAngle);
    // Updated on a press too, which gives the first drag step its starting angle.
    m_lastAngle = angle;
}

void BigPieChartViewController::sliceWasSelected(int index)
{
    showSliceAnnotation(m_model.sliceAnnotation(index));
}

void BigPieChartViewController::otherWasSelected()
{
    // Uses the value kept from the last filling, so the annotation agrees with the label on the
    // ring.
    showSliceAnnotation(m_model.otherAnnotation(m_ring.otherValue));
}

void BigPieChartViewController::showSliceAnnotation(const PieChartModel::SliceAnnotation& shown)
{
    m_currentPlot = true;
    // A popover on show is closed and discarded, so a new one is made below; one that is already
    // hidden is kept and reused with new values.
    closeChartInfoView();
    if (!m_pointAnnotationPopover) {
        m_annotation = new NSPLotPointAnnotationController;
        m_annotation->view();
        m_pointAnnotationPopover = new Popover(this);
        m_pointAnnotationPopover->setContentWidget(m_annotation);
        m_pointAnnotationPopover->setBehavior(Popover::Transient);
        m_pointAnnotationPopover->setCanBecomeKey(true);
        // A press on the chart, its anchor, may be the next slice's click.
        m_pointAnnotationPopover->setClosesOnAnchorPress(false);
    }
    m_annotation->setValuesWithAmount(shown.amount, QString(), shown.name, sliceAnnotationColor);
    // The pointer was recorded in the host's coordinates, while the popover is anchored to this
    // widget.
    const QPoint at = m_hostView->mapTo(this, m_lastHostPosition);
    // The ten-point square just above the pointer.
    const QRect anchor(at.x() - 5, at.y() - 15, 10, 10);
    // With the pointer at (100, 100) the anchor spans 95 to 105 across and 85 to 95 down, so it
    // ends five pixels above the pointer.
    m_pointAnnotationPopover->showRelativeTo(anchor, this, Qt::TopEdge);
}

void BigPieChartViewController::closeChartInfoView()
{
    // Does nothing for a popover that has closed by itself, which leaves it for the next
    // annotation.
    if (!m_pointAnnotationPopover || !m_pointAnnotationPopover->isShown())
        return;
    m_pointAnnotationPopover->close();
    // Deleted from the event loop rather than at once, so the popover can finish its own closing;
    // clearing the pointer makes the next annotation build a new one.
    m_pointAnnotationPopover->deleteLater();
    m_pointAnnotationPopover = nullptr;
}
