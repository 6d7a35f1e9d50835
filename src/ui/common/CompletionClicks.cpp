#include "CompletionClicks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QMouseEvent>
#include <QTimer>

#include <utility>

CompletionClicks::CompletionClicks(QCompleter* completer, QWidget* popup)
    : QObject(popup), m_completer(completer), m_popup(popup)
{
    // Qt would otherwise replay the press as well, on some platforms.
    popup->setAttribute(Qt::WA_NoMouseReplay);
    // Filters run newest first: this one before the completer's, which keeps the press.
    popup->installEventFilter(this);
}

void CompletionClicks::passOn(QCompleter* completer)
{
    QAbstractItemView* popup = completer ? completer->popup() : nullptr;
    if (popup && !popup->findChild<CompletionClicks*>(QString(), Qt::FindDirectChildrenOnly))
        new CompletionClicks(completer, popup);
}

bool CompletionClicks::offersOnlyTheTyping() const
{
    return m_completer->completionCount() == 1 &&
           m_completer->currentCompletion() == m_completer->completionPrefix();
}

bool CompletionClicks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_popup)
        return passRelease(watched, event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::KeyPress:
        // Looked at once the completer has shown it, or has passed on the key typed while it
        // shows (it has the keyboard then) and offers what is typed now.
        QTimer::singleShot(0, this, [this] {
            if (m_popup->isVisible() && offersOnlyTheTyping())
                m_popup->hide();
        });
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (m_popup->rect().contains(m_popup->mapFromGlobal(global)))
            return false;
        m_popup->hide();
        QWidget* target = QApplication::widgetAt(global);
        if (!target)
            return false;
        pressOn(target, *event);
        return true;
    }
    default:
        return false;
    }
}

void CompletionClicks::pressOn(QWidget* target, const QEvent& press)
{
    const auto& mouse = static_cast<const QMouseEvent&>(press);
    const QPointF global = mouse.globalPosition();
    // The first widget from the one pressed outwards that takes the keyboard on a click.
    for (QWidget* widget = target; widget; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            widget->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (widget->isWindow())
            break;
    }
    QMouseEvent passed(press.type(), target->mapFromGlobal(global), global, mouse.button(),
                       mouse.buttons(), mouse.modifiers());
    QApplication::sendEvent(target, &passed);
    // The release that follows comes to the window the list was in; it belongs to the target.
    m_pressed = target;
    if (!std::exchange(m_passing, true))
        qApp->installEventFilter(this);
}

// Taken as it comes to the window: the window would hand it to no widget, the press having
// gone to the list.
bool CompletionClicks::passRelease(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!m_passing || !(watched->isWindowType() || watched->isWidgetType()))
        return false;
    if (type == QEvent::MouseButtonRelease) {
        m_passing = false;
        qApp->removeEventFilter(this);
        const QPointer<QWidget> target = std::exchange(m_pressed, nullptr);
        if (!target)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF global = mouse->globalPosition();
        QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(global), global,
                            mouse->button(), mouse->buttons(), mouse->modifiers());
        QApplication::sendEvent(target, &release);
        return true;
    }
    // The release never came.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        m_passing = false;
        m_pressed = nullptr;
        qApp->removeEventFilter(this);
    }
    return false;
}
