#pragma once

#include "RecordTab.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"

// The item screen's six record tabs, each described once (RecordTab); the screen, its settings
// and its lists loop over them.
class RecordTabs {
public:
    // In the order the tabs are shown after the detail form.
    enum class Tab { Documents, Journal, Insurance, Claims, Events, Loans };
    static constexpr int count = 6;

    static const RecordTab<QNP_InventoryDocument>& documents();
    static const RecordTab<QNP_Journal>& journal();
    static const RecordTab<QNP_Insurance>& insurance();
    static const RecordTab<QNP_Claim>& claims();
    static const RecordTab<QNP_Event>& events();
    static const RecordTab<QNP_Loan>& loans();

    // Calls f(tab, description) for every tab, in tab order.
    template <class F> static void forEach(F&& f)
    {
        f(Tab::Documents, documents());
        f(Tab::Journal, journal());
        f(Tab::Insurance, insurance());
        f(Tab::Claims, claims());
        f(Tab::Events, events());
        f(Tab::Loans, loans());
    }
    // Calls f(description) for that tab.
    template <class F> static void visit(Tab which, F&& f)
    {
        forEach([&](Tab tab, const auto& about) {
            if (tab == which)
                f(about);
        });
    }
};
