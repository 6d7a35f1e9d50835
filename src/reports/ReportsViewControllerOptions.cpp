// The option handlers of the report screen, which act on the controls at once and store
// nothing, and the generate actions of the reports whose requests are built.
#include "ReportRequests.h"
#include "ReportsViewController.h"
#include "reports/core/ListReport.h"
#include "ui/common/SegmentedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

template <class T> T* control(const QObject& screen, const char* name)
{
    return screen.findChild<T*>(QLatin1String(name));
}

qint32 segmentOf(const QObject& screen, const char* name)
{
    const auto* segments = control<SegmentedControl>(screen, name);
    return segments ? segments->selectedSegment() : -1;
}

void showAll(const QObject& screen, std::initializer_list<const char*> names, bool visible)
{
    for (const char* name : names)
        if (auto* widget = control<QWidget>(screen, name))
            widget->setVisible(visible);
}

void enableTwoPerPage(const QObject& screen, bool enable)
{
    auto* check = control<QCheckBox>(screen, "r2_TwoItemsPerPageCheck");
    check->setEnabled(enable);
    if (!enable)
        check->setChecked(false);
}

} // namespace

void ReportsViewController::connectOptionHandlers()
{
    const auto onSegment = [this](const char* name, void (ReportsViewController::*handler)()) {
        connect(control<SegmentedControl>(*this, name), &SegmentedControl::segmentClicked, this,
                handler);
    };
    onSegment("r1_SerialOrValue", &ReportsViewController::r1_fieldSegmentChanged);
    onSegment("r1_customFieldSegment", &ReportsViewController::r1_customSegmentChanged);
    onSegment("r6_documentTypeCtl", &ReportsViewController::heirOptionChanged);
    connect(control<QComboBox>(*this, "r2_NumPhotosCtl"), &QComboBox::currentIndexChanged, this,
            &ReportsViewController::numImagesChanged);
    connect(control<QCheckBox>(*this, "r2_appendInvoice"), &QCheckBox::toggled, this,
            &ReportsViewController::r2_appendInvoiceChanged);
    auto* generate = control<QWidget>(*this, "itemListTab")
                         ->findChild<QPushButton*>(QStringLiteral("generateButton"));
    generate->setEnabled(true);
    connect(generate, &QPushButton::clicked, this, &ReportsViewController::generateItemReport);
}

void ReportsViewController::generateItemReport()
{
    if (isGenerating())
        return;
    const ReportRequests::ItemList request = ReportRequests::itemList(*this);
    generateReport(1, [request](const QPageLayout& pageSetup) {
        return std::make_unique<ListReport>(pageSetup, request.head, request.options);
    });
}

void ReportsViewController::r1_fieldSegmentChanged()
{
    showAll(*this, {"r1_customLabel", "r1_customAggregate", "r1_customFieldSegment"},
            segmentOf(*this, "r1_SerialOrValue") == 2);
}

void ReportsViewController::r1_customSegmentChanged()
{
    const qint32 field = segmentOf(*this, "r1_customFieldSegment");
    showAll(*this, {"r1_customAggregate"}, field == 0 || field == 1);
}

void ReportsViewController::numImagesChanged()
{
    enableTwoPerPage(*this, control<QComboBox>(*this, "r2_NumPhotosCtl")->currentIndex() < 1);
}

void ReportsViewController::r2_appendInvoiceChanged()
{
    enableTwoPerPage(*this, !control<QCheckBox>(*this, "r2_appendInvoice")->isChecked());
}

void ReportsViewController::heirOptionChanged()
{
    const qint32 form = segmentOf(*this, "r6_documentTypeCtl");
    showAll(*this, {"heirReportItemCheck"}, form == 0);
    showAll(*this, {"heirNamesPopup", "r6_heirLabel"}, form != 0);
    showAll(*this, {"r6_includeItemPhoto"}, form == 1);
}
