/*
 * Maps a loan to its keys in the data file and changes its returned state, keeping the flag and
 * the returned count in step.
 */
#include "QNP_Loan.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_Loan>;

const KeyTable<QNP_Loan>& QNP_Loan::keyTable()
{
    using R = QNP_Loan;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("itemID", "item_id", &R::itemID),
        field("note", "note", &R::note),
        field("loanedToID", "loaned_to_id", &R::loanedToID),
        field("name", "name", &R::name),
        field("loanDate", "loan_date", &R::loanDate),
        field("returnDate", "return_date", &R::returnDate),
        field("returned", "returned", &R::returned),
        field("returnDateSet", "return_date_set", &R::returnDateSet),
        field("numItemsLoaned", "num_loaned", &R::numItemsLoaned),
        field("numItemsReturned", "num_returned", &R::numItemsReturned),
    });
    return table;
}

void QNP_Loan::setReturned(bool isReturned)
{
    returned = isReturned;
    // Ticked gives 1 and unticked 0, whatever numItemsLoaned holds; returnDate is left alone both
    // ways.
    numItemsReturned = isReturned ? 1 : 0;
}

void QNP_Loan::markReturned(const QDateTime& now)
{
    setReturned(true);
    // A date already present wins over now, so marking a loan twice keeps the first date.
    if (!returnDate)
        returnDate = now;
}
