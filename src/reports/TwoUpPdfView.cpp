/*
 * Lays the pages out in rows of two and turns the scroll position into a current page and back. A
 * change of document, scale or size goes through relayout, which sets the scroll ranges; scrolling
 * then repaints and reports the page. The current page is kept even, the left page of its row,
 * with pages counted from 0. Painting covers the rows in sight and takes their images from a cache
 * by page number, which is valid for one document and scale.
 */
#include "TwoUpPdfView.h"

#include <QPainter>
#include <QPdfDocument>
#include <QScrollBar>

#include <cmath>

namespace {

constexpr int kSpacing = 8;

} // namespace

TwoUpPdfView::TwoUpPdfView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

// Keeps a bare pointer, so the document must outlive the view or be replaced first; null empties
// the view.
void TwoUpPdfView::setDocument(QPdfDocument* document)
{
    m_document = document;
    m_rendered.clear();
    m_currentPage = 0;
    relayout();
}

void TwoUpPdfView::setScale(double scale)
{
    m_scale = scale;
    m_rendered.clear();
    // Remembered first, because new scroll ranges can move the bar, and scrollContentsBy would
    // then change the current page.
    const int page = m_currentPage;
    relayout();
    goToPage(page);
}

// Rows are as high, and pairs as wide, as the document's largest page.
double TwoUpPdfView::rowHeight() const
{
    double height = 0;
    for (int page = 0; m_document && page < m_document->pageCount(); ++page)
        height = std::max(height, m_document->pagePointSize(page).height());
    return height * m_scale + kSpacing;
}

double TwoUpPdfView::rowWidth() const
{
    double width = 0;
    for (int page = 0; m_document && page < m_document->pageCount(); ++page)
        width = std::max(width, m_document->pagePointSize(page).width());
    return 2 * width * m_scale + 3 * kSpacing;
}

void TwoUpPdfView::relayout()
{
    const int pages = m_document ? m_document->pageCount() : 0;
    // Rounded up, so 5 pages make 3 rows, the last with one page.
    const int rows = (pages + 1) / 2;
    const int height = int(std::ceil(rows * rowHeight())) + kSpacing;
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, int(rowWidth()) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    viewport()->update();
}

int TwoUpPdfView::currentPage() const
{
    return m_currentPage;
}

void TwoUpPdfView::goToPage(int page)
{
    const int pages = m_document ? m_document->pageCount() : 0;
    if (pages == 0)
        return;
    // Clamped, then brought to the left page of its row: page 5 becomes 4.
    page = std::clamp(page, 0, pages - 1) / 2 * 2;
    verticalScrollBar()->setValue(int(std::round(page / 2 * rowHeight())));
    // Moving the bar may already have set and reported the page in scrollContentsBy. This covers
    // what is left, such as a last row that can't scroll to the top.
    if (page != m_currentPage) {
        m_currentPage = page;
        emit currentPageChanged(page);
    }
}

void TwoUpPdfView::scrollContentsBy(int, int)
{
    viewport()->update();
    const int pages = m_document ? m_document->pageCount() : 0;
    if (pages == 0)
        return;
    // A row becomes current once the one above is half gone: with rows of 800, position 399 is row
    // 0 and 400 is row 1.
    const int row = int((verticalScrollBar()->value() + rowHeight() / 2) / rowHeight());
    const int page = std::min(row * 2, (pages - 1) / 2 * 2);
    if (page != m_currentPage) {
        m_currentPage = page;
        emit currentPageChanged(page);
    }
}

void TwoUpPdfView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// The reference points into the cache, so use it before the next page is fetched.
const QImage& TwoUpPdfView::pageImage(int page)
{
    auto found = m_rendered.find(page);
    if (found == m_rendered.end()) {
        const QSize size = (m_document->pagePointSize(page) * m_scale).toSize();
        found = m_rendered.insert(page, m_document->render(page, size));
    }
    return *found;
}

void TwoUpPdfView::paintEvent(QPaintEvent*)
{
    if (!m_document || m_document->pageCount() == 0)
        return;
    QPainter painter(viewport());
    const double row = rowHeight();
    // One page and one gap: of the row's three gaps one is taken off and the rest halved.
    const double column = (rowWidth() - kSpacing) / 2;
    const double left = std::max(0.0, (viewport()->width() - rowWidth()) / 2);
    const int top = verticalScrollBar()->value();
    const int firstRow = int(top / row);
    const int lastRow = int((top + viewport()->height()) / row);
    for (int r = firstRow; r <= lastRow; ++r)
        for (int side = 0; side < 2; ++side) {
            const int page = 2 * r + side;
            // Pages are visited in ascending order, so the first one past the end finishes the
            // painting.
            if (page >= m_document->pageCount())
                return;
            const QPointF at(left + kSpacing + side * column - horizontalScrollBar()->value(),
                             kSpacing + r * row - top);
            const QImage& image = pageImage(page);
            painter.fillRect(QRectF(at, image.size()), Qt::white);
            painter.drawImage(at, image);
        }
}
