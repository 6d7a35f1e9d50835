/*
 * Runs a popover in which the user searches a list of records and chooses one, or checks several.
 * The owner's settings and records take effect in reloadData(), which filters them into the model.
 * Clicks and keys end in choose() or in a toggle of a check, and the outcome leaves as a
 * notification that controllerOf() and recordsOf() read back. Two flags keep the keyboard's
 * highlight apart from a choice: m_highlighting silences selection changes made by code or keys,
 * and m_highlightNotClicked marks a selected row that no click has chosen yet.
 */
#include "GenericSelectionVC.h"

#include "ChromeTableView.h"
#include "GenericSelBgView.h"
#include "GenericSelCellDelegate.h"
#include "GenericSelectionModel.h"
#include "NamedImages.h"
#include "platform/NotificationNames.h"
#include "util/TextFold.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

const QString controllerKey = QStringLiteral("controller");
// An m_unknownImageName of this value hides the images of all rows, those of records with their
// own image included.
const QString hiddenImages = QStringLiteral("Empty");

} // namespace

GenericSelectionVC::GenericSelectionVC(QWidget* parent)
    : QWidget(parent), m_titleLabel(new QLabel), m_searchField(new QLineEdit),
      m_table(new ChromeTableView), m_model(new GenericSelectionModel(this)),
      m_selectBtn(new QPushButton(tr("Select"))), m_closeBtn(new QPushButton(tr("Cancel"))),
      m_closeBtn2(new QPushButton(tr("Close")))
{
    // The widgets are created without a parent; adding them to the layouts of this widget and of
    // the background gives them one, and with it an owner.
    auto* background = new GenericSelBgView;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);

    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    // A title that contains markup is shown as typed, not rendered.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setClearButtonEnabled(true);

    m_table->setRowViewClass(RowViewClass::GenericSelRowView);
    m_table->setModel(m_model);
    // The view does not take ownership of a delegate, so the table is made its parent.
    m_table->setItemDelegate(new GenericSelCellDelegate(m_table));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(GenericSelCellDelegate::rowHeight);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse events reach the viewport, while keys and focus reach the table itself, so both need
    // the filter.
    m_table->viewport()->installEventFilter(this);
    m_table->installEventFilter(this);
    m_searchField->installEventFilter(this);
    // Return on a button that has the keys presses it, as Space does.
    for (QPushButton* button : {m_selectBtn, m_closeBtn, m_closeBtn2})
        button->setAutoDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeBtn);
    buttons->addWidget(m_closeBtn2);
    buttons->addWidget(m_selectBtn);
    auto* layout = new QVBoxLayout(background);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_searchField);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    setMinimumSize(320, 400);

    connect(m_searchField, &QLineEdit::textChanged, this, &GenericSelectionVC::searchAction);
    connect(m_selectBtn, &QPushButton::clicked, this, &GenericSelectionVC::selectAndClose);
    connect(m_closeBtn, &QPushButton::clicked, this, &GenericSelectionVC::closeClick);
    connect(m_closeBtn2, &QPushButton::clicked, this, &GenericSelectionVC::closeBtnClick);
    connect(m_table, &QAbstractItemView::doubleClicked, this,
            &GenericSelectionVC::objectDoubleClickHandler);
    // This has to follow setModel(), which gives the table a new selection model; a connection
    // made earlier would be to another object.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GenericSelectionVC::tableViewSelectionDidChange);
}

GenericSelectionVC::~GenericSelectionVC() = default;

// Only stores the list; the rows on screen change with the next reloadData().
void GenericSelectionVC::setSelectionRecords(const GenericSelectionRecordList& records)
{
    m_selectionRecords = records;
}

void GenericSelectionVC::reloadData()
{
    m_selectBtn->setVisible(m_multiSelect);
    m_closeBtn->setVisible(m_multiSelect);
    m_closeBtn2->setVisible(!m_multiSelect);
    m_titleLabel->setText(m_viewTitle);

    if (m_incSearchText.isEmpty()) {
        // No result list means no search, and all records are shown; an empty one means a search
        // without matches, and no row is shown.
        m_incSearchResultArray.reset();
    } else {
        // The search text is folded once, before the loop, as containsFolded() is given it in
        // folded form.
        const QString search = TextFold::folded(m_incSearchText);
        GenericSelectionRecordList matches;
        for (const auto& record : m_selectionRecords) {
            if (TextFold::containsFolded(record->name, search))
                matches.append(record);
        }
        m_incSearchResultArray = matches;
    }
    const bool showsImages = m_unknownImageName != hiddenImages;
    QImage standIn;
    if (showsImages) {
        standIn = NamedImages::image(m_unknownImageName);
        if (standIn.isNull())
            standIn = NamedImages::image(QStringLiteral("EmptyImage"));
    }
    m_model->rebuild(m_incSearchResultArray.value_or(m_selectionRecords), m_multiSelect,
                     showsImages, standIn);
    // What was typed is looked for: Return in the field then chooses the first match.
    if (!m_incSearchText.isEmpty() && m_model->rowCount() > 0)
        highlightRow(0);
}

// The row counts within the rows shown, so during a search it is not an index into
// m_selectionRecords.
std::shared_ptr<GenericSelectionRecord> GenericSelectionVC::recordAtRow(int row) const
{
    return m_model->recordAt(row);
}

void GenericSelectionVC::searchAction()
{
    m_incSearchText = m_searchField->text();
    reloadData();
}

void GenericSelectionVC::tableViewSelectionDidChange()
{
    // highlightRow() and tableKeyPress() move the selection under this flag; without the check
    // each arrow key would choose the row it reaches.
    if (m_highlighting)
        return;
    // The selection now comes from a click, so a further press on this row must not count as the
    // first one.
    m_highlightNotClicked = false;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    int first = rows.first().row();
    for (const QModelIndex& index : rows)
        first = qMin(first, index.row());
    choose(first);
}

// A second press on a selected row changes no selection, so the double click calls choose()
// itself.
void GenericSelectionVC::objectDoubleClickHandler(const QModelIndex& index)
{
    if (index.isValid())
        choose(index.row());
}

// In multiple selection this flips the row's check and posts nothing: the outcome waits for
// selectAndClose(). In single selection the choice is final at once, and the notification's object
// is the list of chosen records.
void GenericSelectionVC::choose(int row)
{
    const auto record = m_model->recordAt(row);
    if (!record)
        return;
    if (m_multiSelect) {
        record->isSelected = !record->isSelected;
        m_model->refreshRow(row);
        return;
    }
    record->isSelected = true;
    m_selectionMade = true;
    m_selectedRecords.append(record);
    post(NotificationNames::GenericSelectSelected, QVariant::fromValue(m_selectedRecords));
}

// Toggles the check without going through the table's selection, so the highlighted row stays
// where it is.
void GenericSelectionVC::selectionCheckBoxHandler(int row)
{
    if (!m_multiSelect)
        return;
    if (const auto record = m_model->recordAt(row)) {
        record->isSelected = !record->isSelected;
        m_model->refreshRow(row);
    }
}

void GenericSelectionVC::selectAndClose()
{
    // Goes through all records, not just the rows shown: a row checked and then hidden by a new
    // search is still taken.
    for (const auto& record : m_selectionRecords) {
        if (record->isSelected)
            m_selectedRecords.append(record);
    }
    // The object here is the controller, not a list, so recordsOf() gives nullopt for it. Nothing
    // in this method hides the widget.
    post(NotificationNames::GenericSelectSelected, QVariant::fromValue<QObject*>(this));
}

void GenericSelectionVC::closeClick()
{
    post(NotificationNames::GenericSelectClosed, QVariant::fromValue<QObject*>(this));
}

void GenericSelectionVC::closeBtnClick()
{
    closeClick();
}

void GenericSelectionVC::post(const QString& name, const QVariant& object)
{
    // The default centre is shared, so each notification names its controller in the user info, by
    // which a receiver can tell one popover from another. It is stored as a plain QObject*, the
    // type controllerOf() asks for.
    NotificationCenter::defaultCenter()->post(
        name, object, {{controllerKey, QVariant::fromValue<QObject*>(this)}});
}

GenericSelectionVC* GenericSelectionVC::controllerOf(const NotificationCenter::Notification& n)
{
    // Null when the user info has no controller or it is an object of another class.
    return qobject_cast<GenericSelectionVC*>(n.userInfo.value(controllerKey).value<QObject*>());
}

std::optional<GenericSelectionRecordList>
GenericSelectionVC::recordsOf(const NotificationCenter::Notification& n)
{
    // The exact type is compared, because value() would turn any other object into an empty list,
    // which could not be told from a real empty one.
    if (n.object.metaType() != QMetaType::fromType<GenericSelectionRecordList>())
        return std::nullopt;
    return n.object.value<GenericSelectionRecordList>();
}

bool GenericSelectionVC::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == m_table && type == QEvent::KeyPress)
        return tableKeyPress(static_cast<QKeyEvent*>(event));
    // The highlight returns to the current row, or to row 0 when there is none (row() is -1). The
    // event then goes on, as the table needs it too.
    if (watched == m_table && type == QEvent::FocusIn && !m_table->selectionModel()->hasSelection())
        highlightRow(qMax(m_table->currentIndex().row(), 0));
    if (watched == m_searchField && type == QEvent::KeyPress)
        return searchKeyPress(static_cast<QKeyEvent*>(event));
    if (watched == m_table->viewport() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
         type == QEvent::MouseButtonRelease))
        return viewportMousePress(static_cast<QMouseEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// Space and Return choose, Home and End highlight the first and the last row; every other key
// goes to the table as it is, moving the highlight without choosing.
bool GenericSelectionVC::tableKeyPress(QKeyEvent* event)
{
    // sendEvent() below passes the same key through this filter again; letting it by here is what
    // brings it to the table and ends the recursion.
    if (m_highlighting)
        return false;
    const int key = event->key();
    const bool chooses = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier and still chooses; with Ctrl, Shift or
    // another modifier the key goes to the table.
    if (chooses && !(event->modifiers() & ~Qt::KeypadModifier)) {
        chooseHighlighted();
        return true;
    }
    // The list's one column: the table would move along the row.
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        // In an empty list End asks for row -1, which highlightRow() ignores.
        highlightRow(key == Qt::Key_Home ? 0 : m_model->rowCount() - 1);
        return true;
    }
    const QModelIndex before = m_table->currentIndex();
    // The table handles the key at once, while the flag is set, so the selection change it causes
    // does not choose. Passing the key on by returning false would deliver it only after the flag
    // was reset.
    const QScopedValueRollback moving(m_highlighting, true);
    QCoreApplication::sendEvent(m_table, event);
    // A key that left the current row in place does not turn a clicked row into a merely
    // highlighted one.
    if (m_table->currentIndex() != before)
        m_highlightNotClicked = true;
    // Delivered once, to the table and the widgets around it: not again.
    event->accept();
    return true;
}

// The arrow keys go on into the list; Return chooses the highlighted row.
bool GenericSelectionVC::searchKeyPress(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        // The key is used up by the change of focus: after a search has highlighted row 0, the
        // first Down enters the list on row 0 and the second moves to row 1. With nothing
        // selected, the table's FocusIn sets the highlight.
        m_table->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseHighlighted();
        // Return is consumed even when no row is highlighted, so it does not go on to the field or
        // the window around it.
        return true;
    default:
        return false;
    }
}

// A press on a row's check box toggles that box alone: it does not select the row, which
// would toggle it once more. A press on the row that the keyboard highlighted chooses it, as a
// click on any other row does through the selection it changes.
bool GenericSelectionVC::viewportMousePress(const QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = m_table->indexAt(at);
    if (event->button() != Qt::LeftButton || !index.isValid())
        return false;
    if (m_multiSelect &&
        GenericSelCellDelegate::checkBoxRect(m_table->visualRect(index)).contains(at)) {
        // A quick double click arrives as press, release, double click, release: the first and
        // third toggle, so the box flips twice, and the releases are only kept from the table.
        if (event->type() != QEvent::MouseButtonRelease)
            selectionCheckBoxHandler(index.row());
        return true;
    }
    // The table sees no selection change when a selected row is pressed, so the choice is made
    // here. The press still goes on to the table, where it does not choose a second time for the
    // same reason.
    if (event->type() == QEvent::MouseButtonPress && m_highlightNotClicked &&
        m_table->selectionModel()->isRowSelected(index.row())) {
        m_highlightNotClicked = false;
        choose(index.row());
    }
    return false;
}

// Selects a row and scrolls to it without choosing it; a row out of range is ignored.
void GenericSelectionVC::highlightRow(int row)
{
    const QModelIndex index = m_model->index(row);
    if (!index.isValid())
        return;
    // Set before the selection changes, as selectionChanged arrives during setCurrentIndex(), and
    // restored on leaving the method.
    const QScopedValueRollback moving(m_highlighting, true);
    m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    m_table->scrollTo(index);
    m_highlightNotClicked = true;
}

void GenericSelectionVC::chooseHighlighted()
{
    const QModelIndex current = m_table->currentIndex();
    // A row can be current without being selected; only one that shows as highlighted is chosen.
    if (current.isValid() && m_table->selectionModel()->isRowSelected(current.row()))
        choose(current.row());
}

void GenericSelectionVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each time the popover is shown the keys go to the search field, so typing searches at once.
    m_searchField->setFocus();
}
