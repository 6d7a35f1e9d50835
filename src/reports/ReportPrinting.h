#pragma once

class QPdfDocument;
class QWidget;

// Prints a shown report on the application's print settings (the report page set-up once a
// report was made): the print panel, then each page rendered for the printer and turned to fit
// the paper.
class ReportPrinting {
public:
    // False when the user cancelled or the printer could not be started (which is shown).
    static bool print(QWidget* parent, QPdfDocument& document);
};
