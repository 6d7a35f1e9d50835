#pragma once

#include <QLineEdit>

// The password field of the lock window: hidden text in the standard grey, a plain frame that
// does not light up with the focus, the text centred vertically.
class QN_SecureTextField : public QLineEdit {
    Q_OBJECT

public:
    explicit QN_SecureTextField(QWidget* parent = nullptr);

    // Text and cursor in grey 0.5; applied again whenever editing begins, changes or ends, so
    // a palette change in between does not stay.
    void customize();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
