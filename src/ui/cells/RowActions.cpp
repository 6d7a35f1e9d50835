/*
 * Shows edit and delete buttons over a list row after a sideways swipe, and offers the same
 * actions in a context menu. A filter on the viewport turns wheel events into showForRow(), which
 * makes the row current, places the panel over it and starts the timer that hides it again.
 * Buttons and menu trigger the same two actions, and those hide the panel and emit a signal
 * carrying the table. One panel serves the whole list, so m_row and m_edge say where it stands.
 */
#include "RowActions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr int buttonWidth = 76;

QString styleFor(const QColor& color)
{
    // Each arg() call replaces both uses of its number, so one colour fills both rules; the
    // pressed one ignores the alpha and is opaque.
    return QStringLiteral("QPushButton { background-color: rgba(%1, %2, %3, %4); color: white;"
                          " border: none; padding: 0 8px; }"
                          " QPushButton:pressed { background-color: rgba(%1, %2, %3, 1.0); }")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF());
}

} // namespace

RowActions::RowActions(QAbstractItemView* table, Commands commands, ContextMenu contextMenu)
    : QObject(table), m_table(table), m_viewport(table->viewport()),
      m_editAction(new QAction(tr("Edit ..."), this)), m_panel(new QWidget(m_viewport)),
      m_hideTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("rowActions"));
    // The panel is put away before the signal, so a handler that opens a dialog or changes the
    // list does not leave it standing.
    connect(m_editAction, &QAction::triggered, this, [this] {
        setRowActionsVisible(false);
        emit editRequested(m_table);
    });
    // With EditOnly no delete action is made, and the code below tests m_deleteAction before using
    // it.
    if (commands != Commands::EditOnly) {
        m_deleteAction =
            new QAction(commands == Commands::EditAndRemove ? tr("Remove") : tr("Delete"), this);
        connect(m_deleteAction, &QAction::triggered, this, [this] {
            setRowActionsVisible(false);
            emit deleteRequested(m_table);
        });
    }

    auto* layout = new QHBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        makeButton(m_editAction, "rowEditAction", QColor::fromRgbF(0.93f, 0.69f, 0.35f, 0.6f)));
    if (m_deleteAction)
        layout->addWidget(makeButton(m_deleteAction, "rowDeleteAction",
                                     QColor::fromRgbF(0.93f, 0.0f, 0.0f, 0.6f)));
    // The actions' colours are translucent over the list's own background, not over the row.
    m_panel->setBackgroundRole(QPalette::Base);
    // Without the fill the row's own text would show through the translucent buttons.
    m_panel->setAutoFillBackground(true);
    m_panel->hide();

    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(visibleMs);
    m_hideTimer->setObjectName(QStringLiteral("rowActionsTimer"));
    connect(m_hideTimer, &QTimer::timeout, this, [this] { setRowActionsVisible(false); });

    // An item view receives its mouse and wheel events on the viewport, so the filter goes there
    // and not on the table.
    m_viewport->installEventFilter(this);
    if (contextMenu == ContextMenu::Offered) {
        table->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(table, &QWidget::customContextMenuRequested, this,
                &RowActions::contextMenuRequested);
    }
    // The rows move under the buttons when the list scrolls or is rebuilt; the buttons would
    // then stand beside a row other than the one they act on.
    const auto hide = [this] { setRowActionsVisible(false); };
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, hide);
    // Only the model the table has at this moment is connected, so the table must be given its
    // model before this object is made.
    if (QAbstractItemModel* model = table->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, hide);
        connect(model, &QAbstractItemModel::layoutChanged, this, hide);
        connect(model, &QAbstractItemModel::rowsRemoved, this, hide);
        connect(model, &QAbstractItemModel::rowsInserted, this, hide);
    }
}

QPushButton* RowActions::makeButton(QAction* action, const char* name, const QColor& color)
{
    auto* button = new QPushButton(action->text());
    button->setObjectName(QLatin1String(name));
    button->setFixedWidth(buttonWidth);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(styleFor(color));
    // Goes through the action, so a click and a menu choice take the same path.
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

void RowActions::setColors(const QColor& edit, const QColor& remove)
{
    // Finds the buttons by the object names given to them in the constructor; a panel without a
    // delete button skips that colour.
    if (auto* button = m_panel->findChild<QPushButton*>(QStringLiteral("rowEditAction")))
        button->setStyleSheet(styleFor(edit));
    if (auto* button = m_panel->findChild<QPushButton*>(QStringLiteral("rowDeleteAction")))
        button->setStyleSheet(styleFor(remove));
}

void RowActions::showForRow(int row, Qt::Edge edge)
{
    QAbstractItemModel* model = m_table->model();
    // Rows outside the model are refused, including the -1 that an invalid index gives.
    if (!model || row < 0 || row >= model->rowCount(m_table->rootIndex()))
        return;
    // The signals name the table but not the row, so the row is made current and the sole
    // selection before its buttons can be clicked.
    m_table->selectionModel()->setCurrentIndex(model->index(row, 0, m_table->rootIndex()),
                                               QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
    // placePanel() reads both fields, so they are set first.
    m_row = row;
    m_edge = edge;
    placePanel();
    m_panel->show();
    m_panel->raise();
    // Starting a running timer restarts it, so the newly shown row gets the full interval.
    m_hideTimer->start();
}

void RowActions::placePanel()
{
    const QModelIndex index = m_table->model()->index(m_row, 0, m_table->rootIndex());
    const QRect row = m_table->visualRect(index);
    // Two buttons make 152 pixels and one makes 76; in a viewport 600 wide, two at the right edge
    // start at 448.
    const int width = int(m_panel->findChildren<QPushButton*>().size()) * buttonWidth;
    const int left = m_edge == Qt::LeftEdge ? 0 : m_table->viewport()->width() - width;
    m_panel->setGeometry(left, row.top(), width, row.height());
}

bool RowActions::rowActionsVisible() const
{
    // Asks relative to the viewport, so the answer does not depend on whether the window itself is
    // on screen.
    return m_panel->isVisibleTo(m_table->viewport());
}

void RowActions::setRowActionsVisible(bool visible)
{
    if (visible) {
        // Shows the panel again at the last row and edge, provided that row is still in range.
        showForRow(m_row, m_edge);
        return;
    }
    m_hideTimer->stop();
    m_panel->hide();
}

QMenu* RowActions::menuForRow(int row) const
{
    QAbstractItemModel* model = m_table->model();
    if (!model || row < 0 || row >= model->rowCount(m_table->rootIndex()))
        return nullptr;
    // The menu has no parent and belongs to the caller; the actions stay owned by this object and
    // survive the menu.
    auto* menu = new QMenu;
    menu->addAction(m_editAction);
    if (m_deleteAction)
        menu->addAction(m_deleteAction);
    return menu;
}

void RowActions::contextMenuRequested(const QPoint& position)
{
    QMenu* menu = menuForRow(m_table->indexAt(position).row());
    if (!menu)
        return;
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_table->viewport()->mapToGlobal(position));
}

bool RowActions::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport's last events come while the list is destroyed, no longer a list to ask.
    if (watched != m_viewport)
        return QObject::eventFilter(watched, event);
    // A press anywhere in the list but on the buttons puts them away.
    if (event->type() == QEvent::MouseButtonPress)
        setRowActionsVisible(false);
    if (event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // Touchpads can report pixels; a wheel that gives none is read by its angle, as only the
    // direction and the larger axis matter here.
    const QPoint delta = wheel->pixelDelta().isNull() ? wheel->angleDelta() : wheel->pixelDelta();
    // Mainly vertical movement, a tie or no movement goes on to the list: (5, 30) scrolls, while
    // (30, -5) counts as a swipe.
    if (qAbs(delta.x()) <= qAbs(delta.y()))
        return QObject::eventFilter(watched, event);
    // A swipe arrives as a run of events; the first one shows the actions.
    const int row = m_table->indexAt(wheel->position().toPoint()).row();
    const Qt::Edge edge = delta.x() > 0 ? Qt::LeftEdge : Qt::RightEdge;
    // Later events of the same swipe change nothing, so the hide timer runs from the first;
    // another row or the opposite direction moves the panel.
    if (row >= 0 && !(rowActionsVisible() && row == m_row && edge == m_edge))
        showForRow(row, edge);
    // Sideways movement is consumed even where no row lies under the pointer, so the list does not
    // scroll with it.
    return true;
}
