/*
 * Hands a document's date to a month calendar under a button and passes the chosen day back to the
 * owner. The view and its popover are built together by the first open(), and close() before that
 * does nothing.
 */
#include "DocumentCalendar.h"

#include "ui/common/MonthCalendarView.h"
#include "ui/common/Popover.h"
#include "util/ColorUtils.h"

#include <QToolButton>

DocumentCalendar::DocumentCalendar(QToolButton* button, QWidget* owner, Chosen chosen)
    : QObject(owner), m_button(button), m_owner(owner), m_chosen(std::move(chosen))
{
}

void DocumentCalendar::open(const QDate& date)
{
    if (!m_popover) {
        m_view = new MonthCalendarView;
        m_view->setSelectionColor(ColorUtils::colorFromHex(QStringLiteral("fea71dc0")));
        m_view->setTodayColor(ColorUtils::colorFromHex(QStringLiteral("b4f0fd50")));
        connect(m_view, &MonthCalendarView::dateChosen, this,
                [this](const QDate& day) { m_chosen(day); });
        m_popover = new Popover(m_owner);
        m_popover->setBehavior(Popover::Transient);
        m_popover->setContentWidget(m_view);
    }
    // Set at each opening, since the kept view would otherwise still show the day of the last one.
    m_view->setSelectedDate(date);
    m_view->showDate(date);
    m_popover->showRelativeTo({}, m_button, Qt::BottomEdge);
}

void DocumentCalendar::close()
{
    if (m_popover)
        m_popover->close();
}
