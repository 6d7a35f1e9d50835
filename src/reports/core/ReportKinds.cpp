#include "ReportKinds.h"

#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {

struct Kind {
    const char* jobTitle;
    const char* saveName;
    const char* mailName;
};

const Kind kKinds[ReportKinds::Count] = {
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Item List Report"), "StowbookReport_Inventory.pdf",
     QT_TRANSLATE_NOOP("ReportKinds", "Item List Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Comprehensive Report"),
     "StowbookReport_Comprehensive.pdf", QT_TRANSLATE_NOOP("ReportKinds", "Comprehensive Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Warranty Report"), "StowbookReport_Warranty.pdf",
     QT_TRANSLATE_NOOP("ReportKinds", "Warranty Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Summary Report"), "StowbookReport_Summary.pdf",
     QT_TRANSLATE_NOOP("ReportKinds", "Summary Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Photo/Document Report"),
     "StowbookReport_PhotoList.pdf", QT_TRANSLATE_NOOP("ReportKinds", "Photo List Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Estate Report"), "StowbookReport_Estate.pdf",
     QT_TRANSLATE_NOOP("ReportKinds", "Estate Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Insurance Report"), "StowbookReport_Insurance.pdf",
     QT_TRANSLATE_NOOP("ReportKinds", "Insurance Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Stowbook Loaned Items"), "StowbookReport_Loan.pdf",
     QT_TRANSLATE_NOOP("ReportKinds", "Loan Report")},
    {QT_TRANSLATE_NOOP("ReportKinds", "Packing List Report"), "StowbookReport_PackingList.pdf",
     QT_TRANSLATE_NOOP("ReportKinds", "Packing List Report")},
};

int indexOf(int reportID)
{
    return ReportKinds::isValid(reportID) ? reportID - 1 : 0;
}

} // namespace

QString ReportKinds::fileName(int reportID)
{
    return AppPaths::reportFileNames().at(indexOf(reportID));
}

QString ReportKinds::filePath(int reportID)
{
    return QDir(AppPaths::reportsFolder()).filePath(fileName(reportID));
}

QString ReportKinds::jobTitle(int reportID)
{
    return QCoreApplication::translate("ReportKinds", kKinds[indexOf(reportID)].jobTitle);
}

QString ReportKinds::proposedSaveName(int reportID)
{
    return QLatin1String(kKinds[indexOf(reportID)].saveName);
}

QString ReportKinds::mailName(int reportID)
{
    return QCoreApplication::translate("ReportKinds", kKinds[indexOf(reportID)].mailName);
}
