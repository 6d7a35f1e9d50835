#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// The relative-luminance contrast of colours as the accessibility guidelines measure it:
// 1 for the same colour, 21 for black on white. Text wants at least 4.5.
namespace Contrast {

double luminance(const QColor& colour);
double ratio(const QColor& one, const QColor& other);
// The colour most often painted in the area: a control's fill behind its text.
QColor commonest(const QImage& image, const QRect& area);
// The strongest contrast any pixel of the area has against the colour: how well a text painted
// there stands out from its fill.
double strongest(const QImage& image, const QRect& area, const QColor& against);

} // namespace Contrast
