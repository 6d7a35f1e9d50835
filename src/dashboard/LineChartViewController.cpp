#include "LineChartViewController.h"

#include "ChartImageButton.h"
#include "LineChartHostView.h"
#include "QNPrintViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/common/SegmentedControl.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* textButton(const QString& name, const QString& text)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

LineChartViewController::LineChartViewController(QWidget* parent) : QWidget(parent)
{
    m_model.loadChartTypeSettings();
    observe();

    m_hostView = new LineChartHostView;
    m_hostView->setObjectName(QStringLiteral("hostView"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(makeCommandBar());
    m_layout->addWidget(m_hostView, 1);

    m_model.loadDrawingSettings();
    m_timeScaleCtl->setSelectedSegment(m_model.timeScale);
    redraw(true);
    m_hostView->fadeIn(0);
}

void LineChartViewController::observe()
{
    auto* center = NotificationCenter::defaultCenter();
    const auto on = [this, center](QLatin1String name, void (LineChartViewController::*handler)()) {
        center->observe(name, this, [this, handler](const auto&) { (this->*handler)(); });
    };
    on(NotificationNames::dataReFetched, &LineChartViewController::refreshAllData);
    on(NotificationNames::LineChartSettingsChange,
       &LineChartViewController::lineChartSettingsChanged);
    on(NotificationNames::TagFilterChanged, &LineChartViewController::qnTagChanged);
    on(NotificationNames::AreaChart, &LineChartViewController::areaChartSettingChanged);
    on(NotificationNames::LineWidth, &LineChartViewController::lineWidthSettingChanged);
    on(NotificationNames::PlotSymbol, &LineChartViewController::plotSymbolSettingChanged);
}

QWidget* LineChartViewController::makeCommandBar()
{
    m_menuButton = chartImageButton(QStringLiteral("menuButton"), QStringLiteral("MenuN"),
                                    QStringLiteral("MenuH"), QStringLiteral("MenuN"),
                                    tr("Show chart types & settings menu"));
    m_tagMenuBtn = chartImageButton(QStringLiteral("tagMenuBtn"), QStringLiteral("tagsMenuN"),
                                    QStringLiteral("tagsMenuH"), QStringLiteral("tagsMenuP"),
                                    tr("Tag filtering"));

    m_timeScaleCtl = new SegmentedControl;
    m_timeScaleCtl->setObjectName(QStringLiteral("timeScaleCtl"));
    const QStringList scales{tr("All"), tr("5 Years"), tr("12 Months"), tr("This Year")};
    m_timeScaleCtl->setSegmentCount(int(scales.size()));
    for (int segment = 0; segment < scales.size(); ++segment)
        m_timeScaleCtl->setLabel(scales.at(segment), segment);
    connect(m_timeScaleCtl, &SegmentedControl::segmentClicked, this,
            &LineChartViewController::timeScaleChanged);

    auto* print = textButton(QStringLiteral("printButton"), tr("Print"));
    print->setToolTip(tr("Print the chart"));
    connect(print, &QToolButton::clicked, this, &LineChartViewController::printChart);
    auto* copy = textButton(QStringLiteral("copyButton"), tr("Copy"));
    copy->setToolTip(tr("Copy the chart to the clipboard"));
    connect(copy, &QToolButton::clicked, this, &LineChartViewController::copyChartToClipboard);

    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);
    row->addWidget(m_menuButton);
    row->addWidget(m_tagMenuBtn);
    row->addStretch(1);
    row->addWidget(m_timeScaleCtl);
    row->addStretch(1);
    row->addWidget(print);
    row->addWidget(copy);
    return bar;
}

void LineChartViewController::setTopConstraint(int constant)
{
    m_layout->setContentsMargins(0, constant, 0, 0);
}

void LineChartViewController::refreshView()
{
    if (!m_model.wasRefetchCalled) {
        qnDataReFetchedHandler();
        return;
    }
    m_hostView->applyStyle(m_model, tagMode());
    configureAxes();
}

void LineChartViewController::refreshAllData()
{
    m_model.clearSeries();
    timeScaleChanged(m_model.timeScale);
    refreshView();
}

void LineChartViewController::qnDataReFetchedHandler()
{
    if (m_model.rebuild())
        redraw(true);
}

void LineChartViewController::lineChartSettingsChanged()
{
    m_model.lineChartSettingsChanged();
    redraw(true);
    m_hostView->fadeIn(0.5);
}

void LineChartViewController::timeScaleChanged(int segment)
{
    m_model.setTimeScale(segment);
    m_timeScaleCtl->setSelectedSegment(segment);
    redraw(true);
}

void LineChartViewController::areaChartSettingChanged()
{
    m_model.readShowArea();
    m_hostView->applyStyle(m_model, tagMode());
}

void LineChartViewController::lineWidthSettingChanged()
{
    m_model.readLineWidth();
    m_hostView->applyStyle(m_model, tagMode());
}

void LineChartViewController::plotSymbolSettingChanged()
{
    m_model.readShowSymbols();
    redraw(true);
}

void LineChartViewController::redraw(bool reloadData)
{
    if (reloadData)
        m_hostView->reloadData(m_model);
    m_hostView->showPlots(m_model);
    m_hostView->applyStyle(m_model, tagMode());
    configureAxes();
}

void LineChartViewController::configureAxes()
{
    m_hostView->configureAxes(m_model);
    m_model.updateWindow();
}

bool LineChartViewController::printChart()
{
    return QNPrintViewController::GenericPrint(m_hostView, printTopMargin, printBottomMargin,
                                               printSideMargin, printSideMargin, true);
}

bool LineChartViewController::copyChartToClipboard()
{
    return QNPrintViewController::GenericChartToClipboard(m_hostView);
}
