/*
 * Fills in next dates that events lack, and sums journal amounts and words the total.
 */
#include "ItemTabLists.h"

#include "store/records/QNP_Event.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Model.h"
#include "util/QNCurrencyFormatter.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(InventoryViewController)
};

} // namespace

void ItemTabLists::fillMissingNextDates(QNP_Model& model, QRecursiveMutex& eventsLock)
{
    // Held until the function returns, over the test, the walk and the writes; being recursive, it
    // may already be held by the calling thread.
    QMutexLocker lock(&eventsLock);
    if (!model.events)
        return;
    for (const auto& event : std::as_const(*model.events))
        if (event && !event->nextDate)
            event->nextDate = QNP_Event::GetNextEventInstanceFromDate(
                event->date, RecordScan::wholeNumber(event->repeatPeriod), event->repeats);
}

double ItemTabLists::journalTotal(const Rows<QNP_Journal>& rows)
{
    double total = 0;
    // Entries must not be null; a missing amount adds nothing, so 5, none and 2.5 give 7.5.
    for (const auto& entry : rows)
        total += entry->amount.value_or(0);
    return total;
}

QString ItemTabLists::journalTotalText(std::optional<double> total)
{
    // No total gives a bare zero amount, while a total of 0 still gets the label.
    if (!total)
        return QNCurrencyFormatter::exactCurrencyString(0);
    return Messages::tr("Total amount paid:    %1")
        .arg(QNCurrencyFormatter::exactCurrencyString(*total));
}
