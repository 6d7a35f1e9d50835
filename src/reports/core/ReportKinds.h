#pragma once

#include <QString>

// The nine reports by ID (1 item list ... 9 packing list): the file each is generated into,
// in the reports folder, the title of its generation, the name a saved copy is proposed under
// and the name a mail gives it.
class ReportKinds {
public:
    static constexpr int Count = 9;

    static bool isValid(int reportID) { return reportID >= 1 && reportID <= Count; }
    // An ID out of range gives the item list's values.
    static QString fileName(int reportID);
    static QString filePath(int reportID);
    static QString jobTitle(int reportID);
    static QString proposedSaveName(int reportID);
    // Translated.
    static QString mailName(int reportID);
};
