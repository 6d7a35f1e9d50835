#pragma once

#include "AGClickableImageView.h"

// The clickable image of the location screen: the same behaviour as AGClickableImageView.
class AGClickableImageLocView : public AGClickableImageView {
    Q_OBJECT

public:
    using AGClickableImageView::AGClickableImageView;
};
