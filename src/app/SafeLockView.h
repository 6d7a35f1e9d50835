#pragma once

#include <QWidget>

// The padlock of the lock: an image that can be turned about its centre.
class SafeLockView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)

public:
    explicit SafeLockView(QWidget* parent = nullptr);

    // Degrees, clockwise.
    qreal rotation() const { return m_rotation; }
    void setRotation(qreal degrees);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_rotation = 0;
};
