#pragma once

#include "ReportHead.h"

#include <QCoreApplication>
#include <QString>

#include <array>

class SB_InventoryItem;

// The filters a report was made with, as its first page names them, and the account of what
// they left out: a report selects its items through it, and when none is left it says which
// filter no item passed ("No item for this report has the tag “Stolen”."), so that an empty
// report is never a puzzle.
class ReportFilters {
    Q_DECLARE_TR_FUNCTIONS(ReportFilters)

public:
    explicit ReportFilters(const ReportHead& head, const ReportHead::PurchaseDates& dates = {});

    // "Location: Home · Tag: Stolen · Purchased between …": each filter set, with its record's
    // name; empty when none is set.
    static QString text(const ReportHead& head, const ReportHead::PurchaseDates& dates = {});
    QString text() const { return text(m_head, m_dates); }

    // An item the report would list but for its filters: whether the head selects it (not
    // archived, every filter and the dates passed), noted for the account.
    bool selects(const SB_InventoryItem& item);
    // The same, archived items included.
    bool matches(const SB_InventoryItem& item);

    // Why nothing was selected: each filter that no item offered passes, or that none passes
    // them all together; empty when no filter is set or no item was offered.
    QString emptyReason() const;
    // The filter text, and when nothing was selected, the reason on a line of its own.
    QString firstPageText(bool empty) const;

private:
    enum Filter { Location, Room, Collection, Tag, Dates, Count };
    bool isSet(Filter filter) const;
    bool passes(Filter filter, const SB_InventoryItem& item) const;
    void offer(const SB_InventoryItem& item);

    ReportHead m_head;
    ReportHead::PurchaseDates m_dates;
    bool m_offered = false;
    // Whether some item offered passes each filter.
    std::array<bool, Count> m_passed{};
};
