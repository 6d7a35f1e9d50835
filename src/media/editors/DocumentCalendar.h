#pragma once

#include <QObject>

#include <functional>

class MonthCalendarView;
class Popover;
class QDate;
class QToolButton;

// The month calendar that a document's date button opens, in a popover made at its first
// opening and kept, shared by the document sheet and the album's document form. The calendar
// opens on the document's day, selected; a chosen day goes to chosen.
class DocumentCalendar : public QObject {
    Q_OBJECT

public:
    using Chosen = std::function<void(const QDate&)>;

    DocumentCalendar(QToolButton* button, QWidget* owner, Chosen chosen);

    // Below the button, on date.
    void open(const QDate& date);
    void close();

    // None before the first opening.
    Popover* popover() const { return m_popover; }
    MonthCalendarView* view() const { return m_view; }

private:
    QToolButton* m_button;
    QWidget* m_owner;
    Chosen m_chosen;
    Popover* m_popover = nullptr;
    MonthCalendarView* m_view = nullptr;
};
