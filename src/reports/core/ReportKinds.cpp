/*
 * Answers a report's names from its ID: three texts from a constant table, translated at the
 * moment they are asked for, and a file name from the list AppPaths keeps. Both are indexed by ID
 * - 1, so their order is part of the meaning. The three texts go through kindOf(), which alone
 * knows the claims variant. fileName() and filePath() take no claims flag, so a claims report has
 * the insurance report's file.
 */
#include "ReportKinds.h"

#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Holds the source texts, not translations: QT_TRANSLATE_NOOP only marks a literal for lupdate and
// leaves it as it is, so each field must pass through translated() before it is shown.
struct Kind {
    const char* jobTitle;
    const char* saveName;
    const char* mailName;
};

// Row order is the ID order: the insurance report, ID 7, must stay the seventh row. A new report
// needs its row here, a higher Count and its place in AppPaths' file names.
const Kind kKinds[ReportKinds::Count] = {
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Item List Report"),
     QT_TRANSLATE_NOOP("ReportKinds", "StowbookReport_Inventory.pdf"),
     QT_TRANSLATE_NOOP("ReportKinds", "Item List Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Comprehensive Report"),
     QT_TRANSLATE_NOOP("ReportKinds", "StowbookReport_Comprehensive.pdf"),
     QT_TRANSLATE_NOOP("ReportKinds", "Comprehensive Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Warranty Report"),
     QT_TRANSLATE_NOOP("ReportKinds", "StowbookReport_Warranty.pdf"),
     QT_TRANSLATE_NOOP("ReportKinds", "Warranty Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Summary Report"),
     QT_TRANSLATE_NOOP("ReportKinds", "StowbookReport_Summary.pdf"),
     QT_TRANSLATE_NOOP("ReportKinds", "Summary Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Photo/Document Report"),
     QT_TRANSLATE_NOOP("ReportKinds", "StowbookReport_PhotoList.pdf"),
     QT_TRANSLATE_NOOP("ReportKinds", "Photo List Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Estate Report"),
     QT_TRANSLATE_NOOP("ReportKinds", "StowbookReport_Estate.pdf"),
     QT_TRANSLATE_NOOP("ReportKinds", "Estate Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Insurance Report"),
     QT_TRANSLATE_NOOP("ReportKinds", "StowbookReport_Insurance.pdf"),
     QT_TRANSLATE_NOOP("ReportKinds", "Insurance Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Loaned Items"),
     QT_TRANSLATE_NOOP("ReportKinds", "StowbookReport_Loan.pdf"),
     QT_TRANSLATE_NOOP("ReportKinds", "Loan Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Packing List Report"),
     QT_TRANSLATE_NOOP("ReportKinds", "StowbookReport_PackingList.pdf"),
     QT_TRANSLATE_NOOP("ReportKinds", "Packing List Report")},
};

// The insurance report of claims.
const Kind kClaims = {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Claims Report"),
                      QT_TRANSLATE_NOOP("ReportKinds", "StowbookReport_Claims.pdf"),
                      QT_TRANSLATE_NOOP("ReportKinds", "Claims Report")};

// The claims flag counts for the insurance report alone: (7, true) gives kClaims, while (3, true)
// gives the warranty row, index 2. IDs such as 0 or 10 fall back to row 0.
const Kind& kindOf(int reportID, bool claims)
{
    if (claims && reportID == ReportKinds::Insurance)
        return kClaims;
    return kKinds[ReportKinds::isValid(reportID) ? reportID - 1 : 0];
}

QString translated(const char* text)
{
    // The context must be the very string used in the QT_TRANSLATE_NOOP marks above; with another
    // one the lookup finds nothing and returns the source text.
    return QCoreApplication::translate("ReportKinds", text);
}

} // namespace

QString ReportKinds::fileName(int reportID)
{
    // The list's length is not tested here, so it must hold a name for each valid ID.
    return AppPaths::reportFileNames().at(isValid(reportID) ? reportID - 1 : 0);
}

QString ReportKinds::filePath(int reportID)
{
    return QDir(AppPaths::reportsFolder()).filePath(fileName(reportID));
}

QString ReportKinds::jobTitle(int reportID, bool claims)
{
    return translated(kindOf(reportID, claims).jobTitle);
}

QString ReportKinds::proposedSaveName(int reportID, bool claims)
{
    return translated(kindOf(reportID, claims).saveName);
}

QString ReportKinds::mailName(int reportID, bool claims)
{
    return translated(kindOf(reportID, claims).mailName);
}
