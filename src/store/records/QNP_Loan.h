#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

// One loan of an item to a contact ("loans").
class QNP_Loan : public RecordOf<QNP_Loan> {
public:
    static constexpr const char* ClassName = "QNP_Loan";
    static const KeyTable<QNP_Loan>& keyTable();

    // The returned tick of the loan editor: the flag, and a loan lends one unit.
    void setReturned(bool isReturned);
    // Returned as the tick saves it, with a return date: its own, else the moment given.
    void markReturned(const QDateTime& now);

    std::optional<QString> ID;
    std::optional<QString> itemID;
    std::optional<QString> note;
    std::optional<QString> loanedToID;
    std::optional<QString> name;
    std::optional<QDateTime> loanDate;
    std::optional<QDateTime> returnDate;
    bool returned = false;
    bool returnDateSet = false;
    std::optional<double> numItemsLoaned;
    std::optional<double> numItemsReturned;
};
