/*
 * Puts preference panes under a toolbar that has one checkable action for each. Toolbar clicks
 * reach selectPane and openings go through showWindow; on a visible window both lead to switchTo,
 * which wraps the layout change in the panes' disappear and appear calls and stores the new pane's
 * identifier. While the window is hidden, selectPane only records the choice in m_selected for the
 * next showWindow.
 */
#include "PreferencesWindowController.h"

#include "platform/UserDefaults.h"
#include "ui/common/NamedImages.h"
#include "ui/common/PreferencePane.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>

PreferencesWindowController::PreferencesWindowController(const QList<PreferencePane*>& panes,
                                                         const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), m_panes(panes), m_toolbar(new QToolBar),
      m_actions(new QActionGroup(this)), m_paneArea(new QVBoxLayout)
{
    setObjectName(QStringLiteral("preferencesWindow"));
    setWindowTitle(title);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setMovable(false);
    m_actions->setExclusive(true);
    for (PreferencePane* pane : m_panes) {
        QAction* action = m_toolbar->addAction(NamedImages::icon(pane->toolbarItemImage()),
                                               pane->toolbarItemLabel());
        action->setObjectName(pane->identifier());
        action->setCheckable(true);
        m_actions->addAction(action);
        connect(action, &QAction::triggered, this, [this, pane] { selectPane(pane); });
        pane->setParent(this);
        pane->hide();
    }
    // Added after the loop so that toolbar action n belongs to pane n; a spacer placed earlier
    // would shift the indexes that switchTo uses.
    auto* flexibleSpace = new QWidget;
    flexibleSpace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(flexibleSpace);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Holds the window at the layout's size hint, so that its size follows the pane and the user
    // cannot change it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_toolbar);
    layout->addLayout(m_paneArea);
}

QString PreferencesWindowController::selectedIdentifierKey()
{
    return QStringLiteral("PreferencesWindowController_selectedIdentifier");
}

void PreferencesWindowController::showWindow()
{
    if (!isVisible()) {
        PreferencePane* pane = m_selected ? m_selected : rememberedPane();
        // Cleared so that switchTo does not repeat the disappear calls closeEvent has already
        // made.
        m_selected = nullptr;
        show();
        switchTo(pane);
        if (!m_placed)
            placeOverParent();
    }
    raise();
    activateWindow();
}

void PreferencesWindowController::selectPane(PreferencePane* pane)
{
    // A pane outside the list has no toolbar action, and switchTo would look one up at index -1.
    if (!pane || pane == m_selected || !m_panes.contains(pane))
        return;
    if (!isVisible()) {
        m_selected = pane;
        return;
    }
    switchTo(pane);
}

// The first time over the upper part of the main window; later where the user left it.
void PreferencesWindowController::placeOverParent()
{
    m_placed = true;
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return;
    const QRect frame = owner->frameGeometry();
    // Over a frame at x 100, top 60, 1200 wide and 900 high, a window 500 wide goes to x 699 - 250
    // = 449 and y 60 + 150 = 210.
    move(frame.center().x() - width() / 2, frame.top() + frame.height() / 6);
}

PreferencePane* PreferencesWindowController::rememberedPane() const
{
    const QString identifier = UserDefaults::stringForKey(selectedIdentifierKey());
    for (PreferencePane* pane : m_panes)
        if (pane->identifier() == identifier)
            return pane;
    // Reached when nothing is stored or no pane has the stored identifier; an empty list gives
    // null, which switchTo ignores.
    return m_panes.value(0);
}

void PreferencesWindowController::switchTo(PreferencePane* pane)
{
    if (!pane)
        return;
    PreferencePane* old = m_selected;
    if (old) {
        old->viewWillDisappear();
        m_paneArea->removeWidget(old);
        old->hide();
        old->viewDidDisappear();
    }
    m_selected = pane;
    pane->viewWillAppear();
    // closeEvent leaves the pane in the layout, so at reopening it may be there already and must
    // not be added twice.
    if (m_paneArea->indexOf(pane) < 0)
        m_paneArea->addWidget(pane);
    pane->show();
    setWindowTitle(pane->toolbarItemLabel());
    // setChecked does not emit triggered, so this does not lead back into selectPane.
    m_toolbar->actions().at(int(m_panes.indexOf(pane)))->setChecked(true);
    UserDefaults::setValue(selectedIdentifierKey(), pane->identifier());
    pane->viewDidAppear();
}

void PreferencesWindowController::closeEvent(QCloseEvent* event)
{
    // A close that arrives while the window is hidden sends no second pair of calls. m_selected is
    // kept for the next opening.
    if (m_selected && isVisible()) {
        m_selected->viewWillDisappear();
        m_selected->viewDidDisappear();
    }
    QWidget::closeEvent(event);
}

void PreferencesWindowController::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
