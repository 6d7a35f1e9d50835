#pragma once

#include "CellImage.h"
#include "CellPainter.h"
#include "CellText.h"

class PreviewImageLoader;

// The cell of a document row: the thumbnail with a star on the main document, the name, the
// description, the type and the date added.
class QNDocCellView {
public:
    static constexpr int rowHeight = 58;

    CellText nameField;
    CellText descField;
    CellText typeField;
    CellText dateField;
    CellImage iconField;
    CellImage primaryDocStar{.name = QStringLiteral("PrimaryDocStar"), .hidden = true};

    // The thumbnail file whose preview iconField shows.
    QString iconFile;
    // Unless iconField shows an image already, the loader's preview of iconFile.
    void requestPreviewImage(PreviewImageLoader& loader);

    CellPainter::Layout layout(const QRect& cell) const;
};
