#pragma once

#include <QCalendarWidget>
#include <QColor>

// The month calendar of the date pickers: always in the light look, with its own colours for
// the selected day and for today's marker. A click on a day, or Return, chooses it.
class MonthCalendarView : public QCalendarWidget {
    Q_OBJECT

public:
    explicit MonthCalendarView(QWidget* parent = nullptr);

    QColor selectionColor() const { return m_selectionColor; }
    void setSelectionColor(const QColor& color);
    QColor todayColor() const { return m_todayColor; }
    void setTodayColor(const QColor& color);

    // Shows the date's month with the date selected.
    void showDate(const QDate& date);

signals:
    void dateChosen(const QDate& date);

private:
    void markToday();

    QColor m_selectionColor;
    QColor m_todayColor;
    QDate m_markedToday;
};
