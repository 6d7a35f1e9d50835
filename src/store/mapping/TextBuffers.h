#pragma once

#include <QByteArray>

// Buffers for long texts (the data file's, and its parts while they are written), kept between
// uses. Memory the process holds already costs a fraction of fresh memory, which the system
// hands out and takes back page by page: for a data file of 80 MB that was most of a save. The
// buffers kept are those of the last long text made, about twice its size.
class TextBuffers {
public:
    // An empty buffer with the most room of those given back, or a new one.
    static QByteArray take();
    // Kept, emptied, for a later take(); a buffer shared with another holder leaves that one
    // as it is.
    static void giveBack(QByteArray buffer);
};
