#pragma once

#include "ListReportEngine.h"
#include "ReportGrouping.h"

#include <QImage>

class ItemValues;
class QNP_Model;
class ReportFilters;

// A packing list as a checklist: one line per item of the list with one or two empty check
// boxes before its name and, as chosen, its weight or its value, optionally grouped under the
// items' locations with a sum per group and a final total. Everything drawn (unit-price flag,
// weight unit, snapshot values) is read at construction, on the GUI thread; pages are laid out
// in whole points.
class PackingReport : public ListReportEngine {
    Q_DECLARE_TR_FUNCTIONS(PackingReport)

public:
    struct Options {
        // Kept as the screen passes them; they change nothing here.
        qint32 firstSortBy = 0;
        bool isAscending = true;
        bool includeLocation = false;
        bool includeRoom = false;
        bool groupByLocation = false;
        std::optional<QString> filterByPackingID;
        bool includeWeight = false;
        bool includeValue = false;
        bool showTwoBoxes = false;
        qint32 valueType = 0;
    };

    PackingReport(const QPageLayout& layout, const ReportHead& head, const Options& options);

    const Options& options() const { return m_options; }
    const ReportGrouping::Locations& locationDictionary() const { return m_locations; }
    const QList<ReportGrouping::Row>& nongroupedItemArray() const { return m_lines; }
    QString weightUnit() const { return m_weightUnit; }
    // The drawing of an empty check box, 13 points square.
    static QImage checkBoxImage();

private:
    struct Layout;
    void getReportData(ReportFilters& filters);
    QList<QList<ReportElement>> contentPages(const QNP_Model* model,
                                             const ItemValues& snapshot) const;

    Options m_options;
    ReportGrouping::Locations m_locations;
    QList<ReportGrouping::Row> m_lines;
    QString m_weightUnit;
};
