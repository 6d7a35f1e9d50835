/*
 * Lays out a packing checklist: one line per matching item with one or two tick boxes, its name
 * and, if asked for, a weight or a value. The constructor does all the work in order, gathering
 * the rows into either location groups or a flat list and then turning them into pages. A layout
 * helper carries the page position and the column positions through that pass. Each line answers
 * the amount it printed, and the callers add these up into group sums and the final total.
 */
#include "PackingReport.h"

#include "DetailedReportFrame.h"
#include "ReportFilters.h"
#include "ReportFonts.h"
#include "ReportPageFlow.h"
#include "ReportStyles.h"
#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItemEx.h"
#include "util/WeightUnit.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

constexpr double kHx = 15; // header start x
constexpr double kBox = 13;
constexpr double kBoxRise = 8.666666666666666 + 2; // box top above the baseline
constexpr double kLabelGap = 5;                    // between the final total's label and amount

} // namespace

// The column geometry and the figures of one layout pass.
struct PackingReport::Layout {
    const PackingReport& report;
    const QNP_Model* model;
    const ItemValues& snapshot;
    ReportPageFlow flow;
    double nameX = 0, nameWidth = 0, figureX = 0, ruleX = 0;

    bool figures() const { return report.m_options.includeWeight || report.m_options.includeValue; }
    QString figureText(double amount) const
    {
        if (report.m_options.includeValue)
            return currencyText(amount);
        return QStringLiteral("%1 %2").arg(WeightUnit::text(amount), report.m_weightUnit);
    }
    // Places a line and answers what it adds to the sums.
    double line(const SB_InventoryItemEx& row, double boxX)
    {
        const Options& o = report.m_options;
        const double y = flow.y();
        const QImage box = checkBoxImage();
        flow.add(ReportElement::mark({boxX, y - kBoxRise, kBox, kBox}, box));
        // The second box starts 15.6 to the right of the first, which leaves 2.6 between boxes 13
        // wide.
        if (o.showTwoBoxes)
            flow.add(ReportElement::mark({boxX + 15.6, y - kBoxRise, kBox, kBox}, box));
        flow.add(
            ReportElement::lineText(ReportStyle::Item, {nameX, y}, nameWidth, oneLine(row.Name)));
        double added = 0;
        if (o.includeWeight) {
            // The weight as stored: the quantity is not applied, no unit converted.
            if (row.weight) {
                added = *row.weight;
                flow.add(
                    ReportElement::lineText(ReportStyle::SN, {figureX, y}, 150, figureText(added)));
            }
        } else if (o.includeValue && model) {
            added = itemValue(row, *model, snapshot, o.valueType);
            flow.add(
                ReportElement::lineText(ReportStyle::SN, {figureX, y}, 150, figureText(added)));
        }
        flow.advance(23);
        return added;
    }
    void sumLine(double sum)
    {
        if (!figures())
            return;
        // The rule lies 20 above the sum's baseline: with the flow at 200 the sum stands at 205
        // and the rule at 185.
        const double ys = flow.y() + 5;
        flow.add(
            ReportElement::rule({ruleX, ys - 20, report.pageWidth() - kHx, ys - 20}, 0.5, 0.1));
        flow.add(ReportElement::lineText(ReportStyle::LocationValue, {figureX, ys}, 150,
                                         figureText(sum)));
    }
    void finalTotal(double total)
    {
        if (!figures())
            return;
        // The position is read only after this call, since a page break changes it.
        flow.breakUnlessFits();
        const double yg = flow.y() + 5;
        const QString label =
            report.m_options.includeValue ? tr("TOTAL VALUE:") : tr("TOTAL WEIGHT:");
        const QString amount = figureText(total);
        // The label may run on into what the right-aligned amount leaves free of its box.
        const double amountWidth =
            ReportFonts::metrics(ReportStyles::font(ReportStyle::LocationValue))
                .horizontalAdvance(amount);
        // The amount's box runs from 140 to 290. An amount 60 wide starts at 230, so the label may
        // take 120 + 85 = 205 and ends at 225, 5 before it. An amount wider than 145 leaves
        // nothing to add, and the label keeps its 120.
        const double labelWidth = 120 + std::max(0.0, 150 - amountWidth - kLabelGap);
        flow.add(ReportElement::lineText(ReportStyle::LocationName, {20, yg}, labelWidth, label));
        flow.add(ReportElement::lineText(ReportStyle::LocationValue, {140, yg}, 150, amount));
    }
};

PackingReport::PackingReport(const QPageLayout& layout, const ReportHead& head,
                             const Options& options)
    : ListReportEngine(layout, head), m_options(options)
{
    // The order of these steps matters. The page height must be settled before the pages are laid
    // out, the weight unit is printed in the figures, and the rows must be gathered before the
    // filter line is told whether the report is empty.
    useWholePageHeight();
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    m_weightUnit =
        WeightUnit::shown(model ? model->weightUnit : std::nullopt, QLocale().measurementSystem());
    ReportFilters filters(head);
    getReportData(filters);
    setFilterLine(filters, m_locations.isEmpty() && m_lines.isEmpty());
    const ItemValues snapshot = model ? ItemValues(*model) : ItemValues();
    layOutPages(contentPages(model.get(), snapshot));
}

QImage PackingReport::checkBoxImage()
{
    // Drawn once, on first use, and then shared by all lines and reports.
    static const QImage image = [] {
        // Drawn at four times its size, for print.
        QImage drawn(52, 52, QImage::Format_ARGB32_Premultiplied);
        // A new image's pixels are uninitialised, and the drawing need not cover all of them.
        drawn.fill(Qt::transparent);
        QSvgRenderer svg(QStringLiteral(":/images/ThinRoundedBox.svg"));
        QPainter painter(&drawn);
        svg.render(&painter);
        return drawn;
    }();
    return image;
}

void PackingReport::getReportData(ReportFilters& filters)
{
    for (const auto& item : QNData::shared()->itemsInPackingList(m_options.filterByPackingID)) {
        // Archived items are packed too.
        if (!item || !filters.matches(*item))
            continue;
        ReportGrouping::Row row = DetailedReportFrame::makeRow(*item);
        // Only one of the two containers is filled, depending on the option, which is why the
        // tests for an empty report look at both.
        if (m_options.groupByLocation)
            ReportGrouping::addToLocation(m_locations, row, 0);
        else
            m_lines.append(row);
    }
}

QList<QList<ReportElement>> PackingReport::contentPages(const QNP_Model* model,
                                                        const ItemValues& snapshot) const
{
    // Without rows there are no content pages at all, not even one with a total of zero.
    if (m_locations.isEmpty() && m_lines.isEmpty())
        return {};
    Layout layout{*this, model, snapshot, ReportPageFlow(pageHeight())};
    const double w = pageWidth();
    const bool figures = layout.figures();
    layout.nameX = kHx + (m_options.showTwoBoxes ? 40.1 : 24.5);
    // With a page 595 wide, one box and figures, the name starts at 39.5 and is 380.5 wide, so the
    // figures start at 425 and their box, 150 wide, ends at 575. Without figures the name takes
    // the freed room and is 535.5 wide. The rule above a sum then runs from 524 to 580.
    layout.nameWidth = w - 2 * kHx - (figures ? 184.5 : 29.5);
    layout.figureX = layout.nameX + layout.nameWidth + 5;
    layout.ruleX = kHx + 5 + (w - 2 * kHx - 5) * 9 / 10;
    ReportPageFlow& flow = layout.flow;
    double total = 0;
    if (m_options.groupByLocation) {
        const QString undefined = ReportGrouping::undefinedKey();
        for (const auto group : ReportGrouping::inNameOrder(m_locations)) {
            flow.move(5);
            const double y = flow.y();
            // Items without a location share a group under a reserved key, which gets a translated
            // heading in place of a name.
            const QString heading = group.key() == undefined
                                        ? tr("(items with unspecified location)")
                                        : oneLine((*group)->locationName);
            flow.add(ReportElement::lineText(ReportStyle::LocationName, {kHx, y},
                                             w * 7 / 10 - 2 * kHx, heading));
            flow.add(ReportElement::rule({kHx, y + 5, w - kHx, y + 5}, 0.5, 0.1));
            flow.advance(25);
            double sum = 0;
            // Lines keep the packing list's order, one per item.
            for (const ReportGrouping::Row& row : (*group)->itemDictionary->rows())
                sum += layout.line(*row, kHx);
            layout.sumLine(sum);
            total += sum;
            flow.move(30);
        }
    } else {
        // The boxes stand 5 further right than in a grouped report, but the names and figures keep
        // their columns.
        for (const ReportGrouping::Row& row : m_lines)
            total += layout.line(*row, kHx + 5);
        // Here the one sum covers every line, so it shows the same amount as the final total below
        // it.
        layout.sumLine(total);
        flow.move(30);
    }
    layout.finalTotal(total);
    return flow.takePages();
}
