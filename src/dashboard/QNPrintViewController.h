#pragma once

#include "dashboard/core/PrintPageModel.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <memory>

class PrintPageChartView;
class QGridLayout;
class QLabel;
class QPainter;
class QPrinter;
class QToolButton;

// A printable value-history page: one month's value with its changes and a goal, two chart
// pictures, a value-history chart of its own and a print button. Its class operations print a
// chart or copy it to the clipboard, for every chart screen.
class QNPrintViewController : public QWidget {
    Q_OBJECT

public:
    explicit QNPrintViewController(QWidget* parent = nullptr);

    // The month's fields; the per-cent change is taken and not shown.
    void setQN(const QString& qn, const QString& month, const QString& year,
               const QString& qnChange, const QString& qnChangeP, const QString& assets,
               const QString& liabilities);
    // Shows the goal label and field with the text.
    void setGoalDiff(const QString& text);
    void setYearStartDiff(const QString& text);
    void setYoYDiff(const QString& text);
    void setPieChartImage(const QImage& pieChart, const QImage& lineChart);
    // Asks the page's holder to close it.
    void closePressed();
    // Prints the chart through the shared print settings in the orientation they hold; false
    // when the user cancelled or the print failed.
    bool printBtnHandler();
    // Builds the points the first time, afterwards only the symbols and the axes.
    void refreshView();
    // The points again from the store.
    void qnDataReFetchedHandler();

    const PrintPageModel& model() const { return m_page; }
    PrintPageChartView* hostView() const { return m_hostView; }
    QToolButton* lockButton() const { return m_lockButton; }
    QLabel* field(const char* name) const;

    static constexpr int printTopMargin = 50;
    static constexpr int printLeftMargin = 0;
    static constexpr int printRightMargin = 20;
    static constexpr int printBottomMargin = 30;

    // A label of the view's size showing its image as 8-bit sRGB; none when no image can be made
    // (a view of no size), which is logged.
    static std::unique_ptr<QLabel> getPrintViewForLayerBackedView(QWidget* view);

    // Sets the shared print settings to the margins (points) and orientation, where they stay,
    // then prints the chart's host scaled into the page through the print panel. False when the
    // user cancelled or the print failed (the user is told); the chart is left as it was.
    // onPaper, when given, is called with true before the chart is drawn for the paper and with
    // false after, so that a chart can take the look it has on white paper.
    // drawPage, when given, draws the page instead, in points into the print rectangle.
    using PageDrawing = std::function<void(QPainter& painter, const QRectF& page)>;
    static bool GenericPrint(QWidget* hostView, int topMargin, int bottomMargin, int leftMargin,
                             int rightMargin, bool inLandscape,
                             const std::function<void(bool)>& onPaper = {},
                             const PageDrawing& drawPage = {});
    // The rectangle a chart prints into: the paper less the margins, times the scaling.
    static QRectF printRect(const QSizeF& paper, const QMarginsF& margins, double scaling);
    static QRectF printRect(const QPrinter& printer);
    // The host's image as the clipboard's only content; true when the clipboard then holds it.
    // onPaper as for printing: a copy goes into documents, which are white.
    static bool GenericChartToClipboard(QWidget* hostView,
                                        const std::function<void(bool)>& onPaper = {});

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeToolbar();
    QWidget* makeFields();
    QLabel* addField(QGridLayout* grid, int row, int column, const char* name,
                     const QString& caption);

    PrintPageModel m_page;
    QWidget* m_toolbarView = nullptr;
    QToolButton* m_lockButton = nullptr;
    QWidget* m_contentView = nullptr;
    QLabel* m_goalLblCtl = nullptr;
    QLabel* m_pieChartQNImageView = nullptr;
    QLabel* m_lineChartImageView = nullptr;
    PrintPageChartView* m_hostView = nullptr;
};
