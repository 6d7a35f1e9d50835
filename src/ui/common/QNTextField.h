#pragma once

#include <QColor>
#include <QLineEdit>

// A flat text field: its own background and a 2-point border instead of the style's frame,
// a focus ring while it is edited in the active window, its text 5 points in from the edges.
// Ctrl-X, Ctrl-C, Ctrl-V and Ctrl-A (with no other modifier) always cut, copy, paste and
// select all in the field, even when a window shortcut claims the same keys.
class QNTextField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor qnBorderColor READ qnBorderColor WRITE setQnBorderColor)
    Q_PROPERTY(QColor qnBackgroundColor READ qnBackgroundColor WRITE setQnBackgroundColor)

public:
    explicit QNTextField(QWidget* parent = nullptr);

    // An invalid colour is drawn as the default.
    QColor qnBorderColor() const { return m_borderColor; }
    void setQnBorderColor(const QColor& color);
    QColor qnBackgroundColor() const { return m_backgroundColor; }
    void setQnBackgroundColor(const QColor& color);

    static QColor defaultBorderColor();     // grey 0.9
    static QColor defaultBackgroundColor(); // white at alpha 0.394

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_borderColor;
    QColor m_backgroundColor;
};
