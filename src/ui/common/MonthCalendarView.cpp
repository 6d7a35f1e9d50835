/*
 * Builds a month calendar on a fixed light palette and keeps one day marked as today. The mark
 * follows the clock only when markToday runs: at construction, on a new today colour and at each
 * showDate.
 */
#include "MonthCalendarView.h"

#include "platform/Clock.h"

#include <QTextCharFormat>

namespace {

// The calendar keeps the light look whatever the application's appearance.
QPalette lightPalette()
{
    QPalette palette(QColor(0xEC, 0xEC, 0xEC));
    palette.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xEC));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF5, 0xF5));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

} // namespace

MonthCalendarView::MonthCalendarView(QWidget* parent) : QCalendarWidget(parent)
{
    setPalette(lightPalette());
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(this, &QCalendarWidget::clicked, this, &MonthCalendarView::dateChosen);
    // A double-click activates a day as well as clicking it, so a receiver may get dateChosen more
    // than once for one choice.
    connect(this, &QCalendarWidget::activated, this, &MonthCalendarView::dateChosen);
    markToday();
}

void MonthCalendarView::setSelectionColor(const QColor& color)
{
    m_selectionColor = color;
    // Starts from the current palette, so the light colours set at construction stay.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Highlight, color);
    setPalette(palette);
}

void MonthCalendarView::setTodayColor(const QColor& color)
{
    m_todayColor = color;
    markToday();
}

void MonthCalendarView::showDate(const QDate& date)
{
    markToday();
    setSelectedDate(date);
    // Selecting the date already selected changes nothing, so the page is set too, in case the
    // user has paged away.
    setCurrentPage(date.year(), date.month());
}

void MonthCalendarView::markToday()
{
    // Without this, yesterday would stay bold beside today. The first call has no marked day, and
    // a null date would clear the formats of every date.
    if (m_markedToday.isValid())
        setDateTextFormat(m_markedToday, QTextCharFormat());
    m_markedToday = Clock::now().date();
    QTextCharFormat format;
    if (m_todayColor.isValid())
        format.setBackground(m_todayColor);
    format.setFontWeight(QFont::Bold);
    setDateTextFormat(m_markedToday, format);
}
