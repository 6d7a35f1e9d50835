/*
 * Lays out and paints an item row at fixed offsets: the thumbnail at the left, the value and
 * weight in a right-hand column, the texts between them and the tag tokens below. Previews come
 * from the file behind url, either through a loader or decoded at once. The image reader and the
 * properties read from it are kept after the first success, so later calls reuse them.
 */
#include "QNCategoryCellView.h"

#include "PreviewImageLoader.h"
#include "ui/common/TagTokenField.h"

#include <QImageReader>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

constexpr int margin = 8;
constexpr int top = 6;
constexpr int thumbnailSide = 55;
constexpr int valueWidth = 120;
constexpr int markSide = 14;
constexpr int cornerSide = 18;
constexpr int tokenGap = 4;
constexpr int tokenPixelSize = 10;

using Tone = CellPainter::Tone;

const Qt::Alignment rightAligned = Qt::AlignRight | Qt::AlignVCenter;

QRect valueRect(const QRect& cell)
{
    return QRect(cell.right() - margin - valueWidth, cell.top() + top, valueWidth, 18);
}

QRect flagRect(const QRect& cell)
{
    return QRect(cell.right() - margin - markSide, cell.top() + 46, markSide, markSide);
}

// Where the texts and the tokens below them start, right of the thumbnail.
int textLeft(const QRect& cell)
{
    // QRect::right() is the last pixel inside, hence the 1. For a cell at 0 the thumbnail covers 8
    // to 62 and the texts start at 73.
    return QNCategoryCellView::thumbnailRect(cell).right() + 1 + margin + 2;
}

QRect tokenArea(const QRect& cell)
{
    const int left = textLeft(cell);
    // The width stops tokenGap short of the flag, so tokens can't run under it.
    return QRect(left, cell.top() + 44, flagRect(cell).left() - tokenGap - left, 18);
}

} // namespace

QRect QNCategoryCellView::thumbnailRect(const QRect& cell)
{
    return QRect(cell.left() + margin, cell.top() + top, thumbnailSide, thumbnailSide);
}

QString QNCategoryCellView::imageFile() const
{
    // A url that is not a local file gives an empty path, which the callers treat as no image.
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

bool QNCategoryCellView::createImageSource()
{
    if (m_imageSource)
        return true;
    const QString file = imageFile();
    if (file.isEmpty())
        return false;
    auto source = std::make_shared<QImageReader>(file);
    // A reader that cannot read the file is dropped, so a failed attempt is tried again on the
    // next call.
    if (!source->canRead())
        return false;
    m_imageSource = std::move(source);
    return true;
}

bool QNCategoryCellView::loadMetadata()
{
    // An empty map means nothing has been read yet, so a failure is not remembered either.
    if (!m_imageProperties.isEmpty())
        return true;
    if (!createImageSource())
        return false;
    // A format may not report its size without decoding; the size entries are then left out.
    const QSize size = m_imageSource->size();
    if (size.isValid()) {
        m_imageProperties.insert(QStringLiteral("PixelWidth"), size.width());
        m_imageProperties.insert(QStringLiteral("PixelHeight"), size.height());
    }
    const QByteArray format = m_imageSource->format();
    if (!format.isEmpty())
        m_imageProperties.insert(QStringLiteral("Format"), QString::fromLatin1(format));
    return !m_imageProperties.isEmpty();
}

void QNCategoryCellView::requestPreviewImage(PreviewImageLoader& loader)
{
    if (thumbnailView.hasImage())
        return;
    const QImage preview = loader.preview(imageFile());
    if (!preview.isNull())
        thumbnailView.picture = preview;
}

void QNCategoryCellView::getPreviewImage()
{
    // Checks that the file opens as an image first; the preview itself is decoded by a separate
    // read.
    if (!createImageSource())
        return;
    const QImage preview = PreviewImageLoader::makePreview(imageFile());
    if (!preview.isNull())
        thumbnailView.picture = preview;
}

CellPainter::Layout QNCategoryCellView::layout(const QRect& cell) const
{
    const QRect value = valueRect(cell);
    const QRect thumbnail = thumbnailRect(cell);
    const int left = textLeft(cell);
    // With cell.right() at 499 the value starts at 371, which leaves the texts 371 - 8 - 73 = 290
    // pixels.
    const int textWidth = value.left() - margin - left;
    const QRect weight(value.left(), cell.top() + 25, valueWidth, 16);
    const QRect corner(cell.right() + 1 - cornerSide, cell.top(), cornerSide, cornerSide);
    const auto textAt = &CellPainter::textAt;
    const auto imageAt = &CellPainter::imageAt;
    // The token entry's draw function captures this cell's address, so the layout must be painted
    // while the cell is alive and in place.
    return {
        imageAt(thumbnail, thumbnailView),
        textAt(QRect(left, cell.top() + top, textWidth, 18), nameField,
               {.pixelSize = 13, .weight = QFont::DemiBold}),
        textAt(QRect(left, cell.top() + 25, textWidth, 16), descField,
               {.pixelSize = 11, .tone = Tone::Secondary}),
        textAt(value, valueField, {.alignment = rightAligned}),
        textAt(weight, weightField,
               {.pixelSize = 11, .alignment = rightAligned, .tone = Tone::Secondary}),
        {.rect = tokenArea(cell),
         .draw = [this](QPainter& painter, const QRect& area) { paintTokens(painter, area); }},
        imageAt(flagRect(cell), flagView),
        imageAt(corner, loanTagView),
    };
}

void QNCategoryCellView::paintTokens(QPainter& painter, const QRect& area) const
{
    painter.save();
    // Intersecting keeps the clip the painter already has, so a partial repaint stays within its
    // region.
    painter.setClipRect(area, Qt::IntersectClip);
    qreal x = area.left();
    for (const QString& token : tokenField.objectValue) {
        TokenAttachmentCell cell = TagTokenField::cellForTag(token, tokenField.categoryTags, false);
        cell.textFont.setPixelSize(tokenPixelSize);
        const QSizeF size = cell.cellSize();
        // A token that starts inside the area is drawn and cut off at its edge; the first one to
        // start beyond it ends the row.
        if (x >= area.right())
            break;
        // QRect::center() rounds down, so 1 is added: an area from 44 with height 18 has center 52
        // and its true middle at 53, and a token 14 high starts at 46.
        cell.drawWithFrame(painter,
                           QRectF(QPointF(x, area.center().y() + 1 - size.height() / 2), size));
        x += size.width() + tokenGap;
    }
    painter.restore();
}
