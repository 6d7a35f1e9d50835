#pragma once

#include <QString>

// The nine reports by ID (1 item list ... 9 packing list): the file each is generated into,
// in the reports folder, the title of its generation (the PDF's title), the name a saved copy is
// proposed under and the name a mail gives it, the last three in the user's language. The
// insurance report (7) made of claims is the claims report, named as such.
class ReportKinds {
public:
    static constexpr int Count = 9;
    static constexpr int Insurance = 7;

    static bool isValid(int reportID) { return reportID >= 1 && reportID <= Count; }
    // An ID out of range gives the item list's values.
    static QString fileName(int reportID);
    static QString filePath(int reportID);
    static QString jobTitle(int reportID, bool claims = false);
    static QString proposedSaveName(int reportID, bool claims = false);
    static QString mailName(int reportID, bool claims = false);
};
