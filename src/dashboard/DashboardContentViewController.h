#pragma once

#include "DashboardWelcomeView.h"

#include <QLatin1String>
#include <QPointer>
#include <QWidget>

class LineChartViewController;
class QSplitter;
class QTimer;

// A dashboard content screen: two panes side by side, the value-history chart in the second,
// and a welcome overlay over the main window for a few seconds when it is first shown.
class DashboardContentViewController : public QWidget {
    Q_OBJECT

public:
    explicit DashboardContentViewController(QWidget* parent = nullptr);

    // Covers the main window's content with a busy overlay until the timer fires, unless the
    // user switched the start form off.
    void displayWelcomeScreen();

    QSplitter* hSplitView() const { return m_hSplitView; }
    QSplitter* vSplitView() const { return m_vSplitView; }
    LineChartViewController* lineChartVC() const { return m_lineChartVC; }
    QWidget* welcomeOverlay() const { return m_welcomeOverlay; }
    QTimer* welcomeTimer() const { return m_welcomeTimer; }

    // Written by the dashboard's welcome.
    static constexpr QLatin1String showStartFormKey = DashboardWelcomeView::showStartFormKey;
    static constexpr int dividerPosition = 290;
    static constexpr int welcomeMilliseconds = 3000;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void removeWelcomeScreen();

    QSplitter* m_hSplitView = nullptr;
    QSplitter* m_vSplitView = nullptr;
    LineChartViewController* m_lineChartVC = nullptr;
    QPointer<QWidget> m_welcomeOverlay;
    QTimer* m_welcomeTimer = nullptr;
    bool m_welcomed = false;
};
