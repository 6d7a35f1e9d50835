#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QNP_Claim;
class QNP_Event;
class QNP_Insurance;
class QNP_InventoryDocument;
class QNP_Journal;
class QNP_Loan;
class QNP_Model;
class QRecursiveMutex;
class SB_InventoryItem;

// What one tab list shows besides its item: sort field and direction, search text, the
// search-all check box and, for loans, hide-returned.
struct TabListSettings {
    qint64 sortBy = 0;
    bool ascending = true;
    QString searchText;
    bool searchAll = false;
    bool hideReturned = false;
};

// The rows of the selected item's six tabs: the records of the store whose itemID is the
// item's ID, searched ignoring case and accents in the tab's fields, sorted stably by the
// tab's field. Each call builds its list anew; the store's arrays keep their order. Without an
// item every list is empty.
class ItemTabLists {
public:
    using Item = SB_InventoryItem;
    template <class T> using Rows = QList<std::shared_ptr<T>>;

    // sortBy 0 name, other: date added. No search.
    static Rows<QNP_InventoryDocument> documents(const QNP_Model& model, const Item* item,
                                                 const TabListSettings& settings);
    // sortBy 0 name, 1 date, other: amount. Searches name, with search-all desc too.
    static Rows<QNP_Journal> journal(const QNP_Model& model, const Item* item,
                                     const TabListSettings& settings);
    // sortBy 0 company, 1 expiry date, other: store order. Searches company, with search-all
    // desc and policy number too. The item's linked policy (propertyInsurance), wherever it
    // belongs, comes first whatever the search.
    static Rows<QNP_Insurance> insurance(const QNP_Model& model, const Item* item,
                                         const TabListSettings& settings);
    // sortBy 0 title, 1 date, other: store order. Searches title, with search-all desc too.
    static Rows<QNP_Claim> claims(const QNP_Model& model, const Item* item,
                                  const TabListSettings& settings);
    // sortBy 0 name, other: next date. Searches name, with search-all desc too. First gives
    // every event of the store that has none its next date, holding eventsLock meanwhile.
    static Rows<QNP_Event> events(QNP_Model& model, const Item* item,
                                  const TabListSettings& settings, QRecursiveMutex& eventsLock);
    // sortBy 0 name, other: loan date. Searches name, with search-all note too; hideReturned
    // leaves returned loans out.
    static Rows<QNP_Loan> loans(const QNP_Model& model, const Item* item,
                                const TabListSettings& settings);

    static void fillMissingNextDates(QNP_Model& model, QRecursiveMutex& eventsLock);

    // The amounts of the rows added up; a missing amount adds 0.
    static double journalTotal(const Rows<QNP_Journal>& rows);
    // "Total amount paid:    %1" with the money text of the total; the money text of 0 alone
    // without a selected item (no total).
    static QString journalTotalText(std::optional<double> total);

    // The direction buttons' tooltips; none for a sort field that leaves the tooltip as it is.
    static std::optional<QString> documentsTooltip(qint64 sortBy);
    static std::optional<QString> journalTooltip(qint64 sortBy);
    static std::optional<QString> insuranceTooltip(qint64 sortBy);
    static std::optional<QString> claimsTooltip(qint64 sortBy);
};
