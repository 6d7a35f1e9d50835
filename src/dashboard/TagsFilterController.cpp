/*
 * Joins a switch and a list of tags into one filter panel. A click on the switch stores its state,
 * enables or disables the list and announces the change; a ticked row goes through
 * ChartTagList::toggleTag() and is announced only if the filter is on.
 */
#include "TagsFilterController.h"

#include "ChartTagList.h"
#include "lists/editors/QNTagSelectionCellView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "ui/common/ChromeTableView.h"

#include <QCheckBox>
#include <QVBoxLayout>

TagsFilterController::TagsFilterController(QWidget* parent)
    : QWidget(parent), m_tags(std::make_unique<ChartTagList>(this, RowViewClass::QNTagRowView))
{
    setObjectName(QStringLiteral("TagsFilterController"));
    m_filterAllCtl = new QCheckBox(tr("Filter by the checked tags"));
    m_filterAllCtl->setObjectName(QStringLiteral("filterAllCtl"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(m_filterAllCtl);
    column->addWidget(m_tags->tableView(), 1);
    setMinimumSize(240, 280);

    // Opens off whatever was stored, with the list disabled; rows can be selected only while
    // the switch is on.
    m_filterAllCtl->setChecked(false);
    tableView()->setEnabled(false);
    tableView()->setSelectionMode(QAbstractItemView::NoSelection);
    // clicked comes from the user and not from setChecked(), so setting the switch in code neither
    // stores nor posts anything.
    connect(m_filterAllCtl, &QCheckBox::clicked, this, &TagsFilterController::filterAllChanged);
    connect(m_tags->cells(), &QNTagSelectionCellView::tagCheckBoxToggled, this,
            &TagsFilterController::tagRowCheckHandler);
}

// Defined here, where ChartTagList is a complete type, as the unique_ptr needs it to delete the
// list.
TagsFilterController::~TagsFilterController() = default;

ChromeTableView* TagsFilterController::tableView() const
{
    return m_tags->tableView();
}

void TagsFilterController::tagRowCheckHandler(int row, bool on)
{
    if (!ChartTagList::toggleTag(row, on))
        return;
    // The tag has been toggled by now either way; with the switch off only the announcement is
    // left out.
    if (m_filterAllCtl->isChecked())
        NotificationCenter::defaultCenter()->post(NotificationNames::TagFilterChanged);
}

void TagsFilterController::filterAllChanged()
{
    const bool on = m_filterAllCtl->isChecked();
    // Stored before the post, so that an observer reading the key finds the new state.
    UserDefaults::setValue(filterOnKey, on);
    tableView()->setEnabled(on);
    tableView()->setSelectionMode(on ? QAbstractItemView::SingleSelection
                                     : QAbstractItemView::NoSelection);
    NotificationCenter::defaultCenter()->post(NotificationNames::TagFilterChanged);
}
