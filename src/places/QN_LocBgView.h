#pragma once

#include "PlaceBgView.h"

// The locations screen's background, which keeps the same values and draws no connector.
class QN_LocBgView : public PlaceBgView {
    Q_OBJECT

public:
    using PlaceBgView::PlaceBgView;

    qreal LiabilityTablePosition() const { return m_liabilityTablePosition; }
    void setLiabilityTablePosition(qreal position) { m_liabilityTablePosition = position; }

private:
    qreal m_liabilityTablePosition = 0;
};
