#include "Popover.h"

#include "FocusChain.h"
#include "NamedColors.h"
#include "PopoverClippingView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainterPathStroker>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace {

// A menu of the menu bar or a popup menu, or a widget in one.
bool inMenu(const QWidget* widget)
{
    if (qobject_cast<const QMenu*>(widget->window()))
        return true;
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QMenuBar*>(widget))
            return true;
    }
    return false;
}

constexpr int arrowHeight = 10;
constexpr int arrowHalfWidth = 10;
constexpr int cornerRadius = 6;
constexpr int padding = 8; // between the outline and the content

int fadeDuration = 150;

Qt::Edge opposite(Qt::Edge edge)
{
    switch (edge) {
    case Qt::TopEdge:
        return Qt::BottomEdge;
    case Qt::BottomEdge:
        return Qt::TopEdge;
    case Qt::LeftEdge:
        return Qt::RightEdge;
    case Qt::RightEdge:
        break;
    }
    return Qt::LeftEdge;
}

bool vertical(Qt::Edge edge)
{
    return edge == Qt::TopEdge || edge == Qt::BottomEdge;
}

// Room on a side of the target inside the area.
int room(Qt::Edge side, const QRect& target, const QRect& area)
{
    switch (side) {
    case Qt::TopEdge:
        return target.top() - area.top();
    case Qt::BottomEdge:
        return area.bottom() - target.bottom();
    case Qt::LeftEdge:
        return target.left() - area.left();
    case Qt::RightEdge:
        break;
    }
    return area.right() - target.right();
}

int clamped(int value, int low, int high)
{
    return high < low ? low : qBound(low, value, high);
}

bool within(const QWidget* area, const QWidget* widget)
{
    return area && (widget == area || area->isAncestorOf(widget));
}

} // namespace

Popover::Popover(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_clip(new PopoverClippingView(this)),
      m_fade(new QPropertyAnimation(this, "windowOpacity", this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_clip);
    auto* inner = new QVBoxLayout(m_clip);
    inner->setSpacing(0);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (m_state == State::Opening) {
            m_state = State::Open;
            emit popoverDidShow(this);
        } else if (m_state == State::Closing) {
            finishClose();
        }
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Popover::focusWindowChanged);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &Popover::applicationStateChanged);
    applyLook();
}

Popover::~Popover() = default;

void Popover::setContentWidget(QWidget* content)
{
    if (content == m_content)
        return;
    delete m_content;
    m_content = content;
    if (!content)
        return;
    // The popover takes its size from the content's hint; a content that was given a size of
    // its own keeps at least that size. The size of a widget laid out elsewhere is its
    // layout's, not its own.
    if (content->isWindow() && content->testAttribute(Qt::WA_Resized))
        content->setMinimumSize(content->minimumSize().expandedTo(content->size()));
    m_clip->layout()->addWidget(content);
}

bool Popover::closeIfShown(QPointer<Popover>& popover)
{
    if (!popover || !popover->isShown())
        return false;
    popover->requestClose();
    if (!popover->isShown())
        popover = nullptr;
    return true;
}

bool Popover::isShown() const
{
    return m_state == State::Opening || m_state == State::Open;
}

void Popover::suspend()
{
    if (!isShown() || m_suspended)
        return;
    m_suspended = true;
    m_fade->stop();
    setWindowOpacity(1.0);
    hide();
}

void Popover::resume()
{
    if (!m_suspended)
        return;
    m_suspended = false;
    if (!isShown() || !m_anchor)
        return;
    reposition();
    show();
    if (m_canBecomeKey)
        activateWindow();
}

bool Popover::isShownOver(const QWidget* window) const
{
    for (const QWidget* over = this; over; over = overWindow(over)) {
        if (over == window)
            return true;
        if (!qobject_cast<const Popover*>(over))
            return false;
    }
    return false;
}

void Popover::showRelativeTo(const QRect& rect, QWidget* anchor, Qt::Edge edge)
{
    if (!anchor)
        return;
    if (isShown() && anchor == m_anchor && !m_sheet) {
        requestClose();
        return;
    }
    open(rect.isNull() ? anchor->rect() : rect, anchor, edge, false);
}

void Popover::showAsSheet(QWidget* window)
{
    if (window)
        open(window->rect(), window, Qt::BottomEdge, true);
}

void Popover::open(const QRect& rect, QWidget* anchor, Qt::Edge edge, bool sheet)
{
    closeNow();
    m_anchor = anchor;
    m_anchorWindow = anchor->window();
    closeEarlierTransients();
    m_anchorRect = rect;
    m_edge = edge;
    m_sheet = sheet;
    m_hadKey = false;
    m_hasKey = false;
    m_menuChoicePending = false;

    emit popoverWillShow(this);
    if (!m_anchor)
        return;
    m_state = State::Opening;
    if (!parentWidget()) {
        create();
        windowHandle()->setTransientParent(m_anchorWindow->windowHandle());
    }
    reposition();
    qApp->installEventFilter(this);
    const bool fades = (m_animationType & FadeIn) && fadeDuration > 0;
    setWindowOpacity(fades ? 0.0 : 1.0);
    focusFirstField();
    show();
    if (m_canBecomeKey)
        activateWindow();
    if (fades) {
        m_fade->stop();
        m_fade->setDuration(fadeDuration);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
        m_fade->start();
    } else {
        m_state = State::Open;
        emit popoverDidShow(this);
    }
}

// The window a popover belongs to: the one it points into, or for one pointing into another
// popover (a sheet), that popover's.
QWidget* Popover::screenWindowOf(QWidget* window)
{
    for (int depth = 0; depth < 8; ++depth) {
        auto* popover = qobject_cast<Popover*>(window);
        if (!popover || !popover->m_anchorWindow)
            break;
        window = popover->m_anchorWindow;
    }
    return window;
}

// A new popover begins another step in its window: a transient one left there from an earlier
// step (a result, a notice) goes, as a press elsewhere would have closed it. One this popover is
// nested in stays, and so does one over another screen's window, which goes by its own steps.
void Popover::closeEarlierTransients()
{
    QWidget* mine = screenWindowOf(m_anchorWindow);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* other = qobject_cast<Popover*>(window);
        if (other && other != this && other->isShown() && other->m_behavior == Transient &&
            !other->owns(this) && screenWindowOf(other->m_anchorWindow) == mine)
            other->requestClose();
    }
}

void Popover::beginClose()
{
    if (!isShown())
        return;
    m_fade->stop();
    m_state = State::Closing;
    emit popoverWillClose(this);
    if (m_state != State::Closing)
        return; // a handler already finished it
    if ((m_animationType & FadeOut) && fadeDuration > 0 && isVisible()) {
        m_fade->setDuration(fadeDuration);
        m_fade->setStartValue(windowOpacity());
        m_fade->setEndValue(0.0);
        m_fade->start();
    } else {
        finishClose();
    }
}

void Popover::closeNow()
{
    if (m_state == State::Closed)
        return;
    m_fade->stop();
    if (m_state != State::Closing) {
        m_state = State::Closing;
        emit popoverWillClose(this);
    }
    finishClose();
}

void Popover::finishClose()
{
    if (m_state == State::Closed)
        return;
    m_state = State::Closed;
    m_suspended = false;
    qApp->removeEventFilter(this);
    // The keyboard goes back to the window the popover was opened from.
    const bool hadKeyboard = isActiveWindow();
    m_finishing = true;
    hide();
    m_finishing = false;
    if (hadKeyboard && m_anchorWindow)
        m_anchorWindow->activateWindow();
    emit popoverDidClose(this);
}

bool Popover::close()
{
    beginClose();
    return true;
}

void Popover::keepOpen()
{
    if (isShown())
        emit popoverKeptOpen(this);
}

void Popover::requestClose()
{
    if (!isShown())
        return;
    if (auto* content = dynamic_cast<PopoverContent*>(m_content.data());
        content && !content->popoverShouldClose(this))
        return;
    beginClose();
}

// A close of the window itself (the application quitting, QWidget::close()) is never refused,
// or it would stop the quit; it closes at once.
void Popover::closeEvent(QCloseEvent* event)
{
    closeNow();
    event->accept();
}

void Popover::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden from outside, without close(): report the close all the same.
    if (!m_finishing && !m_suspended && !event->spontaneous())
        closeNow();
}

void Popover::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        m_closesOnEscape) {
        requestClose();
        return;
    }
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (QPushButton* button = returnButton()) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

QPushButton* Popover::returnButton() const
{
    if (!m_content)
        return nullptr;
    // Buttons of the content itself, not of a window it owns (a nested popover, a dialog).
    const auto acts = [this](const QPushButton* button) {
        return button && button->isVisible() && button->isEnabled() &&
               m_content->isAncestorOf(button);
    };
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); acts(focused))
        return focused;
    QPushButton* button = defaultButton();
    return acts(button) ? button : nullptr;
}

QPushButton* Popover::defaultButton() const
{
    if (!m_content)
        return nullptr;
    for (QPushButton* button : m_content->findChildren<QPushButton*>())
        if (button->isDefault() && button->isEnabled() && !button->isHidden() &&
            button->window() == m_content->window())
            return button;
    return nullptr;
}

void Popover::focusFirstField()
{
    if (!m_content)
        return;
    // The focus the content keeps from before, else the first control to take it.
    QWidget* focus = m_content->focusWidget();
    if (!focus)
        focus = FocusChain::firstTabStop(m_content);
    if (focus && FocusChain::takesTyping(focus))
        return;
    if (QWidget* field = FocusChain::firstTextField(m_content)) {
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    QPushButton* preferred = defaultButton();
    if (preferred && focus != preferred && qobject_cast<QPushButton*>(focus))
        preferred->setFocus(Qt::OtherFocusReason);
}

void Popover::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isShown())
        reposition();
}

void Popover::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyLook();
}

bool Popover::eventFilter(QObject* watched, QEvent* event)
{
    if (!isShown() || m_suspended || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (m_openedByMenuCommand && waitsForMenuChoice(widget, event->type()))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (owns(widget))
            return false;
        if ((closesOnPressOfAnchor() && within(m_anchor, widget)) ||
            within(m_openingControl, widget)) {
            requestClose();
            return true;
        }
        if (m_behavior == Transient ||
            (m_behavior == Semitransient && widget->window() == m_anchorWindow))
            requestClose();
        return false;
    case QEvent::Move:
    case QEvent::Resize:
        if (widget == m_anchorWindow)
            reposition();
        return false;
    case QEvent::Hide:
        // The window it points into closed (a sheet, a dialog): it goes with it rather than
        // stay where nothing is. A window the system minimises hides it with it. A turn later,
        // so that a window being destroyed is not touched.
        if (widget == m_anchorWindow && !event->spontaneous())
            QTimer::singleShot(0, this, [this] {
                if (isShown() && (!m_anchorWindow || !m_anchorWindow->isVisible()))
                    close();
            });
        return false;
    default:
        return false;
    }
}

// A menu opened over the popover begins a choice (a press on the menu bar or in a menu, a menu
// shown from the keyboard) that the popover waits for: the owner's command closes it when it is
// the one chosen. A turn after the last menu hides, the choice was another or none, and the
// popover closes as a press elsewhere would have closed it.
bool Popover::waitsForMenuChoice(const QWidget* widget, QEvent::Type type)
{
    if (owns(widget) || !inMenu(widget))
        return false;
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Show:
        m_menuChoicePending = true;
        return true;
    case QEvent::Hide:
        if (m_menuChoicePending && widget->isWindow())
            QTimer::singleShot(0, this, [this] {
                if (!m_menuChoicePending || QApplication::activePopupWidget())
                    return;
                m_menuChoicePending = false;
                requestClose();
            });
        return true;
    default:
        return false;
    }
}

// An editor pointing into a list (a table, a grid of slides) lets the user go on working there.
bool Popover::closesOnPressOfAnchor() const
{
    if (!m_closesOnAnchorPress || m_sheet)
        return false;
    const auto* list =
        m_anchor ? qobject_cast<const QAbstractScrollArea*>(m_anchor->parentWidget()) : nullptr;
    return m_behavior != ApplicationDefined || !list || list->viewport() != m_anchor;
}

// The widget lies in this popover or in a window it owns: a menu, a dialog, a nested popover.
bool Popover::owns(const QWidget* widget) const
{
    for (const Popover* popover = enclosing(widget); popover;
         popover = enclosing(popover->parentWidget())) {
        if (popover == this)
            return true;
    }
    return false;
}

bool Popover::owns(const QWindow* window) const
{
    for (; window; window = window->transientParent()) {
        if (window == windowHandle())
            return true;
    }
    return false;
}

void Popover::focusWindowChanged(QWindow* window)
{
    if (!isShown() || m_suspended || m_menuChoicePending)
        return;
    if (owns(window)) {
        m_hadKey = true;
        m_hasKey = true;
        return;
    }
    // A question or a file dialog of another step: a transient popover goes, as on a press.
    // One that had the keys opened it from its content (a file to choose after OK), whose step
    // closes the popover once the dialog returns: closed now, it could go while that step runs.
    const bool fromItsOwnStep = std::exchange(m_hasKey, false);
    const bool modal = window && window->modality() != Qt::NonModal;
    if ((m_hadKey && m_closesOnResign) || (modal && m_behavior == Transient && !fromItsOwnStep))
        requestClose();
}

void Popover::applicationStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive && m_closesOnInactive && !m_suspended)
        requestClose();
}

// The windows the popover is shown over: its anchor's window and the windows that one is a
// popover or a sheet of, kept to the screen's free area. A dimension the body does not fit in
// takes the screen's instead, so that nothing is pushed off the screen.
QRect Popover::fitArea(const QSize& body) const
{
    QRect area;
    for (const QWidget* window = m_anchorWindow; window; window = overWindow(window))
        area = area.united(window->geometry());
    const QScreen* screen = m_anchor->screen();
    if (!screen)
        return area;
    const QRect available = screen->availableGeometry();
    area &= available;
    if (area.isEmpty())
        return available;
    // With room for the arrow either way.
    if (body.width() + arrowHeight > area.width())
        area.setCoords(available.left(), area.top(), available.right(), area.bottom());
    if (body.height() + arrowHeight > area.height())
        area.setCoords(area.left(), available.top(), area.right(), available.bottom());
    return area;
}

// The window a popover or a sheet lies over; none for a window of its own.
const QWidget* Popover::overWindow(const QWidget* window)
{
    if (const auto* popover = qobject_cast<const Popover*>(window)) {
        if (popover->m_anchorWindow)
            return popover->m_anchorWindow;
        return popover->parentWidget() ? popover->parentWidget()->window() : nullptr;
    }
    const Qt::WindowType type = window->windowType();
    if ((type == Qt::Dialog || type == Qt::Sheet) && window->parentWidget())
        return window->parentWidget()->window();
    return nullptr;
}

// The side to open on: the preferred one, else the opposite one, else one across, whichever the
// popover fits beside first. Where it fits beside none, it takes the one of the preferred axis
// with more room and is moved over the target.
Popover::Placement Popover::besideTarget(const QRect& target, const QSize& body,
                                         const QRect& area) const
{
    const auto framed = [&](Qt::Edge side) {
        return vertical(side) ? body + QSize(0, arrowHeight) : body + QSize(arrowHeight, 0);
    };
    const auto fits = [&](Qt::Edge side) {
        const QSize frame = framed(side);
        return room(side, target, area) >= (vertical(side) ? frame.height() : frame.width());
    };
    Qt::Edge across = vertical(m_edge) ? Qt::RightEdge : Qt::BottomEdge;
    if (room(opposite(across), target, area) > room(across, target, area))
        across = opposite(across);
    Placement placement;
    for (Qt::Edge side : {m_edge, opposite(m_edge), across, opposite(across)}) {
        if (fits(side)) {
            placement.side = side;
            placement.arrow = true;
            break;
        }
    }
    if (!placement.arrow)
        placement.side = room(opposite(m_edge), target, area) > room(m_edge, target, area)
                             ? opposite(m_edge)
                             : m_edge;
    const QSize frame = placement.arrow ? framed(placement.side) : body;
    QPoint position = target.center() - QPoint(frame.width() / 2, frame.height() / 2);
    switch (placement.side) {
    case Qt::TopEdge:
        position.setY(target.top() - frame.height());
        break;
    case Qt::BottomEdge:
        position.setY(target.bottom() + 1);
        break;
    case Qt::LeftEdge:
        position.setX(target.left() - frame.width());
        break;
    case Qt::RightEdge:
        position.setX(target.right() + 1);
        break;
    }
    placement.frame = QRect(position, frame);
    return placement;
}

void Popover::setArrowSide(const Placement& placement)
{
    QMargins margins(padding, padding, padding, padding);
    if (placement.arrow) {
        switch (opposite(placement.side)) {
        case Qt::TopEdge:
            margins.setTop(padding + arrowHeight);
            break;
        case Qt::BottomEdge:
            margins.setBottom(padding + arrowHeight);
            break;
        case Qt::LeftEdge:
            margins.setLeft(padding + arrowHeight);
            break;
        case Qt::RightEdge:
            margins.setRight(padding + arrowHeight);
            break;
        }
    }
    m_clip->layout()->setContentsMargins(margins);
    m_clip->layout()->activate();
    layout()->activate();
}

void Popover::reposition()
{
    if (!m_anchor || m_repositioning)
        return;
    m_repositioning = true;
    const QRect target(m_anchor->mapToGlobal(m_anchorRect.topLeft()), m_anchorRect.size());
    Placement placement;
    placement.side = m_edge;
    setArrowSide(placement);
    const QSize body = size();
    const QRect area = fitArea(body);
    if (m_sheet)
        placement.frame =
            QRect(target.center() - QPoint(body.width() / 2, body.height() / 2), body);
    else
        placement = besideTarget(target, body, area);
    setArrowSide(placement);
    QRect frame = placement.frame;
    frame.moveTo(clamped(frame.x(), area.left(), area.right() + 1 - frame.width()),
                 clamped(frame.y(), area.top(), area.bottom() + 1 - frame.height()));
    move(frame.topLeft());
    m_shownEdge = placement.side;
    m_arrowShown = placement.arrow;
    shapeOutline(placement, target, frame);
    m_repositioning = false;
}

void Popover::shapeOutline(const Placement& placement, const QRect& target, const QRect& frame)
{
    const Qt::Edge arrowSide = opposite(placement.side);
    const int margin = cornerRadius + arrowHalfWidth;
    const qreal tip =
        vertical(placement.side)
            ? clamped(target.center().x() - frame.x(), margin, frame.width() - margin)
            : clamped(target.center().y() - frame.y(), margin, frame.height() - margin);
    QRectF body(QPointF(0, 0), QSizeF(frame.size()));
    const qreal inset = m_borderWidth / 2;
    body.adjust(inset, inset, -inset, -inset);
    const qreal height = placement.arrow ? arrowHeight : 0;
    switch (arrowSide) {
    case Qt::TopEdge:
        body.setTop(body.top() + height);
        break;
    case Qt::BottomEdge:
        body.setBottom(body.bottom() - height);
        break;
    case Qt::LeftEdge:
        body.setLeft(body.left() + height);
        break;
    case Qt::RightEdge:
        body.setRight(body.right() - height);
        break;
    }
    const QPainterPath path = PopoverClippingView::outline(
        body, arrowSide, tip, height, placement.arrow ? arrowHalfWidth : 0, cornerRadius);
    m_clip->setClippingPath(path);
    // Without a compositor the transparent corners would show black: the window keeps to the
    // outline and its stroke.
    QPainterPathStroker stroker;
    stroker.setWidth(m_borderWidth + 2);
    setMask(QRegion(path.united(stroker.createStroke(path)).toFillPolygon().toPolygon(),
                    Qt::WindingFill));
}

void Popover::applyLook()
{
    m_clip->setBackground(color());
    m_clip->setBorder(borderColor(), m_borderWidth);
}

void Popover::setDefaultProperties(bool escape, bool resign, bool inactive)
{
    m_borderAlpha = 0.4;
    m_borderColor = QColor();
    m_color = QColor();
    m_borderWidth = 2.0;
    m_animationType = FadeInOut;
    m_closesOnEscape = escape;
    m_closesOnResign = resign;
    m_closesOnInactive = inactive;
    applyLook();
}

void Popover::setDefaultProperties_ItemEdit()
{
    setDefaultProperties(true, false, false);
    m_borderAlpha = 0.5;
    applyLook();
}

void Popover::setDefaultProperties_ItemWarning()
{
    setDefaultProperties(true, true, true);
    m_borderAlpha = 0.7;
    applyLook();
}

QColor Popover::borderColor() const
{
    if (m_borderColor.isValid())
        return m_borderColor;
    QColor accent = palette().color(QPalette::Highlight);
    accent.setAlphaF(m_borderAlpha);
    return accent;
}

void Popover::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    applyLook();
}

QColor Popover::color() const
{
    if (m_color.isValid())
        return m_color;
    // Fields are filled with the base colour: in the dark look a base-coloured popover would hide
    // them, so it takes the window's colour, as a dark window does around its fields.
    return palette().color(NamedColors::isDark(palette()) ? QPalette::Window : QPalette::Base);
}

void Popover::setColor(const QColor& color)
{
    m_color = color;
    applyLook();
}

void Popover::setBorderWidth(qreal width)
{
    m_borderWidth = width;
    applyLook();
    if (isShown())
        reposition();
}

int Popover::animationDuration()
{
    return fadeDuration;
}

void Popover::setAnimationDuration(int milliseconds)
{
    fadeDuration = qMax(0, milliseconds);
}

Popover* Popover::enclosing(const QWidget* widget)
{
    for (QWidget* window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (auto* popover = qobject_cast<Popover*>(window))
            return popover;
    }
    return nullptr;
}
