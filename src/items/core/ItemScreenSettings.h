#pragma once

#include "ItemFilter.h"

#include <QString>

// The item screen's settings and the user defaults that keep them. Per-screen keys are the
// screen's class name, "_" and the setting's name; the documents direction is kept under
// "…_socumentsSortOrderKey", the spelling stored settings use.
class ItemScreenSettings {
public:
    // Builds the keys and reads what the screen's creation reads: the seven sort fields (absent
    // counts as 0), the map flag and the filters.
    explicit ItemScreenSettings(const QString& className);

    // Reads the directions, the search-all flags and hide-returned; a flag without a stored
    // value keeps its initial value and that value is written under its key.
    void loadFlags();

    const QString itemsSortOrderKey;
    const QString documentsSortOrderKey;
    const QString journalSortOrderKey;
    const QString insuranceSortOrderKey;
    const QString claimSortOrderKey;
    const QString eventsSortOrderKey;
    const QString loansSortOrderKey;
    const QString journalSearchAllKey;
    const QString insuranceSearchAllKey;
    const QString claimSearchAllKey;
    const QString eventsSearchAllKey;
    const QString loansSearchAllKey;
    const QString loansHideReturnedKey;

    // Sort fields, under the plain keys of their names ("sortInventoryBy", ...).
    qint64 sortInventoryBy = 0;
    qint64 sortDocumentBy = 0;
    qint64 sortJournalBy = 0;
    qint64 sortInsuranceBy = 0;
    qint64 sortClaimBy = 0;
    qint64 sortEventBy = 0;
    qint64 sortLoanBy = 0;

    bool itemsSortOrderAscending = true;
    bool documentSortOrderAscending = true;
    bool sortOrderAscending = true; // journal
    bool insuranceSortOrderAscending = false;
    bool claimSortOrderAscending = false;
    bool eventSortOrderAscending = true;
    bool loanSortOrderAscending = true;

    bool journalSearchAllIsON = false;
    bool insuranceSearchAllIsON = false;
    bool claimSearchAllIsON = false;
    bool eventsSearchAllIsON = false;
    bool loansSearchAllIsON = false;
    bool loansHideReturnedIsON = false;

    bool showAllAssetsOnTheMap = false;
    // Location, room and tag filters, the tag relation and the archived and flagged options;
    // the collection and heir filters are read by the filter box.
    ItemFilter filter;
};
