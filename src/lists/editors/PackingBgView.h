#pragma once

#include "QN_TagBgView.h"

// The packing lists screen's background: the connector of the tags screen's, wider, from the
// selected list's row to the list's items. The screen places RecordPosition at the row's top
// itself.
class PackingBgView : public QN_TagBgView {
    Q_OBJECT

public:
    using QN_TagBgView::QN_TagBgView;

    ScreenLayout screenLayout() const override;
};
