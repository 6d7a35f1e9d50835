#pragma once

#include <QPalette>
#include <QWidget>

// The item editor's background: almost white in the light look, the window's colour in the
// dark one, so that its texts and fields follow the appearance and stay readable on it.
class ACatBGView : public QWidget {
    Q_OBJECT

public:
    explicit ACatBGView(QWidget* parent = nullptr);

    // The colour of the fields on the editor's recessed panels.
    static QColor fieldColour();

protected:
    void paintEvent(QPaintEvent* event) override;
};
