#pragma once

#include "AAPLSlideTableBackgroundView.h"
#include "media/core/AlbumEntries.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPoint>

#include <functional>
#include <memory>

class AAPLImageFile;
class QMimeData;

// The album's grid of slides over its entries: sections with a header and footer when grouped,
// slides painted (carrier, preview, texts) rather than made as widgets, a selection, double
// clicks, a context menu and dragging slides out.
class AlbumGridView : public QAbstractScrollArea {
    Q_OBJECT

public:
    struct IndexPath {
        int section = 0;
        int item = 0;
        bool operator==(const IndexPath&) const = default;
    };
    static constexpr int slideWidth = 180;
    static constexpr int slideHeight = 170;
    static constexpr int spacing = 10;

    explicit AlbumGridView(QWidget* parent = nullptr);
    ~AlbumGridView() override;

    // The entries shown; the grid reads them at every reloadData().
    void setEntries(const AlbumEntries* entries) { m_entries = entries; }
    // Lays the sections out anew and drops the selection and the previews.
    void reloadData();
    // Writes the dragged slides to the drag's data; false when nothing was written.
    void setDragWriter(std::function<bool(const QList<IndexPath>&, QMimeData*)> writer)
    {
        m_dragWriter = std::move(writer);
    }

    // The selected slides in grid order.
    QList<IndexPath> selectionIndexPaths() const;
    void setSelectionIndexPaths(const QList<IndexPath>& paths);
    AlbumEntries::Entry entryAt(const IndexPath& path) const;
    // The slide under a point of the viewport, inside its rounded shape.
    std::optional<IndexPath> indexPathForPoint(const QPoint& point) const;
    // The slide's rectangle in the viewport.
    QRect slideRect(const IndexPath& path) const;
    // The file model of a slide, made and asked for its preview when first painted.
    AAPLImageFile* imageFileAt(const IndexPath& path);
    AAPLSlideTableBackgroundView& backgroundView() { return m_background; }
    int slideCount() const;

signals:
    void slideDoubleClicked(const AlbumGridView::IndexPath& path);
    void contextMenuRequested(const AlbumGridView::IndexPath& path, const QPoint& globalPos);

protected:
    // With the keys from the keyboard, the grid is ringed.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // A row of slides per notch of the wheel, whatever lines per notch the desktop sets; a
    // touchpad's pixel steps scroll as they come.
    void wheelEvent(QWheelEvent* event) override;

private:
    struct SectionLayout {
        int top = 0;
        int slidesTop = 0;
        int count = 0;
        int bottom = 0;
    };
    void layoutSections();
    int columns() const;
    QRect contentRect(const IndexPath& path) const;
    void paintSlide(QPainter& painter, const IndexPath& path, const QRect& rect);
    void startDrag();
    static quint64 keyOf(const IndexPath& path);

    const AlbumEntries* m_entries = nullptr;
    QList<SectionLayout> m_sections;
    QList<AlbumEntries::EntryList> m_sectionEntries;
    QList<QString> m_titles;
    QList<IndexPath> m_selection;
    QHash<quint64, AAPLImageFile*> m_imageFiles;
    AAPLSlideTableBackgroundView m_background;
    std::function<bool(const QList<IndexPath>&, QMimeData*)> m_dragWriter;
    QPoint m_pressPos;
    bool m_dragArmed = false;
    int m_contentHeight = 0;
    // The part of a row that a fine-stepped wheel has turned beyond whole pixels.
    double m_wheelRest = 0;
};
