#pragma once

#include <QWidget>

// The background of an item's events area: light grey, opaque, under whatever it holds. Its
// texts and fields keep the light look in either appearance, so that they stay readable on it.
class EventsBgView : public QWidget {
    Q_OBJECT

public:
    explicit EventsBgView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
