#pragma once

#include "Section.h"

#include <QWidget>

class WindowButton;

// The column of twelve section buttons at the left of the main window, 72 pixels wide.
class Sidebar : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 72;

    explicit Sidebar(QWidget* parent = nullptr);

    // Gives every button its images, tool tip and toggle behaviour; the dashboard's button is
    // left on.
    void setupSidebar();
    WindowButton* button(Section section) const;
    QList<WindowButton*> buttons() const { return m_buttons; }
    // Turns every button off.
    void clearAllSidebarButtons();

signals:
    void sectionPressed(Section section, WindowButton* button);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<WindowButton*> m_buttons;
};
