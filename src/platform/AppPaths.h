#pragma once

#include <QString>

// The application's own folders. Both lie in the application-private data folder, because
// backups zip the documents folder whole and restores unpack over it.
class AppPaths {
public:
    // The inventories: the primary data file, the other inventories' folders and "sbFiles.json".
    // Created when missing.
    static QString documentsFolder();
    // Generated report files. Created when missing.
    static QString reportsFolder();
};
