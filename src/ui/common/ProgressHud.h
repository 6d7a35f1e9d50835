#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// A busy indicator with a label ("Saving ...") laid over a widget. While it exists it covers
// the whole widget, follows its size and swallows every input meant for the widget or its
// children, so that nothing there changes while background work runs.
class ProgressHud : public QWidget {
    Q_OBJECT

public:
    // The bar's resolution: a change of progress smaller than 1/kSteps does not show.
    static constexpr int kSteps = 1000;

    ProgressHud(QWidget* target, const QString& label);
    ~ProgressHud() override;

    QString labelText() const;
    // Turns the busy indicator into a bar that shows how much is done, from 0 to 1.
    void setProgress(double fraction);
    // The fraction shown, or a negative value while the HUD is busy-only.
    double progress() const;
    // Shows a Cancel button; its first click calls cancel and disables it, the work then ending
    // by itself (the HUD stays until it has).
    void offerCancel(std::function<void()> cancel);
    // None until a cancel is offered.
    QPushButton* cancelButton() const { return m_cancel; }

    // The events the HUD swallows: those of the keyboard, mouse, touch, tablet and drops.
    static bool isInput(QEvent::Type type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool covers(QObject* object) const;

    QWidget* m_target;
    QLabel* m_label;
    QProgressBar* m_bar;
    QPushButton* m_cancel = nullptr;
    QPointer<QWidget> m_focusBefore;
};
