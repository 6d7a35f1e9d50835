#pragma once

#include <QColor>
#include <QString>

// One text field of a painted cell. A fresh field is empty and shown, in the colour of its
// place in the cell.
struct CellText {
    QString text{};
    QString toolTip{};
    QColor color{}; // invalid: the colour of the field's place
    bool hidden = false;
};
