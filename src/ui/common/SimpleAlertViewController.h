#pragma once

#include <QWidget>

class QLabel;

// A one-message notice: the owner shows it in a transient popover and writes the message into
// alertCtl(). It closes on a press outside or when the owner closes it.
class SimpleAlertViewController : public QWidget {
    Q_OBJECT

public:
    explicit SimpleAlertViewController(QWidget* parent = nullptr);

    QLabel* alertCtl() const { return m_alert; }

private:
    QLabel* m_alert;
};
