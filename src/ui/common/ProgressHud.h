#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

// A busy indicator with a label ("Saving ...") laid over a widget. While it exists it covers
// the whole widget, follows its size and swallows every input meant for the widget or its
// children, so that nothing there changes while background work runs.
class ProgressHud : public QWidget {
    Q_OBJECT

public:
    ProgressHud(QWidget* target, const QString& label);
    ~ProgressHud() override;

    QString labelText() const;
    // Turns the busy indicator into a bar that shows how much is done, from 0 to 1.
    void setProgress(double fraction);
    // The fraction shown, or a negative value while the HUD is busy-only.
    double progress() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool covers(QObject* object) const;

    QWidget* m_target;
    QLabel* m_label;
    QProgressBar* m_bar;
    QPointer<QWidget> m_focusBefore;
};
