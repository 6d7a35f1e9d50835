#pragma once

#include "items/core/RecordTabs.h"

// The object name of the table that shows a record tab of the item screen.
inline const char* tableName(RecordTabs::Tab which)
{
    using Tab = RecordTabs::Tab;
    switch (which) {
    case Tab::Journal:
        return "journalTable";
    case Tab::Insurance:
        return "insuranceTable";
    case Tab::Claims:
        return "claimTable";
    case Tab::Events:
        return "eventsTable";
    case Tab::Loans:
        return "loanTable";
    case Tab::Documents:
        break;
    }
    return "documentListTable";
}
