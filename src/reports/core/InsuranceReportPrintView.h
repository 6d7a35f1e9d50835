#pragma once

#include "DetailedReportFrame.h"

#include <QCoreApplication>

class ReportTextFit;

// The insurance report, the policies whose cover ends within a date range, and in its second
// mode the claims report, the claims dated within it with the sums claimed and paid to the cent.
// Both list the records of items (under the report's filters) and of property locations as
// three-line table entries sorted by name: a header block on page 1, the column header on every
// page. Archived items' policies are left out; their claims are listed, marked as archived.
//
// All is gathered and laid out once on the GUI thread; page k draws its own elements, and the
// page count is that of the layout, so every footer's total is the number of pages printed.
class InsuranceReportPrintView : public DetailedReportFrame {
    Q_DECLARE_TR_FUNCTIONS(InsuranceReportPrintView)

public:
    static constexpr double ColumnW_ROWNUM = 25;
    static constexpr double ColumnW_NAME = 200;
    static constexpr double ColumnW_LOCATION = 210;
    static constexpr double ColumnW_VALUE = 90;
    static constexpr double headerStartX = 15;
    static constexpr double columnSpacing = 5;
    static constexpr double rowSpacing = 0;
    static constexpr qsizetype kNameCut = 40;
    static constexpr qsizetype kInsurerCut = 80;

    // isInsurance: policies, else claims. The range includes both instants.
    InsuranceReportPrintView(const QPageLayout& layout, const ReportHead& head, bool isInsurance,
                             const QDateTime& dateFrom, const QDateTime& dateTo);

    bool isInsuranceReport() const { return m_isInsurance; }
    double tableRowHeight() const { return m_tableRowHeight; }
    // The subtitle as page 1 prints it.
    const QString& subtitleShown() const { return m_subtitle; }

    // GUI thread: one row per listed policy or claim, sorted by name regardless of case.
    QList<Row> getReportData();
    // The name column's text of a row, cut to 40 characters.
    static QString nameText(const SB_InventoryItemEx& row);

    // What page `page` (from 1) places, in view coordinates.
    QList<ReportElement> elementsOfPage(int page) const;

protected:
    void drawContentPage(QPainter& painter, int page) override;

private:
    bool inRange(const std::optional<QDateTime>& date) const;
    void calculatePage();
    void layOut();
    // Places page pageIndex's header (page 1's block on page 0) and column header.
    void drawPageDetails(int pageIndex);
    void placeTitleBlock(double top);
    // A row's name, cut, and the format that adds its quantity, and for an archived item's
    // claim that mark, to it.
    static QString cutName(const SB_InventoryItemEx& row);
    static QString nameFormat(const SB_InventoryItemEx& row);
    // An amount as the report's mode prints it: claims to the cent, policy limits whole.
    QString amountText(double amount) const;
    void layOutRow(ReportTextFit& fit, const SB_InventoryItemEx& row, int number, int page,
                   double y);
    void place(int pageIndex, ReportElement element);

    bool m_isInsurance;
    QDateTime m_dateFrom;
    QDateTime m_dateTo;
    // Where the rows would begin, when there are none: which filter left none.
    QString m_emptyLine;
    QString m_subtitle;
    double m_titleHeight = 0;
    double m_subtitleHeight = 0;
    double m_filterHeight = 0;
    double m_tableHeaderHight = 0;
    double m_tableRowHeight = 0;
    double m_nameLineHeight = 0;
    double m_tableVerticalOffset_Page1 = 0;
    double m_tableVerticalOffset = 0;
    double m_sumAmounts = 0;
    double m_sumPaid = 0;
    QList<QList<ReportElement>> m_pages;
};
