#pragma once

#include "PlaceBgView.h"

// The rooms screen's background: the connector from the selected row to the items.
class RoomsBgView : public PlaceBgView {
    Q_OBJECT

public:
    static constexpr qreal detailOffset = 110;

    using PlaceBgView::PlaceBgView;

protected:
    void paintEvent(QPaintEvent*) override { paintConnector(detailOffset); }
};
