#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class ConfirmationVC;
class Popover;
class QWidget;

// How a screen asks before deleting one kind of record. The confirmation's popover is made
// once, with the screen; each delete command remembers what to do with its record and shows
// the record's name:
//
//     m_askDeletePolicy = new ConfirmationPrompt(this, new RBLAskDeleteInsuranceViewController,
//                                                NotificationNames::InsuranceDelete);
//     m_askDeletePolicy->ask(policy->company.value_or(""), button, {}, [this, policy] {
//         QNData::shared()->deleteInsurance(policy);
//         ...
//     });
//
// The remembered action runs when the confirmation's OK posts its notification while this
// confirmation is the one shown (every screen observing the name sees every screen's OK);
// the popover is closed first. A close without OK forgets the action.
class ConfirmationPrompt : public QObject {
    Q_OBJECT

public:
    ConfirmationPrompt(QWidget* screen, ConfirmationVC* confirmation,
                       const QString& notificationName);

    // The delete command: closes the confirmation when it is shown; otherwise remembers
    // confirmed, writes name into the confirmation and shows it above rect of anchor (a null
    // rect is the whole anchor).
    void ask(const QString& name, QWidget* anchor, const QRect& rect,
             std::function<void()> confirmed);

    Popover* popover() const { return m_popover; }
    ConfirmationVC* confirmation() const { return m_confirmation; }
    // A record is waiting for the answer.
    bool isWaiting() const { return static_cast<bool>(m_confirmed); }

private:
    ConfirmationVC* m_confirmation;
    Popover* m_popover;
    std::function<void()> m_confirmed;
};
