#pragma once

#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;
class QStackedWidget;
class TwoUpPdfView;

// A report PDF with its row of buttons: paging, zoom, one or two pages across, print, save and
// mail. The viewer pages, zooms and switches the display itself and keeps the page label, the
// paging buttons and the display buttons current; its owner loads the file, sets the enabled
// state after a load and answers print, save and mail.
class ReportViewer : public QWidget {
    Q_OBJECT

public:
    enum class DisplayMode { SinglePage, SinglePageContinuous, TwoUpContinuous };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // Opens the file; false, with no document shown, when it cannot be read as PDF.
    bool load(const QString& path);
    QPdfDocument* document() const { return m_document; }
    bool hasDocument() const;
    int pageCount() const;

    int currentPage() const;
    // The current page's label as the document gives it, or "" without a page.
    QString currentPageLabel() const;
    bool canGoToPreviousPage() const;
    bool canGoToNextPage() const;
    void goToFirstPage();
    void goToPreviousPage();
    void goToNextPage();

    double scaleFactor() const { return m_scale; }
    void setScaleFactor(double scale);
    bool autoScales() const { return m_autoScales; }
    void setAutoScales(bool on);
    bool canZoomIn() const;
    bool canZoomOut() const;
    void zoomIn();
    void zoomOut();

    DisplayMode displayMode() const { return m_mode; }
    void setDisplayMode(DisplayMode mode);

    // A blank page stands in for a report: the page number reads "-", paging stays off.
    void setPlaceholder(bool placeholder) { m_placeholder = placeholder; }
    bool isPlaceholder() const { return m_placeholder; }

    // While a report is made the viewer shows and offers nothing; restoreReport() brings back
    // the document and the controls as they were, should the run not replace them. A load ends
    // the hiding.
    void hideReport();
    void restoreReport();
    bool isReportHidden() const { return m_hidden; }

    // Sets the paging buttons and the page number label from the view.
    void updatePageControls();

    QPushButton* pageUpButton() const { return m_pageUp; }
    QPushButton* pageDnButton() const { return m_pageDn; }
    QPushButton* zoomInButton() const { return m_zoomIn; }
    QPushButton* zoomOutButton() const { return m_zoomOut; }
    QPushButton* zoomOneButton() const { return m_zoomOne; }
    QPushButton* singlePageButton() const { return m_singlePage; }
    QPushButton* doublePageButton() const { return m_doublePage; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* mailButton() const { return m_mail; }
    QLabel* pageLabel() const { return m_pageLabel; }
    QLabel* pageNumberLabel() const { return m_pageNumberLabel; }
    QPdfView* pdfView() const { return m_pdfView; }
    TwoUpPdfView* twoUpView() const { return m_twoUp; }

signals:
    void pageChanged();
    void displayModeChanged();

private:
    QPushButton* button(const QString& name, const QString& text);
    void applyScale();
    void pageChangedInView();
    void displayModeChangedInView();
    void showModeView();
    QList<QPushButton*> buttons() const;

    QPdfDocument* m_document;
    QPdfView* m_pdfView;
    TwoUpPdfView* m_twoUp;
    QStackedWidget* m_stack;
    QWidget* m_blank;
    DisplayMode m_mode = DisplayMode::SinglePageContinuous;
    double m_scale = 1.0;
    bool m_autoScales = false;
    bool m_loaded = false;
    bool m_placeholder = false;
    bool m_hidden = false;
    QList<bool> m_enabledBeforeHiding;
    QString m_pageNumberBeforeHiding;

    QPushButton* m_pageUp;
    QPushButton* m_pageDn;
    QPushButton* m_zoomIn;
    QPushButton* m_zoomOut;
    QPushButton* m_zoomOne;
    QPushButton* m_singlePage;
    QPushButton* m_doublePage;
    QPushButton* m_print;
    QPushButton* m_save;
    QPushButton* m_mail;
    QLabel* m_pageLabel;
    QLabel* m_pageNumberLabel;
};
