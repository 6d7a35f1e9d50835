/*
 * Paints the strip and keeps each pinned widget at its recorded gap from the right edge:
 * pinRight() stores the gap, place() turns it into a position, and a resize places them all again.
 * setDark() loads the colours for painting and reaches only buttons already in the bar, so one
 * pinned later keeps its look until the next call.
 */
#include "CommandBarView.h"

#include "CommandBarButton.h"
#include "NamedColors.h"
#include "ui/common/QNDashboardSidebarView.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

CommandBarView::CommandBarView(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(Height);
}

void CommandBarView::setDark(bool dark)
{
    m_background = NamedColors::named(QStringLiteral("CommandBarBG1"), dark);
    m_alternate = NamedColors::named(QStringLiteral("CommandBarBG2"), dark);
    m_noiseOpacity = dark ? 0.3 : 0.03;
    for (auto* button : findChildren<CommandBarButton*>())
        button->setDark(dark);
    update();
}

void CommandBarView::pinRight(QWidget* widget, int rightGap, int top)
{
    widget->setParent(this);
    const auto same = [widget](const Pinned& pinned) { return pinned.widget == widget; };
    // Dropping the earlier entry keeps one per widget, or the old gap would still be applied on
    // resize and the widget would appear twice in the Tab order.
    m_pinned.removeIf(same);
    m_pinned.append({widget, rightGap, top});
    place(m_pinned.last());
    // Qt hides a widget when its parent is set, so it has to be shown again.
    widget->show();
    // The whole chain is set again because the new widget may stand between two that were already
    // linked.
    const QList<QWidget*> order = leftToRight();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

QList<QWidget*> CommandBarView::leftToRight() const
{
    QList<Pinned> pinned = m_pinned;
    // The farther a widget's left edge lies from the right edge, the farther left it stands.
    std::stable_sort(pinned.begin(), pinned.end(), [](const Pinned& a, const Pinned& b) {
        // Comparing distances from the right edge makes the order independent of the bar's width;
        // widgets at equal distance keep the order of pinning.
        return a.rightGap + a.widget->width() > b.rightGap + b.widget->width();
    });
    QList<QWidget*> widgets;
    for (const Pinned& each : pinned)
        widgets.append(each.widget);
    return widgets;
}

void CommandBarView::pinFramed(QWidget* widget, int slot)
{
    // A button 23 wide gets a gap of 17 in slot 0 and 62 in slot 1, which puts the left edges 40
    // and 85 from the right. The width is read now, so it must be final before this call.
    pinRight(widget, 40 - widget->width() + 45 * slot, 9);
}

void CommandBarView::place(const Pinned& pinned)
{
    pinned.widget->move(width() - pinned.rightGap - pinned.widget->width(), pinned.top);
}

void CommandBarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (const Pinned& pinned : std::as_const(m_pinned))
        place(pinned);
}

void CommandBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_background);
    gradient.setColorAt(1, m_alternate);
    painter.fillRect(rect(), gradient);
    if (m_noiseOpacity > 0) {
        // Multiply darkens what is already painted, so the gradient has to be filled first, in the
        // normal mode and at full opacity.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.setOpacity(m_noiseOpacity);
        painter.fillRect(rect(), QBrush(QNDashboardSidebarView::noiseImage()));
    }
}
