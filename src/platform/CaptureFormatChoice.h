#pragma once

#include <QList>
#include <QSize>

// Which of the picture formats a camera offers comes nearest a wanted size: the one whose
// width and height differ least from it in sum. Of two as near, the larger is taken (it need
// not be enlarged to fill the wanted size), then the faster, then the one offered first.
class CaptureFormatChoice {
public:
    struct Format {
        QSize resolution;
        float maxFrameRate = 0;
    };

    // The index of the nearest format in offered; -1 when it holds none with a size.
    static qsizetype nearest(const QList<Format>& offered, const QSize& wanted);
};
