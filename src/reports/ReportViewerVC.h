#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;
class ReportViewer;

// A report PDF file on its own, with the viewer's buttons: given the file's URL, not a report.
// Save proposes the file's own name and adds no extension; the mail is titled after the file.
// Follows the light or dark appearance of its palette.
class ReportViewerVC : public QWidget {
    Q_OBJECT

public:
    explicit ReportViewerVC(QWidget* parent = nullptr);

    // Shows that file; one that cannot be read as PDF shows no document and cannot be printed,
    // but is still saved and mailed.
    void loadReportFromURL(const QUrl& url);
    QUrl PDFURL() const { return m_PDFURL; }

    void printHandler();
    void saveHandler();
    void emailHandler();

    bool isDarkMode() const;
    void applyAppearance();
    // Whether the paper is US Letter: "DefaultPaperSz" 1 means A4, any other value Letter;
    // without it, the print settings' paper name decides.
    bool isLetterPaper() const;
    // The appearance applied last: true for dark.
    bool appliedDark() const { return m_appliedDark; }

    ReportViewer* reportPDFView() const { return m_viewer; }

protected:
    void changeEvent(QEvent* event) override;

private:
    ReportViewer* m_viewer;
    QUrl m_PDFURL;
    bool m_appliedDark = false;
};
