#pragma once

#include <QString>
#include <QStringList>

// The application's own folders. Both lie in the application-private data folder, because
// backups zip the documents folder whole and restores unpack over it.
class AppPaths {
public:
    // The inventories: the primary data file, the other inventories' folders and "sbFiles.json".
    // Created when missing.
    static QString documentsFolder();
    // Generated report files. Created when missing.
    static QString reportsFolder();
    // The file of each report, by report ID from 1 to 9: one file per report, replaced by each
    // generation of it.
    static QStringList reportFileNames();
    // The copies of reports handed to a mail program, under the names the message attaches
    // them by. Created when missing, open to the user alone.
    static QString reportMailFolder();
    // A report belongs to the inventory it was made from: removes the nine report files and
    // the mailed copies, at start-up and whenever another inventory is installed.
    static void removeReportFiles();
};
