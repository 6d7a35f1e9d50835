#include "PackingBgView.h"

QN_TagBgView::ScreenLayout PackingBgView::screenLayout() const
{
    ScreenLayout layout;
    // The row's bar, 130 below the view's top less the row's place, meets the middle of a
    // 58-point row.
    layout.listTop = 101;
    layout.connectorGap = 150;
    layout.selectionOffset = 0;
    layout.layoutOffset = 0;
    layout.arrow = {130, 466, 470.5, 475, 545};
    return layout;
}
