#pragma once

#include <QString>

// Told by the image well how each drop on it ended.
class DragDropImageViewDelegate {
public:
    // The path of the dropped file after a drop that set the well's image; a null text after a
    // drop that did not.
    virtual void dropComplete(const QString& path) = 0;

protected:
    ~DragDropImageViewDelegate() = default;
};
