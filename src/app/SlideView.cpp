/*
 * Pairs a stack of pages with a row of dots that share its indexes. A click on a dot and the arrow
 * keys both end in setCurrentIndex(), and the stack's own change signal then redraws the dots and
 * is passed on as currentChanged, so the dots follow the stack and do not lead it.
 */
#include "SlideView.h"

#include "ui/common/NamedImages.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QSize kDotSize(10, 10);

} // namespace

SlideView::SlideView(QWidget* parent)
    : QWidget(parent), m_stack(new QStackedWidget), m_dotRow(new QWidget)
{
    setFocusPolicy(Qt::StrongFocus);
    auto* dots = new QHBoxLayout(m_dotRow);
    dots->setContentsMargins(0, 0, 0, 0);
    dots->setSpacing(4);
    dots->addStretch();
    dots->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_dotRow);
    connect(m_stack, &QStackedWidget::currentChanged, this, [this](int index) {
        updateDots();
        emit currentChanged(index);
    });
}

void SlideView::addSlide(QWidget* slide)
{
    m_stack->addWidget(slide);
    auto* dot = new QToolButton;
    dot->setAutoRaise(true);
    dot->setIconSize(kDotSize);
    dot->setToolTip(tr("Slide %1").arg(m_dots.size() + 1));
    dot->setFocusPolicy(Qt::NoFocus);
    // Read before the append, so it is the new dot's own index: the first dot gets 0 and goes to
    // layout position 1, after the leading stretch.
    const int index = int(m_dots.size());
    connect(dot, &QToolButton::clicked, this, [this, index] { setCurrentIndex(index); });
    m_dots.append(dot);
    // Between the two stretches, so the row stays centred.
    static_cast<QHBoxLayout*>(m_dotRow->layout())->insertWidget(index + 1, dot);
    // The stack announces the first slide before its dot is in the list, so the new dot needs this
    // call to get its icon.
    updateDots();
}

int SlideView::count() const
{
    return m_stack->count();
}

int SlideView::currentIndex() const
{
    return m_stack->currentIndex();
}

void SlideView::setCurrentIndex(int index)
{
    m_stack->setCurrentIndex(index);
}

void SlideView::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    // With no slides the upper bound below would be -1, less than the lower one.
    if (step == 0 || count() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    setCurrentIndex(qBound(0, currentIndex() + step, count() - 1));
}

void SlideView::updateDots()
{
    for (int i = 0; i < m_dots.size(); ++i)
        m_dots[i]->setIcon(NamedImages::icon(i == currentIndex() ? QStringLiteral("SliderDotH")
                                                                 : QStringLiteral("SliderDotN")));
}
