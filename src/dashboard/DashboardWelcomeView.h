#pragma once

#include <QFrame>
#include <QLatin1String>

class QCheckBox;
class QPushButton;

// The dashboard's welcome: a few lines on what the screen shows, a box that stores whether
// the welcome is shown at start ("ShowStartForm", on = YES) and a button that closes it. The
// box only stores: a change shows or hides nothing until the next start.
class DashboardWelcomeView : public QFrame {
    Q_OBJECT

public:
    static constexpr QLatin1String showStartFormKey{"ShowStartForm"};

    explicit DashboardWelcomeView(QWidget* parent = nullptr);

    // Shown at start unless the user switched it off: the key is absent or YES.
    static bool showsAtStart();

    QCheckBox* showAtStartBox() const { return m_showAtStartBox; }
    QPushButton* closeButton() const { return m_closeButton; }

private:
    void showAtStartChanged();

    QCheckBox* m_showAtStartBox = nullptr;
    QPushButton* m_closeButton = nullptr;
};
