#pragma once

#include "ReportFilters.h"
#include "ReportHead.h"
#include "TableReportEngine.h"
#include "WarrantyReportOptions.h"

#include <QCoreApplication>

#include <memory>

class QNP_Model;
class SB_InventoryItem;
class SB_InventoryItemEx;

// The warranty report: the items with a warranty term whose warranty still runs, or those whose
// warranty has run out, one table row of three row heights each: the name, the issuer and
// contract below it, the location column and the expiry date. Made on the GUI thread, where it
// reads the store once and decides each warranty's state against the moment of making.
class WarrantyReportPrintView : public TableReportEngine {
    Q_DECLARE_TR_FUNCTIONS(WarrantyReportPrintView)

public:
    using Rows = QList<std::shared_ptr<SB_InventoryItemEx>>;

    WarrantyReportPrintView(const QPageLayout& layout, const ReportHead& head,
                            const WarrantyReportOptions& options);

    // The rows in print order, with their names, expiry states and dates.
    const Rows& recordsArray() const { return m_rows; }
    // "Sony TV (x3)": the name cut to 70 characters, then the quantity from 2 on.
    static QString nameText(const std::optional<QString>& name, qint32 quantity);
    // "Issuer-Contract", cut to 140 characters.
    static QString warrantyText(const std::optional<QString>& issuer,
                                const std::optional<QString>& contract);
    // "Jan 31, 2026" in the locale's month names.
    static QString shortDate(const QDateTime& date);

private:
    void getReportData();
    TableReportContent placedContent(const ReportHead& head) const;

    WarrantyReportOptions m_options;
    ReportFilters m_filters;
    Rows m_rows;
    QHash<const SB_InventoryItemEx*, std::optional<double>> m_values;
};
