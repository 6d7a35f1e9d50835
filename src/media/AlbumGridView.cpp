/*
 * Lays out, paints and hit-tests the album's slides in one scrolling viewport. reloadData() copies
 * the entries section by section, and layoutSections() turns their counts into vertical extents in
 * content coordinates. Painting and hit testing derive their rectangles from those extents,
 * shifted by the scroll bar's value. File models are made on demand, keyed by position, and
 * deleted at the next reload, so pointers to them must not be kept across it. A left press selects
 * and arms a drag, which a long enough move then starts.
 */
#include "AlbumGridView.h"

#include "AAPLFooterView.h"
#include "AAPLHeaderView.h"
#include "AAPLSlideCarrierView.h"
#include "media/core/AAPLImageFile.h"
#include "store/records/ShownName.h"
#include "ui/common/FocusRingStyle.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int margin = 12;
constexpr int previewInset = 16;
constexpr int textHeight = 18;

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

} // namespace

AlbumGridView::AlbumGridView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(false);
    m_background.setNeedsDisplay([this] { viewport()->update(); });
}

AlbumGridView::~AlbumGridView() = default;

quint64 AlbumGridView::keyOf(const IndexPath& path)
{
    // The section takes the high 32 bits and the item the low ones: section 2, item 5 gives
    // 0x200000005. Going through quint32 stops a negative item from spreading its sign into the
    // section's half.
    return (quint64(quint32(path.section)) << 32) | quint32(path.item);
}

void AlbumGridView::reloadData()
{
    // The hash owns the models, so they are deleted before it is cleared. Selection and models are
    // both tied to positions, which may stand for other entries after the reload.
    qDeleteAll(m_imageFiles);
    m_imageFiles.clear();
    m_selection.clear();
    m_sectionEntries.clear();
    m_titles.clear();
    if (m_entries) {
        const int count = m_entries->sectionCount();
        for (int section = 0; section < count; ++section) {
            m_sectionEntries.append(m_entries->sectionEntries(section));
            m_titles.append(m_entries->sectionTitle(section));
        }
    }
    layoutSections();
    viewport()->update();
}

int AlbumGridView::columns() const
{
    // A row of n slides has n - 1 gaps, so one spacing is added before dividing: a width of 800
    // gives (800 - 24 + 10) / 190 = 4. The minimum of 1 keeps narrow viewports from causing a
    // division by zero in the callers.
    return std::max(1, (viewport()->width() - 2 * margin + spacing) / (slideWidth + spacing));
}

void AlbumGridView::layoutSections()
{
    const bool grouped = m_entries && m_entries->groupBy() > 0;
    const int cols = columns();
    m_sections.clear();
    int y = margin;
    for (const auto& entries : std::as_const(m_sectionEntries)) {
        SectionLayout layout;
        layout.top = y;
        layout.slidesTop = y + (grouped ? AAPLHeaderView::height : 0);
        layout.count = int(entries.size());
        // Rounds up: 9 slides in 4 columns need (9 + 3) / 4 = 3 rows. An empty section gets 0
        // rows, but still has its header and footer when grouped.
        const int rows = (layout.count + cols - 1) / cols;
        layout.bottom = layout.slidesTop + rows * (slideHeight + spacing) +
                        (grouped ? AAPLFooterView::height : 0);
        y = layout.bottom;
        m_sections.append(layout);
    }
    m_contentHeight = y + margin;
    verticalScrollBar()->setSingleStep(slideHeight + spacing);
    verticalScrollBar()->setPageStep(viewport()->height());
    // Content shorter than the viewport gives a range of 0, so nothing scrolls.
    verticalScrollBar()->setRange(0, std::max(0, m_contentHeight - viewport()->height()));
}

int AlbumGridView::slideCount() const
{
    int count = 0;
    for (const auto& layout : m_sections)
        count += layout.count;
    return count;
}

// Works in content coordinates and does not check the path, which must name a slide of the current
// layout; slideRect() does the check for outside callers.
QRect AlbumGridView::contentRect(const IndexPath& path) const
{
    const int cols = columns();
    const SectionLayout& layout = m_sections.at(path.section);
    const int row = path.item / cols;
    const int col = path.item % cols;
    return {margin + col * (slideWidth + spacing), layout.slidesTop + row * (slideHeight + spacing),
            slideWidth, slideHeight};
}

QRect AlbumGridView::slideRect(const IndexPath& path) const
{
    if (path.section < 0 || path.section >= m_sections.size() || path.item < 0 ||
        path.item >= m_sections.at(path.section).count)
        return {};
    return contentRect(path).translated(0, -verticalScrollBar()->value());
}

AlbumEntries::Entry AlbumGridView::entryAt(const IndexPath& path) const
{
    if (path.section < 0 || path.section >= m_sectionEntries.size())
        return {};
    const auto& entries = m_sectionEntries.at(path.section);
    return path.item >= 0 && path.item < entries.size() ? entries.at(path.item) : nullptr;
}

// Finds the section by height, then the cell by division, then tests the cell's rounded shape.
// With 4 columns, x = 205 gives column (205 - 12) / 190 = 1, and 200 pixels below slidesTop gives
// row 1, hence item 5. A point in a footer falls in a row past the last one and fails the count
// check.
std::optional<AlbumGridView::IndexPath> AlbumGridView::indexPathForPoint(const QPoint& point) const
{
    const QPoint content = point + QPoint(0, verticalScrollBar()->value());
    const int cols = columns();
    for (int section = 0; section < m_sections.size(); ++section) {
        const SectionLayout& layout = m_sections.at(section);
        if (content.y() < layout.slidesTop || content.y() >= layout.bottom)
            continue;
        const int col = (content.x() - margin) / (slideWidth + spacing);
        const int row = (content.y() - layout.slidesTop) / (slideHeight + spacing);
        // Integer division truncates towards zero, so a point in the left margin would also yield
        // column 0; it has to be ruled out separately.
        if (content.x() < margin || col >= cols)
            return std::nullopt;
        const IndexPath path{section, row * cols + col};
        if (path.item >= layout.count)
            return std::nullopt;
        const QRect rect = contentRect(path);
        // A temporary carrier at the origin supplies the slide's click shape, which also rejects
        // points in the gaps between slides.
        AAPLSlideCarrierView carrier(QRectF(QPointF(0, 0), QSizeF(rect.size())));
        if (!carrier.hitTest(QPointF(content - rect.topLeft())))
            return std::nullopt;
        return path;
    }
    return std::nullopt;
}

QList<AlbumGridView::IndexPath> AlbumGridView::selectionIndexPaths() const
{
    // m_selection holds the slides in the order they were clicked, so a copy is sorted and the
    // member stays as it is.
    QList<IndexPath> sorted = m_selection;
    std::sort(sorted.begin(), sorted.end(), [](const IndexPath& a, const IndexPath& b) {
        return a.section != b.section ? a.section < b.section : a.item < b.item;
    });
    return sorted;
}

void AlbumGridView::setSelectionIndexPaths(const QList<IndexPath>& paths)
{
    m_selection = paths;
    viewport()->update();
}

AAPLImageFile* AlbumGridView::imageFileAt(const IndexPath& path)
{
    const auto entry = entryAt(path);
    if (!entry)
        return nullptr;
    const quint64 key = keyOf(path);
    if (auto* file = m_imageFiles.value(key))
        return file;
    auto* file = entry->Path && !entry->Path->isEmpty()
                     ? new AAPLImageFile(QUrl::fromLocalFile(*entry->Path))
                     : new AAPLImageFile;
    // The rectangle is worked out when the preview arrives, not now, so scrolling or a new layout
    // in between still repaints the right place. Deleting the model at a reload ends the
    // connection.
    connect(file, &AAPLImageFile::previewImageChanged, viewport(),
            [this, path] { viewport()->update(slideRect(path)); });
    // Stored before the preview is requested, so a repaint that follows finds this model instead
    // of making a second one.
    m_imageFiles.insert(key, file);
    file->requestPreviewImage();
    return file;
}

void AlbumGridView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect visible = event->rect();
    m_background.paint(painter, viewport()->rect());
    const int offset = verticalScrollBar()->value();
    const bool grouped = m_entries && m_entries->groupBy() > 0;
    for (int section = 0; section < m_sections.size(); ++section) {
        const SectionLayout& layout = m_sections.at(section);
        // Sections outside the exposed area are skipped whole, which avoids computing a rectangle
        // for each of their slides.
        if (layout.bottom - offset < visible.top() || layout.top - offset > visible.bottom())
            continue;
        if (grouped) {
            AAPLHeaderView header;
            header.setTitle(m_titles.value(section));
            header.paint(painter, QRectF(0, layout.top - offset, viewport()->width(),
                                         AAPLHeaderView::height));
            AAPLFooterView footer;
            footer.paint(painter, QRectF(0, layout.bottom - AAPLFooterView::height - offset,
                                         viewport()->width(), AAPLFooterView::height));
        }
        for (int item = 0; item < layout.count; ++item) {
            const IndexPath path{section, item};
            const QRect rect = slideRect(path);
            if (rect.intersects(visible))
                paintSlide(painter, path, rect);
        }
    }
    // Drawn last so that slides and background do not cover the ring.
    if (FocusRingStyle::ringShown(this))
        FocusRingStyle::drawRing(painter, viewport()->rect(), palette());
}

void AlbumGridView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void AlbumGridView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void AlbumGridView::paintSlide(QPainter& painter, const IndexPath& path, const QRect& rect)
{
    AAPLSlideCarrierView carrier(rect);
    carrier.setSelected(m_selection.contains(path));
    carrier.paint(painter);

    const auto entry = entryAt(path);
    AAPLImageFile* file = imageFileAt(path);
    // Leaves room for two text lines below: a 180x170 slide has a 148x102 picture area.
    const QRect pictureArea =
        rect.adjusted(previewInset, previewInset, -previewInset, -previewInset - 2 * textHeight);
    if (file && !file->previewImage().isNull()) {
        const QImage preview = file->previewImage();
        // Fits the preview inside the area, enlarging small ones too: 400x300 becomes 136x102,
        // limited by the height.
        QSize fitted = preview.size().scaled(pictureArea.size(), Qt::KeepAspectRatio);
        const QRect target(pictureArea.center() - QPoint(fitted.width() / 2, fitted.height() / 2),
                           fitted);
        painter.drawImage(target, preview);
    }
    const QRect kindRect(rect.left() + previewInset, pictureArea.bottom() + 4,
                         rect.width() - 2 * previewInset, textHeight);
    const QRect itemRect = kindRect.translated(0, textHeight);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(
        kindRect, Qt::AlignCenter,
        fontMetrics().elidedText(text(entry->DocumentName), Qt::ElideMiddle, kindRect.width()));
    // "" stands for an item name the same as the document's; none for an item without a name.
    const QString itemName =
        entry->InventoryName ? *entry->InventoryName : ShownName::of(entry->InventoryName);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(itemRect, Qt::AlignCenter,
                     fontMetrics().elidedText(itemName, Qt::ElideMiddle, itemRect.width()));
}

void AlbumGridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The column count follows the width. Index paths do not, so the selection and the file models
    // stay valid.
    layoutSections();
}

void AlbumGridView::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    if (!event->pixelDelta().isNull()) {
        bar->setValue(bar->value() - event->pixelDelta().y());
        event->accept();
        return;
    }
    // 120 is one notch; finer wheels send parts of it.
    m_wheelRest -= event->angleDelta().y() * double(slideHeight + spacing) / 120;
    const int pixels = int(m_wheelRest);
    m_wheelRest -= pixels;
    bar->setValue(bar->value() + pixels);
    event->accept();
}

void AlbumGridView::scrollContentsBy(int, int)
{
    // Repaints everything instead of shifting pixels, because the background and the focus ring
    // stay fixed to the viewport while the slides move.
    viewport()->update();
}

void AlbumGridView::mousePressEvent(QMouseEvent* event)
{
    // A right click leaves the selection alone: the slide's menu acts on it as it stands.
    if (event->button() != Qt::LeftButton)
        return;
    const auto path = indexPathForPoint(event->position().toPoint());
    // Disarmed first, so a press that misses the slides cannot start a drag from an earlier press.
    m_dragArmed = false;
    if (!path) {
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
            setSelectionIndexPaths({});
        return;
    }
    // Control and Shift do the same: they toggle the one slide under the pointer, and Shift
    // selects no range.
    if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (m_selection.contains(*path))
            m_selection.removeAll(*path);
        else
            m_selection.append(*path);
        viewport()->update();
    } else if (!m_selection.contains(*path)) {
        // Reached just for an unselected slide; a plain press on a selected one keeps the whole
        // selection, so that several slides can be dragged together.
        setSelectionIndexPaths({*path});
    }
    m_pressPos = event->position().toPoint();
    m_dragArmed = true;
}

void AlbumGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragArmed || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Disarmed before startDrag(), which blocks until the drop, so that later moves do not start a
    // second drag from the same press.
    m_dragArmed = false;
    startDrag();
}

void AlbumGridView::startDrag()
{
    // Without a writer, dragging is off. The selection can be empty here, since a Control press
    // that removes the last selected slide arms a drag as well.
    if (!m_dragWriter || m_selection.isEmpty())
        return;
    auto* data = new QMimeData;
    if (!m_dragWriter(selectionIndexPaths(), data)) {
        // The data belongs to this method until setMimeData() hands it to the drag, so a refusal
        // by the writer must free it here.
        delete data;
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The first slide in grid order lends its preview as the drag picture; if the preview has not
    // arrived yet, the drag goes ahead without one.
    if (AAPLImageFile* file = imageFileAt(selectionIndexPaths().constFirst());
        file && !file->previewImage().isNull())
        drag->setPixmap(QPixmap::fromImage(
            file->previewImage().scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    drag->exec(Qt::CopyAction);
}

void AlbumGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press here and not to mousePressEvent(), so the selection is the one
    // the first press left.
    if (event->button() != Qt::LeftButton)
        return;
    if (const auto path = indexPathForPoint(event->position().toPoint()))
        emit slideDoubleClicked(*path);
}

void AlbumGridView::contextMenuEvent(QContextMenuEvent* event)
{
    // Headers, gaps and the cut-off corners of a slide give no path, so no menu is requested
    // there.
    const auto path = indexPathForPoint(event->pos());
    if (!path)
        return;
    emit contextMenuRequested(*path, event->globalPos());
}
