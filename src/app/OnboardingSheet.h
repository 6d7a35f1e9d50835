#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class SlideView;

// The welcome sheet: five slides of what the application does, the three settings a new user
// is asked about, the sample-data button and a close button. Made once; its owner wires the
// controls.
class OnboardingSheet : public QDialog {
    Q_OBJECT

public:
    static const QStringList& slideNames();

    explicit OnboardingSheet(QWidget* parent = nullptr);

    SlideView* onboardSliderView() const { return m_onboardSliderView; }
    // On: the welcome sheet is shown at start.
    QCheckBox* hideWelcomeWindow() const { return m_hideWelcomeWindow; }
    QCheckBox* notifyOnUpdatesCheck() const { return m_notifyOnUpdatesCheck; }
    QCheckBox* collectDataCheck() const { return m_collectDataCheck; }
    QPushButton* collectDataHelpButton() const { return m_collectDataHelpButton; }
    QPushButton* useSampleDataBtn() const { return m_useSampleDataBtn; }
    QPushButton* closeButton() const { return m_closeButton; }
    QLabel* onboardingtextCtl() const { return m_onboardingtextCtl; }

private:
    SlideView* m_onboardSliderView;
    QCheckBox* m_hideWelcomeWindow;
    QCheckBox* m_notifyOnUpdatesCheck;
    QCheckBox* m_collectDataCheck;
    QPushButton* m_collectDataHelpButton;
    QPushButton* m_useSampleDataBtn;
    QPushButton* m_closeButton;
    QLabel* m_onboardingtextCtl;
};
