/*
 * Builds the paths of the application's folders, creating them on request, and clears out
 * generated reports.
 */
#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QString ensured(const QString& name)
{
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

} // namespace

QString AppPaths::documentsFolder()
{
    return ensured(QStringLiteral("Documents"));
}

QString AppPaths::reportsFolder()
{
    return ensured(QStringLiteral("Reports"));
}

QStringList AppPaths::reportFileNames()
{
    // The order is the report ID less one: report 1 is at index 0, "ItemListReport.pdf".
    return {QStringLiteral("ItemListReport.pdf"),   QStringLiteral("ComprehensiveReport.pdf"),
            QStringLiteral("WarrantyReport.pdf"),   QStringLiteral("SummaryReport.pdf"),
            QStringLiteral("PhotoListReport.pdf"),  QStringLiteral("EstateReport.pdf"),
            QStringLiteral("InsuranceReport.pdf"),  QStringLiteral("LoanReport.pdf"),
            QStringLiteral("PackingListReport.pdf")};
}

QString AppPaths::reportMailFolder()
{
    const QString path = QDir(reportsFolder()).filePath(QStringLiteral("Mail"));
    QDir().mkpath(path);
    // Applied at each call, so a folder that already exists is narrowed too. The execute bit is
    // what lets the owner enter it.
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

void AppPaths::removeReportFiles()
{
    QDir folder(reportsFolder());
    for (const QString& name : reportFileNames())
        QFile::remove(folder.filePath(name));
    // cd() leaves the folder unchanged when "Mail" is missing; without this test
    // removeRecursively() would then delete the whole reports folder.
    if (folder.cd(QStringLiteral("Mail")))
        folder.removeRecursively();
}
