#pragma once

#include "PlaceBgView.h"

// The collections screen's background: the connector from the selected row to the items.
class CollectionsBgView : public PlaceBgView {
    Q_OBJECT

public:
    static constexpr qreal detailOffset = 115;

    using PlaceBgView::PlaceBgView;

protected:
    void paintEvent(QPaintEvent*) override { paintConnector(detailOffset); }
};
