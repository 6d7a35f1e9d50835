#pragma once

#include "QNDetailRecordInfo.h"

#include <QWidget>

class QLabel;
class QToolButton;

// The content of a chart's point popover: the amount of the clicked point in its series'
// colour, and below it the month and year (or another short text). With the info flag set
// before the view is made, an info button asks the owner to open the snapshot of that month.
class NSPLotPointAnnotationController : public QWidget {
    Q_OBJECT

public:
    explicit NSPLotPointAnnotationController(QWidget* parent = nullptr);

    // Takes effect only before the view is made (the first show, or view()).
    void setInfoFlag(bool showInfo) { m_showInfo = showInfo; }
    bool showInfo() const { return m_showInfo; }
    // Makes the view on first use.
    QWidget* view();

    // "Mar 2021": the month's short name in the current locale and the year.
    void setValuesWithIntAmount(const QString& amount, int year, int month, const QColor& color);
    // The month and year texts as given; the stored month is left alone.
    void setValuesWithAmount(const QString& amount, const QString& year, const QString& month,
                             const QColor& color);
    // Tells the owner, then posts "QN_SHOW_DETAILS" with the month.
    void infoABoutButtonHandler();

    int year() const { return m_year; }
    int month() const { return m_month; }
    QLabel* amountCtl() const { return m_amountCtl; }
    QLabel* monthCtl() const { return m_monthCtl; }
    QToolButton* infoABoutButton() const { return m_infoABoutButton; }

    static constexpr QSize viewSize{230, 56};

signals:
    void infoRequested(const QNDetailRecordInfo& info);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadView();

    bool m_showInfo = false;
    bool m_loaded = false;
    int m_year = 0;
    int m_month = 0;
    QLabel* m_amountCtl = nullptr;
    QLabel* m_monthCtl = nullptr;
    QToolButton* m_infoABoutButton = nullptr;
};
