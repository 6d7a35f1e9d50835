#pragma once

#include "AAPLHeaderView.h"

// The footer of a section of the grouped album: a faint white wash, no title.
class AAPLFooterView : public AAPLHeaderView {
public:
    static constexpr int height = 28;

    void paint(QPainter& painter, const QRectF& bounds) const override;
};
