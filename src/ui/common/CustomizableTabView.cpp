/*
 * Keeps a stack of views, two lists of labels and identifiers that share its indexes, and a
 * segmented control in step. The stack holds the selection: a click reaches it through
 * ctrlSelected(), while selecting in code ends in syncSegment(), which moves the control to match.
 * Adding or removing a tab replaces the control through rework(), which also measures the width
 * that placeControl() needs for the layout. Layout and painting both start from panelRect(), so
 * the views stay inside the drawn panel.
 */
#include "CustomizableTabView.h"

#include "SegmentedControl.h"

#include <QPainter>
#include <QStackedWidget>

namespace {

constexpr int sideMargin = 32; // the control keeps this much of the width free

// The surround's shadow falls inwards on the panel's upper left edges, so the panel looks
// recessed: a few strokes of fading bezel colour just inside it, moved right and down.
void drawInnerShadow(QPainter& painter, const QPainterPath& panel, const QColor& bezel)
{
    painter.save();
    painter.setClipPath(panel);
    const QPainterPath shadow = panel.translated(1, 1);
    // The strokes are 6, 4 and 2 wide at 0.12, 0.24 and 0.36 of the bezel's alpha. They overlap
    // along the path, so the colour is strongest there and fades inwards.
    for (int i = 3; i >= 1; --i) {
        QColor color = bezel;
        color.setAlphaF(bezel.alphaF() * 0.12f * float(4 - i));
        painter.strokePath(shadow, QPen(color, 2.0 * i));
    }
    painter.restore();
}

} // namespace

CustomizableTabView::CustomizableTabView(QWidget* parent)
    : QWidget(parent), m_stack(new QStackedWidget(this))
{
    rework();
}

CustomizableTabView::~CustomizableTabView() = default;

int CustomizableTabView::addTabViewItem(QWidget* view, const QString& label,
                                        const QString& identifier)
{
    // addWidget() appends, so index is also the end of both lists and the inserts keep all three
    // aligned.
    const int index = m_stack->addWidget(view);
    m_labels.insert(index, label);
    m_identifiers.insert(index, identifier);
    rework();
    update();
    return index;
}

void CustomizableTabView::removeTabViewItem(QWidget* view)
{
    // Looked up before the view leaves the stack, since the same index removes its label and
    // identifier.
    const int index = m_stack->indexOf(view);
    if (index < 0)
        return;
    m_stack->removeWidget(view);
    view->hide();
    m_labels.removeAt(index);
    m_identifiers.removeAt(index);
    // If the selected view was the one removed, the stack has already moved to another, and the
    // rebuild selects that one's segment without emitting selectedTabChanged().
    rework();
    update();
}

int CustomizableTabView::numberOfTabViewItems() const
{
    return m_stack->count();
}

QWidget* CustomizableTabView::tabViewItemAtIndex(int index) const
{
    return m_stack->widget(index);
}

QString CustomizableTabView::labelOfTabViewItem(int index) const
{
    return m_labels.value(index);
}

QString CustomizableTabView::identifierOfTabViewItem(int index) const
{
    return m_identifiers.value(index);
}

int CustomizableTabView::indexOfTabViewItem(QWidget* view) const
{
    return m_stack->indexOf(view);
}

int CustomizableTabView::indexOfSelectedTabViewItem() const
{
    return m_stack->currentIndex();
}

QWidget* CustomizableTabView::selectedTabViewItem() const
{
    return m_stack->currentWidget();
}

void CustomizableTabView::selectTabViewItem(QWidget* view)
{
    selectTabViewItemAtIndex(m_stack->indexOf(view));
}

void CustomizableTabView::selectTabViewItemAtIndex(int index)
{
    // An index out of range, such as the -1 for an unknown view or identifier, leaves the current
    // tab as it is.
    if (index >= 0 && index < m_stack->count())
        m_stack->setCurrentIndex(index);
    syncSegment();
}

void CustomizableTabView::selectTabViewItemWithIdentifier(const QString& identifier)
{
    // When tabs share an identifier, the first of them is selected.
    selectTabViewItemAtIndex(int(m_identifiers.indexOf(identifier)));
}

void CustomizableTabView::ctrlSelected(int segment)
{
    if (segment < 0 || segment >= m_stack->count())
        return;
    // The stack switches before the signal goes out, so a handler that asks for the selected tab
    // gets the new one.
    m_stack->setCurrentIndex(segment);
    emit selectedTabChanged(segment);
}

void CustomizableTabView::syncSegment()
{
    if (m_segmentedControl)
        m_segmentedControl->setSelectedSegment(m_stack->currentIndex());
}

void CustomizableTabView::rework()
{
    const int n = m_stack->count();
    // Three tabs ask for 222; in a width of 200 they get 168. Below a width of 32 this turns
    // negative, hence the qMax where it is used.
    const int w = qMin(70 * n + 12, width() - sideMargin);
    if (m_segmentedControl) {
        // Later: a handler of the old control's click may be what removed a tab.
        m_segmentedControl->hide();
        m_segmentedControl->deleteLater();
    }
    m_segmentedControl = new SegmentedControl(this);
    m_segmentedControl->setGeometry(width() / 2 - w / 2, 0, qMax(w, 0), 32);
    m_segmentedControl->setSegmentCount(n);
    for (int i = 0; i < n; ++i)
        m_segmentedControl->setLabel(m_labels.at(i), i);
    connect(m_segmentedControl, &SegmentedControl::segmentClicked, this,
            &CustomizableTabView::ctrlSelected);
    // A child created after its parent is on screen stays hidden until it is shown explicitly.
    m_segmentedControl->show();
    // Measured once the labels are set, as the natural width depends on them.
    m_maxWidth = m_segmentedControl->sizeHint().width();

    if (!m_backgroundColor.isValid())
        m_backgroundColor = QColor::fromRgb(228, 228, 228);
    if (!m_windowBackgroundColor.isValid())
        m_windowBackgroundColor = QColor::fromRgb(237, 237, 237);
    if (!m_bezelColor.isValid())
        m_bezelColor = QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3);
    syncSegment();
    // A hidden view may not have its final size yet; showEvent() places the control when it
    // appears.
    if (isVisible())
        placeControl();
}

void CustomizableTabView::placeControl()
{
    if (!m_segmentedControl)
        return;
    const int w = int(qMin(m_maxWidth, double(width() - sideMargin)));
    const int h = m_segmentedControl->sizeHint().height();
    m_segmentedControl->setGeometry((width() - w) / 2, 0, qMax(w, 0), h);
    const QRect panel = panelRect();
    // The views start 4 below the control or the panel's top, whichever is lower: a control 24
    // high puts them at 28. The 1 is added because QRect::bottom() is the last row inside the
    // rectangle.
    const int top = qMax(panel.top(), m_segmentedControl->geometry().bottom() + 1) + 4;
    m_stack->setGeometry(
        QRect(QPoint(panel.left() + 4, top), QPoint(panel.right() - 4, panel.bottom() - 4)));
}

QRect CustomizableTabView::panelRect() const
{
    // The top inset of 10 lets the control, placed at y = 0, straddle the panel's upper edge.
    return rect().adjusted(8, 10, -8, -6);
}

void CustomizableTabView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControl();
}

void CustomizableTabView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeControl();
}

void CustomizableTabView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void CustomizableTabView::setWindowBackgroundColor(const QColor& color)
{
    m_windowBackgroundColor = color;
    update();
}

void CustomizableTabView::setBezelColor(const QColor& color)
{
    m_bezelColor = color;
    update();
}

QPainterPath CustomizableTabView::newPathForRoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void CustomizableTabView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // This covers the whole widget; the surround painted next leaves only the panel in this
    // colour.
    painter.fillRect(rect(), m_backgroundColor);

    const QPainterPath panel = newPathForRoundedRect(QRectF(panelRect()), 8);
    QPainterPath surround;
    surround.addRect(QRectF(rect()));
    surround = surround.subtracted(panel);
    painter.fillPath(surround, m_windowBackgroundColor);
    drawInnerShadow(painter, panel, m_bezelColor);

    if (m_segmentedControl) {
        // Drawn after the shadow so that the plate hides it behind the control, which paints
        // itself later as a child widget.
        const QRectF plate = QRectF(m_segmentedControl->geometry()).adjusted(2, 2, -2, -3);
        painter.fillPath(newPathForRoundedRect(plate, 2), m_windowBackgroundColor);
    }
    painter.strokePath(panel, QPen(m_bezelColor, 0.2));
}
