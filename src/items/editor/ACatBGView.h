#pragma once

#include <QPalette>
#include <QWidget>

// The item editor's background: almost white. Its texts and fields keep the light look in
// either appearance, so that they stay readable on it.
class ACatBGView : public QWidget {
    Q_OBJECT

public:
    explicit ACatBGView(QWidget* parent = nullptr);

    // The light look the view gives its texts and fields.
    static QPalette lightPalette();

protected:
    void paintEvent(QPaintEvent* event) override;
};
