/*
 * Edits one month's item values, from filling the form to handing the snapshot to the save.
 * setValuesForQNLog() fills the lists, note and rows, and rememberFilled() then marks that state
 * as unchanged. SnapshotRows holds the values, while m_listed holds the items that pass the
 * search, so a table row is resolved through m_listed first. Edits arrive as notifications, not
 * through the model, and count only between observeEdits() and stopObserving(). Saving ends the
 * open edit, runs the checks, writes the rows and stops observing; a failed save starts observing
 * again.
 */
#include "QNEntryViewController.h"

#include "QNCategoryLogCellView.h"
#include "QNDateListView.h"
#include "QNEntryItemsModel.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/HoverEditTableView.h"
#include "ui/common/NamedColors.h"
#include "ui/common/QNTableTextField.h"
#include "ui/common/RecordGoneOffer.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// With 2025 as the current year the list runs from 1985 to 2064, which is 80 rows; fillYears()
// stretches it for a record outside that span.
constexpr int yearsBefore = 40;
constexpr int yearsAfter = 39;

QDate today()
{
    return Clock::now().date();
}

bool isRealMonth(double month)
{
    // The stored month is a double whose fraction the caller cuts off, so 3.7 selects month 3. A
    // missing month arrives as 0 and fails here.
    return month >= 1 && month <= 12;
}

// The years a date shows in four digits; the list of years reaches any of them.
bool isRealYear(int year)
{
    return year >= 1 && year <= 9999;
}

} // namespace

// The rows are bound to the inventory open at this moment; snapshotIsThere() compares it with the
// one open when the user saves.
QNEntryViewController::QNEntryViewController(QWidget* parent)
    : QWidget(parent), m_rows(QNData::shared()->appData()), m_titleLabel(new QLabel),
      m_monthTableView(new QNDateListView), m_yearTableView(new QNDateListView),
      m_searchField(new QLineEdit), m_assetsTableView(new HoverEditTableView),
      m_items(new QNEntryItemsModel(this)), m_deletedItemsLabel(new QLabel),
      m_totalAssetLabel(new QLabel), m_noteLabel(new QLineEdit), m_errorLabel(new QLabel),
      m_saveButton(new QPushButton)
{
    // A search changes nothing that gets saved, and value edits are tracked by
    // m_anyValueHasChanged, so both widgets are left out of the form comparison.
    m_closeQuestion = new UnsavedChangeQuestion(this);
    m_closeQuestion->ignore(m_searchField);
    m_closeQuestion->ignore(m_assetsTableView);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_titleLabel->setAlignment(Qt::AlignCenter);

    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months.append(QLocale().monthName(month, QLocale::ShortFormat));
    m_monthTableView->setTexts(months);
    m_monthTableView->setObjectName(QStringLiteral("monthTableView"));
    m_yearTableView->setObjectName(QStringLiteral("yearTableView"));
    m_monthTableView->setFixedWidth(80);
    m_yearTableView->setFixedWidth(80);
    // Sets m_firstYear, without which a row of the year list cannot be turned into a year.
    fillYears(std::nullopt);
    // rowChosen comes from the user alone, so the chosen flags are not raised when the code itself
    // selects a row.
    connect(m_monthTableView, &QNDateListView::rowChosen, this, [this] {
        m_monthChosen = true;
        updateEstimatedValueChanges();
    });
    connect(m_yearTableView, &QNDateListView::rowChosen, this, [this] {
        m_yearChosen = true;
        updateEstimatedValueChanges();
    });

    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setClearButtonEnabled(true);
    connect(m_searchField, &QLineEdit::textChanged, this, &QNEntryViewController::searchAction);

    // The delegate fetches its row through rowAt() when it needs one, so after a value changes a
    // repaint is enough and the model has nothing to announce.
    m_cells = new QNCategoryLogCellView(
        [this](const QModelIndex& index) { return rowAt(index.row()); }, m_assetsTableView);
    m_cells->setAsAsset(true);
    m_assetsTableView->setObjectName(QStringLiteral("assetsTableView"));
    m_assetsTableView->setRowViewClass(RowViewClass::QNTableRowView);
    m_assetsTableView->setModel(m_items);
    m_assetsTableView->setItemDelegate(m_cells);
    m_assetsTableView->horizontalHeader()->hide();
    m_assetsTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_assetsTableView->verticalHeader()->setDefaultSectionSize(QNCategoryLogCellView::rowHeight);

    m_deletedItemsLabel->setObjectName(QStringLiteral("deletedItemsLabel"));
    m_deletedItemsLabel->setWordWrap(true);
    m_deletedItemsLabel->hide();
    m_totalAssetLabel->setObjectName(QStringLiteral("totalAssetLabel"));
    m_totalAssetLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_totalAssetLabel->setFont(bold);
    m_noteLabel->setObjectName(QStringLiteral("noteLabel"));
    m_noteLabel->setPlaceholderText(tr("Note"));
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    // The message can contain an item's name, which must not be read as markup.
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(NamedColors::alertStyleSheet(palette()));
    QSizePolicy errorPolicy = m_errorLabel->sizePolicy();
    // The hidden label keeps its space in the row, so the buttons beside it do not spread out
    // while there is no message.
    errorPolicy.setRetainSizeWhenHidden(true);
    m_errorLabel->setSizePolicy(errorPolicy);
    m_errorLabel->hide();

    auto* cancelButton = new QPushButton(tr("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(cancelButton, &QPushButton::clicked, this, &QNEntryViewController::cancelButtonHandler);
    m_saveButton->setText(tr("Save"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &QNEntryViewController::saveButtonHandler);

    auto* items = new QVBoxLayout;
    items->addWidget(m_searchField);
    items->addWidget(m_assetsTableView);
    auto* totals = new QHBoxLayout;
    totals->addWidget(m_deletedItemsLabel, 1);
    totals->addWidget(m_totalAssetLabel);
    items->addLayout(totals);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_monthTableView);
    lists->addWidget(m_yearTableView);
    lists->addLayout(items, 1);
    // The message shares the buttons' row and they keep to its foot, so that a message shown
    // by the press on Save (a value edit that ends there) never moves Save from under it.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_errorLabel, 1);
    buttons->addWidget(cancelButton, 0, Qt::AlignBottom);
    buttons->addWidget(m_saveButton, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addLayout(lists, 1);
    layout->addWidget(m_noteLabel);
    layout->addLayout(buttons);
    resize(680, 520);

    observeEdits();
    if (!QNData::shared()->exchangeRateIsUpToDate)
        NotificationCenter::defaultCenter()->post(NotificationNames::ExchangeRateFetchAgain);
}

void QNEntryViewController::setPreviousEntry(std::shared_ptr<QNP_QNLog> previous)
{
    // Has to happen before setValuesForQNLog(), which builds the proposals for a new snapshot at
    // once.
    m_rows.setPreviousEntry(std::move(previous));
}

void QNEntryViewController::setValuesForQNLog(std::shared_ptr<QNP_QNLog> record, int, int)
{
    if (record) {
        m_rows.setRecord(std::move(record));
        m_titleLabel->setText(tr("EDIT"));
        updateDisplay();
        rememberFilled();
        return;
    }
    // For a new snapshot both chosen flags keep their initial true, so the current month and year
    // count as chosen without a click.
    const QDate now = today();
    fillYears(std::nullopt);
    m_monthTableView->selectRow(now.month() - 1);
    // Rows count from m_firstYear: with 1985 first, 2025 is row 40.
    m_yearTableView->selectRow(now.year() - m_firstYear);
    scrollToSelectedYear();
    m_totalAssetLabel->setText(QNCategoryLogCellView::valueText(0));
    m_titleLabel->setText(tr("NEW"));
    m_noteLabel->clear();
    m_rows.rebuildProposals(now.year(), now.month());
    updateTotals();
    reloadTable();
    rememberFilled();
}

void QNEntryViewController::rememberFilled()
{
    m_closeQuestion->remember();
    m_filledMonthRow = m_monthTableView->selectedRow();
    // The year itself is kept, not its row, because the same row stands for another year once
    // m_firstYear moves.
    m_filledYear = m_firstYear + m_yearTableView->selectedRow();
}

bool QNEntryViewController::hasUnsavedChanges() const
{
    // Choosing the original month and year again counts as unchanged, but m_anyValueHasChanged is
    // never lowered, so a value typed back to what it was still counts as a change.
    return m_anyValueHasChanged || m_closeQuestion->formChanged() ||
           m_monthTableView->selectedRow() != m_filledMonthRow ||
           m_firstYear + m_yearTableView->selectedRow() != m_filledYear;
}

bool QNEntryViewController::popoverShouldClose(Popover*)
{
    // The order matters: during a save and after it the question is skipped, so the close that
    // follows a successful save is not held up.
    return m_saving || m_saved || m_closeQuestion->mayClose(hasUnsavedChanges());
}

void QNEntryViewController::updateDisplay()
{
    // Dereferenced without a check, so a record must have been set on the rows before this is
    // called.
    const QNP_QNLog& record = *m_rows.record();
    m_rows.rebuildFromRecord();
    reloadTable();
    updateTotals();
    m_noteLabel->setText(record.note.value_or(QString()));
    // A snapshot stored without a real month or year keeps the lists on a row, but Save waits
    // until the user has chosen one.
    const double month = record.month.value_or(0);
    // A missing month becomes 0: the list then shows its first row, but selectedMonth() stays
    // empty because the flag is down.
    m_monthChosen = isRealMonth(month);
    m_monthTableView->selectRow(m_monthChosen ? int(month) - 1 : 0);
    const int year = RecordScan::wholeNumber(record.year);
    m_yearChosen = isRealYear(year);
    // Must run before the row is worked out, as it may move m_firstYear. A record of 1970 opened
    // in 2025 makes the list start at 1970, so its row is 0.
    fillYears(m_yearChosen ? std::optional(year) : std::nullopt);
    const int yearRow = (m_yearChosen ? year : today().year()) - m_firstYear;
    m_yearTableView->selectRow(yearRow);
    scrollToSelectedYear();
}

void QNEntryViewController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The lists have their height only now.
    scrollToSelectedYear();
}

void QNEntryViewController::scrollToSelectedYear()
{
    const int row = m_yearTableView->selectedRow();
    if (row >= 0)
        m_yearTableView->scrollTo(m_yearTableView->model()->index(row, 0),
                                  QAbstractItemView::PositionAtCenter);
}

void QNEntryViewController::fillYears(std::optional<int> shownYear)
{
    // Without a year to show, value_or(current) leaves the usual span. With one, just the end it
    // lies beyond moves: 2070 in 2025 gives 1985 to 2070.
    const int current = today().year();
    m_firstYear = std::min(current - yearsBefore, shownYear.value_or(current));
    const int last = std::max(current + yearsAfter, shownYear.value_or(current));
    QStringList years;
    years.reserve(last - m_firstYear + 1);
    for (int year = m_firstYear; year <= last; ++year)
        years.append(QString::number(year));
    // setTexts() keeps the selected row number, not the year, so a caller that has moved the first
    // year must select the year again.
    m_yearTableView->setTexts(years);
}

std::optional<int> QNEntryViewController::selectedYear() const
{
    const int row = m_yearTableView->selectedRow();
    if (!m_yearChosen || row < 0)
        return std::nullopt;
    return m_firstYear + row;
}

std::optional<int> QNEntryViewController::selectedMonth() const
{
    const int row = m_monthTableView->selectedRow();
    if (!m_monthChosen || row < 0)
        return std::nullopt;
    return row + 1;
}

void QNEntryViewController::updateEstimatedValueChanges()
{
    if (m_anyValueHasChanged)
        return;
    const QDate now = today();
    // A month or year not chosen yet is replaced by today's, so the rows can be worked out before
    // both are picked.
    m_rows.rebuild(selectedYear().value_or(now.year()), selectedMonth().value_or(now.month()));
    updateTotals();
    reloadTable();
}

void QNEntryViewController::searchAction()
{
    m_incSearchText = m_searchField->text();
    reloadTable();
}

void QNEntryViewController::reloadTable()
{
    // m_listed has to be replaced before the reset, because the view then asks for its rows again
    // and rowAt() looks them up in m_listed.
    m_listed = m_rows.listedItems(m_incSearchText);
    m_items->setRowCount(int(m_listed.size()));
    m_assetsTableView->viewport()->update();
    const qsizetype deleted = m_rows.deletedItemCount();
    m_deletedItemsLabel->setText(
        tr("Also keeps the recorded values of %Ln deleted item(s).", nullptr, int(deleted)));
    m_deletedItemsLabel->setVisible(deleted > 0);
}

std::optional<EntryCategoryValue> QNEntryViewController::rowAt(int row) const
{
    // The delegate may ask for a row the list does not have; it gets nothing then. Otherwise it
    // gets a copy, so painting cannot alter the stored row.
    if (row < 0 || row >= m_listed.size())
        return std::nullopt;
    const EntryCategoryValue* record = m_rows.rowFor(*m_listed.at(row));
    return record ? std::optional(*record) : std::nullopt;
}

void QNEntryViewController::updateTotals()
{
    // The total is asked of the rows, not of m_listed, and so does not depend on the search text.
    m_assetsTotal = m_rows.total();
    m_totalAssetLabel->setText(QNCategoryLogCellView::valueText(m_assetsTotal));
}

void QNEntryViewController::observeEdits()
{
    NotificationCenter* center = NotificationCenter::defaultCenter();
    // A TAB or SHIFTTAB entry in userInfo makes editing go on in a neighbouring row; any other end
    // passes an empty movement, which moveEditing() ignores. The raised flag keeps
    // updateEstimatedValueChanges() from rebuilding the rows over edited values.
    center->observe(NotificationNames::CategoryValueEditFinished, this,
                    [this](const NotificationCenter::Notification& note) {
                        m_anyValueHasChanged = true;
                        if (note.object.value<QObject*>() == m_assetsTableView) {
                            const int row = m_assetsTableView->currentIndex().row();
                            if (applyValue(row, valueText()))
                                moveEditing(row, note.userInfo.contains("TAB")        ? "TAB"
                                                 : note.userInfo.contains("SHIFTTAB") ? "SHIFTTAB"
                                                                                      : "");
                        }
                        updateTotals();
                    });
    // This end of an edit is applied too, but it neither marks the values as changed nor moves on
    // to another row.
    center->observe(NotificationNames::TableTextFieldEditFinished, this,
                    [this](const NotificationCenter::Notification& note) {
                        if (note.object.value<QObject*>() == m_assetsTableView) {
                            const int row = m_assetsTableView->currentIndex().row();
                            applyValue(row, valueText());
                        }
                        updateTotals();
                    });
}

void QNEntryViewController::stopObserving()
{
    NotificationCenter::defaultCenter()->removeObservers(this);
}

QString QNEntryViewController::valueText() const
{
    const QNTableTextField* field = m_cells->valueLabel();
    return field ? field->text() : QString();
}

bool QNEntryViewController::applyValue(int row, const QString& text)
{
    if (row < 0 || row >= m_listed.size())
        return false;
    EntryCategoryValue* record = m_rows.rowFor(*m_listed.at(row));
    if (!record)
        return false;
    // A text that is no amount leaves the row's value as it was and records its ID, which blocks
    // saving. The next readable amount for that item takes the ID out again.
    if (const std::optional<double> amount = SnapshotRows::readAmount(text)) {
        SnapshotRows::setTypedValue(*record, *amount);
        m_unreadValues.remove(record->categoryID);
    } else {
        m_unreadValues.insert(record->categoryID);
        showError(unreadValueError(*record));
    }
    m_cells->setPrepulated(record->prePopulated);
    m_assetsTableView->viewport()->update();
    // True even for an unreadable text, so Tab still moves on and the error waits in the label.
    return true;
}

void QNEntryViewController::moveEditing(int row, const QString& movement)
{
    const int count = int(m_listed.size());
    if (movement.isEmpty() || count == 0)
        return;
    // Wraps round at both ends. With three rows, TAB on row 2 gives (2 + 1) % 3 = 0, and SHIFTTAB
    // on row 0 gives (0 - 1 + 3) % 3 = 2; adding count keeps the remainder from going negative.
    const int next = movement == u"TAB" ? (row + 1) % count : (row - 1 + count) % count;
    // The field that reported is still closing; the next one opens once it has gone.
    QMetaObject::invokeMethod(
        this,
        [this, next] {
            // A search may have shortened the list between queuing this call and running it.
            if (next >= m_items->rowCount())
                return;
            m_assetsTableView->startEditModeForRow(next);
            m_assetsTableView->scrollTo(m_items->index(next, 0));
        },
        Qt::QueuedConnection);
}

QString QNEntryViewController::unreadValueError(const EntryCategoryValue& record)
{
    return tr("ERROR: %1 is not a valid amount!").arg(record.categoryName);
}

void QNEntryViewController::showError(const QString& text)
{
    m_errorLabel->setText(text);
    m_errorLabel->show();
}

void QNEntryViewController::endValueEditing()
{
    // Moving the focus to the note takes it from the open value field, which is what makes that
    // field finish and report.
    m_noteLabel->setFocus(Qt::OtherFocusReason);
}

void QNEntryViewController::saveButtonHandler()
{
    // A second press while a save is running does nothing.
    if (m_saving)
        return;
    // The value still being typed is read first; a value that did not read keeps the snapshot
    // from being saved with one the user never saw, until it is typed again.
    endValueEditing();
    // Goes through the rows instead of the set of IDs, so the error can name the item, and an ID
    // whose row is gone does not block the save.
    for (const EntryCategoryValue& row : m_rows.rows()) {
        if (m_unreadValues.contains(row.categoryID)) {
            showError(unreadValueError(row));
            return;
        }
    }
    // Comes before anything is written, because the open inventory or its snapshots may have
    // changed since the editor was filled. On false the user already has an offer on screen.
    if (!snapshotIsThere())
        return;
    QNData* store = QNData::shared();
    const std::optional<int> year = selectedYear();
    const std::optional<int> month = selectedMonth();
    const QString refusal = m_rows.refusal(*store, year, month);
    // A null text means there is no objection, so the test is for null and not for empty.
    if (!refusal.isNull()) {
        showError(refusal);
        return;
    }
    // Year and month are dereferenced unchecked: refusal() has to have turned away an unset one
    // before this line.
    m_rows.write(*store, m_noteLabel->text(), *year, *month);
    m_yearChosen = m_monthChosen = true;
    // The rows are written by now, so a field that ends its edit during the save must not change
    // them.
    stopObserving();
    m_saving = true;
    // The save may finish after the editor is gone, so its callbacks must not rely on this. The
    // success callback posts its notifications even then, with a null object.
    QPointer<QNEntryViewController> self(this);
    SaveRunner::saveEditor(
        this, m_errorLabel,
        [self] {
            if (self) {
                // Both flags are set before the notifications, since an opener may close the
                // popover while handling them and popoverShouldClose() reads the flags.
                self->m_saving = false;
                self->m_saved = true;
            }
            NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
            // The editor as object, so that an opener closes only the editor it opened.
            NotificationCenter::defaultCenter()->post(NotificationNames::qnRecordSave,
                                                      QVariant::fromValue<QObject*>(self.data()));
        },
        [self] {
            // The editor stays open and goes on taking edits for the next try.
            if (!self)
                return;
            // Lowering the flag makes Save work again and brings back the question on closing.
            self->m_saving = false;
            self->observeEdits();
        });
}

bool QNEntryViewController::snapshotIsThere()
{
    const auto model = QNData::shared()->appData();
    const auto discard = [this] { cancelButtonHandler(); };
    // The rows hold the values of another inventory's items.
    if (model != m_rows.model()) {
        RecordGoneOffer::inventoryGone(this, m_errorLabel, discard);
        return false;
    }
    const auto& record = m_rows.record();
    // A new snapshot has no record to look for. An edited one must still be in the array as the
    // same object; another snapshot of the same month does not count.
    if (!record || (model->qnLogArray && model->qnLogArray->contains(record)))
        return true;
    RecordGoneOffer::recordGone(
        this, m_errorLabel,
        [this] {
            // Without its record the edit becomes a new snapshot. Saving then starts from the top,
            // so the month is checked again too.
            m_rows.setRecord(nullptr);
            saveButtonHandler();
        },
        discard);
    return false;
}

void QNEntryViewController::cancelButtonHandler()
{
    // Observing ends first, so a value field that finishes its edit while the window closes no
    // longer reaches applyValue().
    stopObserving();
    window()->close();
}
