#pragma once

#include "platform/NotificationCenter.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The base of the small confirmations shown in a popover before a destructive action: a title,
// a line of explanation, the name of what is at stake, OK and Cancel. Return presses the
// default answer: Cancel for a step that deletes or replaces records, so that a stray Return
// takes nothing away; OK for the few that only add (a duplicate, an export).
//
// OK posts the confirmation's notification with the confirmation itself (as QObject*) as the
// object, and does nothing else: the owner observes that name, closes the popover and does
// the work. Several screens post the same names, so an owner acts only on its own
// confirmation while it is shown:
//
//     NotificationCenter::defaultCenter()->observe(name, this, [this](const auto& n) {
//         if (!m_askDelete->isShownConfirmation(n))
//             return; // another screen's confirmation, or one no longer shown
//         m_popover->close();
//         deleteTheRecord();
//     });
//
// Cancel closes the window the confirmation is shown in (its popover).
class ConfirmationVC : public QWidget {
    Q_OBJECT

public:
    // The notification was posted by this confirmation, and the confirmation is still shown
    // (in a popover that has not begun to close).
    bool isShownConfirmation(const NotificationCenter::Notification& notification) const;
    // The confirmation that posted a notification, if one did.
    static ConfirmationVC* confirmationOf(const NotificationCenter::Notification& notification);

    // The field the owner writes the name of the record at stake into.
    QLabel* nameField() const { return m_nameLabel; }

    // The buttons' actions.
    virtual void okButtonClick() = 0;
    // Closes the popover.
    virtual void cancelButtonClick();

protected:
    enum class DefaultAnswer { Cancel, Ok };
    ConfirmationVC(const QString& title, const QString& message, QWidget* parent,
                   DefaultAnswer answer = DefaultAnswer::Cancel);

    // The answer's details, if any, travel in the user info.
    void postConfirmation(const QString& name, const QVariantMap& userInfo = {});
    void closeWindow();
    void keyPressEvent(QKeyEvent* event) override;

    QLabel* m_titleLabel;
    QLabel* m_messageLabel;
    QLabel* m_nameLabel;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
