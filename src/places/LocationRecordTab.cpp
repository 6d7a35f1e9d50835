/*
 * Builds the search field, direction button and two menus that a location's record tabs share, and
 * turns their use into changed settings and a rebuilt list. Each search, scope or sort handler
 * first changes the query in the settings and then calls the virtual reload, which reads that
 * query. The last clicked row is kept beside the table's selection, so a command can find its
 * record when nothing is selected.
 */
#include "LocationRecordTab.h"

#include "ui/cells/RowActions.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace {

constexpr int buttonTop = 7;

} // namespace

LocationRecordTabBase::LocationRecordTabBase(QWidget* screen, const Widgets& widgets,
                                             LocationTabSettings settings, const Texts& texts)
    : QObject(screen), widgets(widgets), settings(std::move(settings)), header(new QWidget),
      searchField(new QLineEdit), searchAllCheck(new QCheckBox(tr("Search all fields"))),
      sortOrderButton(new QToolButton), sortMenu(new QMenu(screen)), contextMenu(new QMenu(screen)),
      m_texts(texts)
{
    searchField->setPlaceholderText(tr("Search"));
    searchField->setClearButtonEnabled(true);
    // The order of these two entries matters: the checkmark is set by position, so name answers to
    // sort value 0 and date to 1.
    sortByNameEntry = sortMenu->addAction(texts.sortByName);
    sortByDateEntry = sortMenu->addAction(texts.sortByDate);
    for (QAction* entry : sortMenu->actions())
        entry->setCheckable(true);
    sortOrderButton->setCheckable(true);
    sortOrderButton->setAutoRaise(true);
    sortOrderButton->setMenu(sortMenu);
    sortOrderButton->setPopupMode(QToolButton::MenuButtonPopup);
    editEntry = contextMenu->addAction(tr("Edit ..."));
    deleteEntry = contextMenu->addAction(tr("Delete"));

    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 6, 8, 6);
    row->addWidget(searchField, 1);
    row->addWidget(searchAllCheck);
    row->addWidget(sortOrderButton);

    // Mouse presses in a table arrive at its viewport, so a filter on the table itself would not
    // see them.
    widgets.table->viewport()->installEventFilter(this);
    // The tab's own context menu, with Delete, in place of the row actions' menu.
    widgets.table->setContextMenuPolicy(Qt::CustomContextMenu);
    // Only the link to the row actions is cut; other receivers of the signal keep theirs.
    if (auto* actions = widgets.table->findChild<RowActions*>())
        disconnect(widgets.table, &QWidget::customContextMenuRequested, actions, nullptr);
}

// Makes no rows; the caller reloads. Setting the check box emits its toggled signal if the value
// changes, so a handler connected earlier would run here.
void LocationRecordTabBase::load()
{
    settings.load();
    showDirection();
    searchAllCheck->setChecked(settings.query.searchAll);
    setSortMenuCheckmark();
}

int LocationRecordTabBase::chosenRow() const
{
    const QModelIndexList selected = widgets.table->selectionModel()->selectedRows();
    return selected.isEmpty() ? m_clickedRow : selected.first().row();
}

void LocationRecordTabBase::searchAction(const QString& text)
{
    settings.query.searchText = text;
    reload();
}

void LocationRecordTabBase::searchAllHandler(bool on)
{
    settings.setSearchAll(on);
    reload();
}

void LocationRecordTabBase::sortOrderChangeHandler()
{
    settings.setAscending(!settings.query.ascending);
    // A click has already flipped the checkable button by itself, so its state is set again from
    // the setting: ascending turned to descending gives unchecked with a down arrow.
    showDirection();
    reload();
}

void LocationRecordTabBase::sortByMenuHandler(QAction* entry, qint64 sortBy)
{
    if (!entry)
        return;
    checkUncheckMenu(entry);
    settings.setSortBy(sortBy);
    reload();
}

void LocationRecordTabBase::setSortMenuCheckmark()
{
    const QList<QAction*> entries = sortMenu->actions();
    // A sort value outside the menu's positions leaves every entry unchecked.
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries.at(i)->setChecked(i == settings.query.sortBy);
}

void LocationRecordTabBase::checkUncheckMenu(QAction* entry)
{
    // Entries made by the menu's addAction have the menu as parent; an action with another parent
    // is just checked, its neighbours untouched.
    if (auto* menu = qobject_cast<QMenu*>(entry->parent()))
        for (QAction* other : menu->actions())
            other->setChecked(false);
    entry->setChecked(true);
}

void LocationRecordTabBase::initTableButtons()
{
    const struct {
        CommandBarButton* button;
        const QString& toolTip;
        int rightGap;
    } buttons[] = {{widgets.remove, m_texts.deleteTip, 20},
                   {widgets.add, m_texts.addTip, 60},
                   {widgets.edit, m_texts.editTip, 100}};
    for (const auto& b : buttons) {
        b.button->setToolTip(b.toolTip);
        widgets.bar->pinRight(b.button, b.rightGap, buttonTop);
    }
}

// Also runs after a model reset, when the selection is gone and both buttons must go off.
void LocationRecordTabBase::selectionDidChange()
{
    const bool selected = widgets.table->selectionModel()->hasSelection();
    widgets.edit->setEnabled(selected);
    widgets.remove->setEnabled(selected);
}

void LocationRecordTabBase::popUpContextMenu(const QPoint& at, bool hasRecord)
{
    editEntry->setEnabled(hasRecord);
    deleteEntry->setEnabled(hasRecord);
    // The point is in viewport coordinates, and popup returns at once without waiting for a
    // choice.
    contextMenu->popup(widgets.table->viewport()->mapToGlobal(at));
}

bool LocationRecordTabBase::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse button counts, so a right click also sets the row. A press below the last row
    // gives -1, which clears the earlier one. The event is passed on, so the table still handles
    // it.
    if (event->type() == QEvent::MouseButtonPress && watched == widgets.table->viewport())
        m_clickedRow =
            widgets.table->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    return QObject::eventFilter(watched, event);
}

void LocationRecordTabBase::showDirection()
{
    const bool ascending = settings.query.ascending;
    sortOrderButton->setChecked(ascending);
    sortOrderButton->setArrowType(ascending ? Qt::UpArrow : Qt::DownArrow);
}
