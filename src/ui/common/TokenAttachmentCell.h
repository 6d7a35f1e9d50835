#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QRectF;
class QSizeF;

// One token of a token field as it is drawn: a rounded plate with a fill, an edge and its text.
// The baseline offset is the room above and below the text.
struct TokenAttachmentCell {
    QString stringValue;
    QColor fillColor;
    QColor strokeColor;
    QColor textColor;
    qreal strokeWeight = 1.0;
    QFont textFont;
    qreal baselineOffset = 2.0;
    bool selectable = true;
    bool selected = false;

    QSizeF cellSize() const;
    void drawWithFrame(QPainter& painter, const QRectF& frame) const;
};
