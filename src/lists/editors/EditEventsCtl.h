#pragma once

#include "ui/common/RecordEditor.h"

#include <QDateTime>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QNP_Event;
class QPlainTextEdit;
class QTimeEdit;

// The add and edit form of an item's event, opened through an EditorOpener: a name, a
// description, a day, optionally repeating by one of four periods and optionally announced by
// a reminder at a time of that day. A save posts "EventsSave" and "DashboardEventChange".
//
// The reminder is scheduled anew only when what decides it changed (the date, the repeat, the
// period or the switch), so an edit of the name alone keeps the reminder as it was.
class EditEventsCtl : public RecordEditor {
    Q_OBJECT

public:
    explicit EditEventsCtl(QWidget* parent = nullptr);
    ~EditEventsCtl() override;

    const std::shared_ptr<QNP_Event>& objectRecord() const { return m_objectRecord; }
    void setObjectRecord(std::shared_ptr<QNP_Event> event);
    void setValues() override;
    const QString& originalCategoryName() const { return m_originalCategoryName; }

    // Shows the period menu exactly while the event repeats.
    void repeatCheckHandler();
    // Shows the reminder's time and its label exactly while the reminder is on.
    void notificationCheckHandler();
    // Withdraws the event's reminder and, while the event wants one, schedules it again.
    void scheduleSystemNotification();

    QLabel* inventoryItem() const { return m_inventoryItem; }
    QLineEdit* categoryNameCtl() const { return m_categoryNameCtl; }
    QPlainTextEdit* categoryDescCtl() const { return m_categoryDescCtl; }
    QDateEdit* dateCtl() const { return m_dateCtl; }
    QCheckBox* repeatingCheck() const { return m_repeatingCheck; }
    QComboBox* periodCtl() const { return m_periodCtl; }
    QCheckBox* createNotificationsCtl() const { return m_createNotificationsCtl; }
    QTimeEdit* notificationTimeCtl() const { return m_notificationTimeCtl; }
    QLabel* notificationTimeLbl() const { return m_notificationTimeLbl; }

protected:
    QStringList requiredTexts() const override;
    QString requiredMessage() const override;
    bool hasRecord() const override { return m_objectRecord != nullptr; }
    OpenRecord::Found findRecordAgain() override;
    QString recordID() const override;
    void forgetRecord() override { m_objectRecord.reset(); }
    bool isOwned() const override { return true; }
    void insertRecord() override;
    std::function<void()> withdrawal() const override;
    std::function<void()> restoration() const override;
    void writeFields() override;
    QStringList savedNotifications() const override;

private:
    void buildForm();
    // The picked day at the reminder's time while the reminder is on, else at 00:00.
    QDateTime composedDate() const;

    std::shared_ptr<QNP_Event> m_objectRecord;
    // The record as its reminder was last scheduled, to tell whether a save must replace it.
    std::shared_ptr<QNP_Event> m_recordCopy;
    QString m_originalCategoryName;
    QDateTime m_date;

    QLabel* m_inventoryItem = nullptr;
    QLineEdit* m_categoryNameCtl = nullptr;
    QPlainTextEdit* m_categoryDescCtl = nullptr;
    QDateEdit* m_dateCtl = nullptr;
    QCheckBox* m_repeatingCheck = nullptr;
    QComboBox* m_periodCtl = nullptr;
    QCheckBox* m_createNotificationsCtl = nullptr;
    QTimeEdit* m_notificationTimeCtl = nullptr;
    QLabel* m_notificationTimeLbl = nullptr;
};
