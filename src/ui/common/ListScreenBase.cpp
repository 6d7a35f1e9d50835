/*
 * Creates the header controls of a list screen and turns their signals into changes of the search
 * text or the stored settings, each followed by reloadData(). A derived screen places the controls
 * with makeListHeader(), hands over its table with setListTable() and then loads the settings. The
 * selection queries read that table and fall back on the row last pressed, which an event filter
 * on the table's viewport records.
 */
#include "ListScreenBase.h"

#include "HoverTableView.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

ListScreenBase::ListScreenBase(const char* className, bool canSort, QWidget* parent)
    : QWidget(parent), m_settings(QLatin1String(className)), m_canSort(canSort)
{
    setObjectName(QLatin1String(className));
    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setClearButtonEnabled(true);
    connect(m_searchField, &QLineEdit::textChanged, this, &ListScreenBase::seachAction);
    m_itemListCount = new QLabel;
    m_itemListCount->setObjectName(QStringLiteral("itemListCount"));
    m_searchAllCheckbox = new QCheckBox(tr("Search all fields"));
    m_searchAllCheckbox->setObjectName(QStringLiteral("searchAllCheckbox"));
    // The clicked signal comes from the user only, so the setChecked() calls in loadListSettings()
    // and in the handler do not run the handler again.
    connect(m_searchAllCheckbox, &QCheckBox::clicked, this,
            &ListScreenBase::searchAllCheckboxHandler);
    m_sortOrderButton = new QToolButton;
    m_sortOrderButton->setObjectName(QStringLiteral("sortOrderButton"));
    m_sortOrderButton->setCheckable(true);
    m_sortOrderButton->setAutoRaise(true);
    m_sortOrderButton->setToolTip(tr("Sort by name"));
    if (!m_canSort)
        m_sortOrderButton->hide();
    connect(m_sortOrderButton, &QToolButton::clicked, this,
            &ListScreenBase::sortOrderChangeHandler);
}

QLabel* ListScreenBase::makeTitle(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(15);
    label->setFont(font);
    return label;
}

QVBoxLayout* ListScreenBase::makeListHeader(QLabel* title)
{
    auto* search = new QHBoxLayout;
    search->addWidget(m_searchField, 1);
    search->addWidget(m_itemListCount);
    auto* options = new QHBoxLayout;
    options->addWidget(m_searchAllCheckbox, 1);
    options->addWidget(m_sortOrderButton);
    auto* header = new QVBoxLayout;
    header->setContentsMargins(12, 12, 8, 6);
    header->addWidget(title);
    header->addLayout(search);
    header->addLayout(options);
    return header;
}

// Must come before any use of selectedRows() or selectRows(), which use the table without checking
// for null.
void ListScreenBase::setListTable(HoverTableView* table)
{
    m_listTable = table;
    table->viewport()->installEventFilter(this);
}

void ListScreenBase::loadListSettings()
{
    m_settings.load(m_canSort);
    // Shown again here because setCanSort() may have changed the flag since construction. The
    // header should be laid out in the screen by now: a button without a parent would open as a
    // window of its own.
    m_sortOrderButton->setVisible(m_canSort);
    showSortDirection();
    m_searchAllCheckbox->setChecked(m_settings.searchAllIsON);
}

void ListScreenBase::showSortDirection()
{
    const bool ascending = m_settings.sortOrderAscending;
    m_sortOrderButton->setChecked(ascending);
    m_sortOrderButton->setArrowType(ascending ? Qt::UpArrow : Qt::DownArrow);
}

void ListScreenBase::showCount(qsizetype rows)
{
    m_itemListCount->setText(QStringLiteral("(%1)").arg(QLocale().toString(rows)));
}

void ListScreenBase::seachAction(const QString& text)
{
    m_incSearchText = text;
    reloadData();
}

void ListScreenBase::searchAllCheckboxHandler(bool on)
{
    m_settings.setSearchAll(on);
    // The handler is public, so a call from code has to bring the box in line too; after a user's
    // click this changes nothing.
    m_searchAllCheckbox->setChecked(on);
    reloadData();
}

void ListScreenBase::sortOrderChangeHandler()
{
    // The new direction comes from the stored setting, not from the button, which has already
    // toggled itself by the time of the click; showSortDirection() then makes the two agree.
    m_settings.setAscending(!m_settings.sortOrderAscending);
    showSortDirection();
    reloadData();
}

QList<int> ListScreenBase::selectedRows() const
{
    return m_listTable->sortedSelectedRows();
}

void ListScreenBase::selectRows(const QList<int>& rows)
{
    m_listTable->selectOnlyRows(rows);
}

int ListScreenBase::getSelectedRow() const
{
    const QList<int> rows = selectedRows();
    // The row is checked against rowCount() because a clicked row can outlive a reload: row 7
    // clicked in a list since filtered down to 3 rows gives -1.
    const int row = rows.isEmpty() ? m_clickedRow : rows.first();
    return row >= 0 && row < rowCount() ? row : -1;
}

QList<int> ListScreenBase::getMultipleSelectedRows() const
{
    QList<int> rows;
    for (int row : selectedRows())
        if (row < rowCount())
            rows.append(row);
    // A row clicked for its context menu but not selected is the one asked about.
    if (rows.isEmpty() && getSelectedRow() >= 0)
        rows.append(getSelectedRow());
    // Empty only when no listed row is selected and the clicked row is not in the list either.
    return rows;
}

bool ListScreenBase::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the press before the table does, so the clicked row is already up to date
    // when the selection changes. A press below the last row stores -1, which clears the fallback.
    if (m_listTable && watched == m_listTable->viewport() &&
        event->type() == QEvent::MouseButtonPress)
        m_clickedRow =
            m_listTable->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    // The press is passed on, so the table still handles it as usual.
    return QWidget::eventFilter(watched, event);
}
