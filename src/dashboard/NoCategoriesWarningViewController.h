#pragma once

#include <QWidget>

class QPushButton;

// The popover the dashboard shows in place of the snapshot editor while the inventory has no
// item whose value could be recorded. Its button closes the popover.
class NoCategoriesWarningViewController : public QWidget {
    Q_OBJECT

public:
    explicit NoCategoriesWarningViewController(QWidget* parent = nullptr);

    void closeHandler();
    QPushButton* closeButton() const { return m_closeButton; }

private:
    QPushButton* m_closeButton;
};
