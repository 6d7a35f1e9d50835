#pragma once

#include "CellImage.h"
#include "CellPainter.h"
#include "CellText.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class PreviewImageLoader;
class QImageReader;
class QNP_Tags;

// The cell of an item row, shared by every list of items: the thumbnail, the name, the
// description, the value (or a date or the make, as the owner chooses), the weight, the tags as
// coloured tokens, and the loan and flag marks. A list fills a fresh cell for each row every
// time it paints it, so no field can keep another row's data.
//
// Its preview facility shows a small preview of the image file at url: getPreviewImage() makes
// it at once, requestPreviewImage() through a PreviewImageLoader, off the GUI thread.
class QNCategoryCellView {
public:
    static constexpr int rowHeight = 67;

    // The tag records colour the tokens; the texts are the tokens shown, in order.
    struct Tokens {
        QList<std::shared_ptr<QNP_Tags>> categoryTags;
        QStringList objectValue;
    };

    CellText nameField;
    CellText descField;
    CellText valueField;
    CellText weightField;
    Tokens tokenField;
    CellImage thumbnailView;
    CellImage loanTagView;
    CellImage flagView;

    // The image file whose preview the thumbnail shows, and its type (kept for the owner).
    QUrl url;
    QString fileType;

    // Opens the file at url once; whether the cell has it open as an image whose type is known.
    // A later url does not reopen it.
    bool createImageSource();
    // Reads the open image's properties once ("PixelWidth", "PixelHeight", "Format"); whether
    // there are any.
    bool loadMetadata();
    const QVariantMap& imageProperties() const { return m_imageProperties; }
    // Unless the thumbnail shows an image already, asks the loader for the preview of url and
    // shows it when the loader has it (otherwise the loader makes it and tells its owner).
    void requestPreviewImage(PreviewImageLoader& loader);
    // Makes the preview of url at once and shows it; a file that gives none leaves the
    // thumbnail as it was.
    void getPreviewImage();

    // Where the fields are drawn in a cell's rectangle.
    CellPainter::Layout layout(const QRect& cell) const;
    static QRect thumbnailRect(const QRect& cell);

private:
    void paintTokens(QPainter& painter, const QRect& area) const;
    QString imageFile() const;

    std::shared_ptr<QImageReader> m_imageSource;
    QVariantMap m_imageProperties;
};
