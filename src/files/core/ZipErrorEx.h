#pragma once

#include <QString>

// The zip engine's own failures; each case's number is its position.
enum class ZipErrorEx {
    fileNotFound = 0, // the archive is missing, or there is no container
    unzipFail = 1,    // the archive or an entry cannot be opened, read, written or fails a check
    zipFail = 2,      // the archive cannot be written whole
};

// "File not found.", "Failed to unzip file." or "Failed to zip file.".
QString zipErrorDescription(ZipErrorEx error);
