/*
 * Takes the user from a chosen CSV file to a saved import. Reading a file fills the lines, titles
 * and target fields, whose column index is also the table row, and may set the date pattern; the
 * field choice then changes a target in m_mappedArray and the model alike. importClick() plans the
 * import, asks its questions and only then runs the job through SaveRunner, after which
 * finishImport() reports the result. m_importing blocks a second start meanwhile, and
 * m_importMessage holds the last refusal until a new file or a successful import clears it.
 */
#include "CSVImportPanelVC.h"

#include "CSVCellView.h"
#include "CsvColumnTargets.h"
#include "CsvLeftOutLines.h"
#include "exchange/core/CsvColumns.h"
#include "exchange/core/CsvDatePattern.h"
#include "exchange/core/CsvFieldNames.h"
#include "media/core/DocumentImages.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/CsvImportJob.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "ui/common/ChromeTableView.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/Dialogs.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/ItemCountText.h"
#include "ui/common/Popover.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kNameTitle = QStringLiteral("SB_Name");

// The labels of custom fields A to G; empty where a field has none or no inventory is open.
CsvColumnTargets::Labels customLabels()
{
    const std::shared_ptr<QNP_Model> root = QNData::shared()->appData();
    if (!root)
        return {};
    // The position is the field: customTarget() takes entry 2 for field C and makes "CustomC" when
    // it is empty, so the order must stay A to G.
    return {root->customA.value_or(QString()), root->customB.value_or(QString()),
            root->customC.value_or(QString()), root->customD.value_or(QString()),
            root->customE.value_or(QString()), root->customF.value_or(QString()),
            root->customG.value_or(QString())};
}

// The patterns a file's dates are tried in: the export's own first, then the locale's short
// one, which spreadsheets also write with a four-digit year.
QStringList datePatternCandidates()
{
    const QString own = CSVImportPanelVC::defaultDateFormat();
    QStringList candidates{QStringLiteral("yyyy-MM-dd"), own,
                           CsvDatePattern::withFourDigitYear(own)};
    // The first of equal patterns is kept, so the order of preference holds. With a locale that
    // itself writes "yyyy-MM-dd", the second entry falls away.
    candidates.removeDuplicates();
    return candidates;
}

// The two functions the import request carries for its images: one tells whether a path holds an
// image, the other loads it with a preview of the given size.
QNData::CsvImportPictures pictures()
{
    return {[](const QString& path) { return DocumentImages::isAnImageAtPath(path, {}); },
            [](const QString& path, const QSize& size) {
                return DocumentImages::imageWithPreviewOfFileAtPath(path, size, true);
            }};
}

QLineEdit* pathField(QWidget* parent, const QString& placeholder)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setPlaceholderText(placeholder);
    return field;
}

} // namespace

// The widgets, the model and the delegate are children of the panel and are deleted with it.
// updateMessageLine() comes last and hides the message line, as there is no message yet and the
// box starts unchecked.
CSVImportPanelVC::CSVImportPanelVC(QWidget* parent)
    : QWidget(parent), m_mainTableView(new ChromeTableView(this)),
      m_model(new QStandardItemModel(this)), m_cellView(new CSVCellView(this)),
      m_selectFileBtn(new QPushButton(tr("Select CSV File..."), this)),
      m_csvFileLabel(pathField(this, tr("No file selected"))),
      m_selectFolderBtn(new QPushButton(tr("Select Image Folder..."), this)),
      m_imageFOlderLabel(pathField(this, tr("No folder selected (optional)"))),
      m_dateFormatLabel(new QLineEdit(defaultDateFormat(), this)),
      m_overwriteAllData(new QCheckBox(tr("Replace all data of the inventory"), this)),
      m_messageLabel(new QLabel(this)), m_helpBtn(new QPushButton(tr("Help"), this)),
      m_cancelBtn(new QPushButton(tr("Cancel"), this)),
      m_importBtn(new QPushButton(tr("Import"), this))
{
    m_mainTableView->setObjectName(QStringLiteral("mainTableView"));
    m_mainTableView->setRowViewClass(RowViewClass::CSVRowView);
    m_mainTableView->setModel(m_model);
    // The view takes ownership of neither its model nor its delegate; both belong to the panel.
    m_mainTableView->setItemDelegate(m_cellView);
    m_mainTableView->horizontalHeader()->hide();
    m_mainTableView->verticalHeader()->setDefaultSectionSize(CSVCellView::rowHeight);
    m_mainTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on a row opens the field choice, so the view must not start an editor of its own on
    // the title.
    m_mainTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setContentsMargins(6, 3, 6, 3);
    // Return imports only from the last field, or on the Import button itself: pressed
    // elsewhere while the columns are being checked, it would import them half mapped.
    m_importBtn->setAutoDefault(false);
    buildLayout();
    observe();
    updateMessageLine();
}

CSVImportPanelVC::~CSVImportPanelVC() = default;

// Null when no field choice is open, and already null while a closed one is still fading out.
Popover* CSVImportPanelVC::selectColumnPopover() const
{
    return m_selectPopover;
}

GenericSelectionVC* CSVImportPanelVC::fieldPicker() const
{
    return m_fieldPicker;
}

QString CSVImportPanelVC::defaultDateFormat()
{
    const QString pattern = QLocale().dateFormat(QLocale::ShortFormat);
    return pattern.isEmpty() ? QStringLiteral("yyyy-MM-dd") : pattern;
}

void CSVImportPanelVC::buildLayout()
{
    auto* title = new QLabel(tr("Import from a CSV File"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* file = new QHBoxLayout;
    file->addWidget(m_selectFileBtn);
    file->addWidget(m_csvFileLabel, 1);
    auto* folder = new QHBoxLayout;
    folder->addWidget(m_selectFolderBtn);
    folder->addWidget(m_imageFOlderLabel, 1);
    auto* options = new QFormLayout;
    options->addRow(tr("Date pattern:"), m_dateFormatLabel);
    options->addRow(m_overwriteAllData);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_helpBtn);
    buttons->addStretch();
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_importBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(file);
    layout->addLayout(folder);
    // This label gets its parent from the layout, which is already installed on the panel; so do
    // the widgets' nested layouts.
    layout->addWidget(
        new QLabel(tr("Column in the file and the field it is imported into:"), this));
    layout->addWidget(m_mainTableView, 1);
    layout->addLayout(options);
    layout->addWidget(m_messageLabel);
    layout->addLayout(buttons);
    setMinimumSize(520, 520);
}

void CSVImportPanelVC::observe()
{
    connect(m_selectFileBtn, &QPushButton::clicked, this,
            &CSVImportPanelVC::selectImportCSVFileBtnClick);
    connect(m_selectFolderBtn, &QPushButton::clicked, this,
            &CSVImportPanelVC::selectImportFolderBtnClick);
    connect(m_overwriteAllData, &QCheckBox::toggled, this, &CSVImportPanelVC::overwriteDataHandler);
    connect(m_importBtn, &QPushButton::clicked, this, &CSVImportPanelVC::importClick);
    connect(m_dateFormatLabel, &QLineEdit::returnPressed, this, &CSVImportPanelVC::importClick);
    connect(m_cancelBtn, &QPushButton::clicked, this, &CSVImportPanelVC::cancelClick);
    connect(m_helpBtn, &QPushButton::clicked, this, &CSVImportPanelVC::helpButtonCLick);
    connect(m_mainTableView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { chooseFieldForRow(index.row()); });

    // These notes are not addressed to one observer, so the sender is compared with the panel's
    // own picker. closePicker() sets m_fieldPicker to null, which also drops a late note from a
    // picker that is on its way out. A selection note without records counts as an empty list: it
    // closes the choice and changes nothing.
    NotificationCenter* center = NotificationCenter::defaultCenter();
    center->observe(NotificationNames::GenericSelectSelected, this, [this](const auto& note) {
        if (!m_fieldPicker || GenericSelectionVC::controllerOf(note) != m_fieldPicker)
            return;
        genericSelect_Selected(
            GenericSelectionVC::recordsOf(note).value_or(GenericSelectionRecordList()));
    });
    center->observe(NotificationNames::GenericSelectClosed, this, [this](const auto& note) {
        if (m_fieldPicker && GenericSelectionVC::controllerOf(note) == m_fieldPicker)
            closePicker();
    });
}

void CSVImportPanelVC::selectImportCSVFileBtnClick()
{
    const QString path = Dialogs::openFile(this, tr("Import inventory items from a CSV file"),
                                           FileFolders::Kind::Csv);
    if (path.isEmpty())
        return;
    m_csvFileLabel->setText(path);
    QList<QStringList> lines;
    qsizetype droppedNuls = 0;
    const QString error = QNData::importCSVFromFilePath(path, &lines, &droppedNuls);
    // Only a null error means success; an empty string that is not null would count as a failure.
    // The zero timer shows the dialog after this slot has returned to the event loop, and with the
    // panel as its context it does not fire once the panel is gone.
    if (!error.isNull()) {
        // The lines and mapping of an earlier file stay.
        QTimer::singleShot(0, this, [this, error] {
            m_csvFileLabel->clear();
            Dialogs::information(this, tr("Error opening CSV file"),
                                 tr("CSV import failed: %1").arg(error));
        });
        return;
    }
    setImportedArray(lines);
    // This must follow setImportedArray(), which sets the count to 0; the other way round, the
    // closing message would not mention the dropped characters.
    m_droppedNuls = droppedNuls;
}

// m_inputColumns and m_mappedArray grow in step, one entry for each title of the first line, so
// one index serves both and the table row. The titles "Name" and " Cost " give "Name" and "Cost"
// with the targets "SB_Name" and "Price", unless they are field titles or custom labels
// themselves. A title that matches nothing gets a null target. An empty list empties the table and
// leaves the date pattern alone.
void CSVImportPanelVC::setImportedArray(const QList<QStringList>& lines)
{
    m_dataLines = lines;
    m_droppedNuls = 0;
    // The last import's refusal spoke of the lines these replace.
    m_importMessage.clear();
    updateMessageLine();
    m_inputColumns.clear();
    m_mappedArray.clear();
    if (!lines.isEmpty()) {
        const CsvColumnTargets::Labels labels = customLabels();
        bool afterName = false;
        for (const QString& title : lines.first()) {
            // The flag turns on at the name column and stays on for the titles after it;
            // targetOf() looks at it only for the title "Location".
            afterName = afterName || title == kNameTitle;
            const QString trimmed = title.trimmed();
            m_inputColumns << trimmed;
            m_mappedArray << CsvColumnTargets::targetOf(trimmed, afterName, labels);
        }
        proposeDateFormat();
    }
    reloadTable();
}

// Finds the date columns through m_mappedArray, so the mapping must be complete before this runs.
// It is called only when lines are taken, so a pattern the user types afterwards survives changes
// to the mapping.
void CSVImportPanelVC::proposeDateFormat()
{
    const QString pattern = CsvDatePattern::propose(
        m_dataLines, CsvColumns(m_mappedArray).positionsOf({QStringLiteral("Purchase date")}),
        datePatternCandidates());
    // Null means that no candidate was proposed; the text in the field then stays.
    if (!pattern.isNull())
        m_dateFormatLabel->setText(pattern);
}

void CSVImportPanelVC::reloadTable()
{
    // An open choice refers to a row of the old table by its number, so it must go before the rows
    // are replaced.
    closePicker();
    m_model->clear();
    for (qsizetype column = 0; column < m_inputColumns.size(); ++column) {
        // The item's text is its display role, which the delegate reads as MapFromRole.
        // appendRow() hands the item to the model.
        auto* row = new QStandardItem(m_inputColumns.at(column));
        row->setData(m_mappedArray.at(column), CSVCellView::MapToRole);
        m_model->appendRow(row);
    }
}

GenericSelectionRecordList CSVImportPanelVC::prepareSBColumnList()
{
    GenericSelectionRecordList records;
    for (const QString& title : std::as_const(QNData::shared()->sbColumns))
        records << GenericSelectionRecord::make(title, CsvFieldNames::displayName(title));
    const CsvColumnTargets::Labels labels = customLabels();
    for (int i = 0; i < 7; ++i) {
        const QString name = CsvColumnTargets::customTarget(i, labels);
        // The ID is what goes into the mapping. For field C labelled "Colour", both the ID and the
        // text are "Colour"; without a label the ID is "CustomC" and displayName() gives the text.
        const bool labelled = !labels[size_t(i)].isEmpty();
        records << GenericSelectionRecord::make(name,
                                                labelled ? name : CsvFieldNames::displayName(name));
    }
    return records;
}

void CSVImportPanelVC::chooseFieldForRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The earlier choice is closed before m_pickerRow changes, so a selection made in it cannot
    // land on the new row.
    closePicker();
    m_mainTableView->selectRow(row);
    m_pickerRow = row;
    auto* picker = new GenericSelectionVC;
    auto* popover = new Popover(this);
    popover->setContentWidget(picker);
    popover->setBehavior(Popover::Transient);
    popover->setCanBecomeKey(true);
    connect(popover, &Popover::popoverWillShow, picker, [picker] {
        picker->setSelectionRecords(prepareSBColumnList());
        picker->setUnknownImageName(QStringLiteral("Empty"));
        picker->setMultiSelect(false);
        picker->setViewTitle(tr("Select a field"));
        picker->reloadData();
    });
    // A transient popover can also close without closePicker(), so its deletion hangs on the
    // signal. m_selectPopover is a QPointer and turns null if it still points to it.
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    // Both pointers are set before the popover shows, so that notes from the picker pass the
    // comparison in observe() from the start.
    m_selectPopover = popover;
    m_fieldPicker = picker;
    // visualRect() answers in viewport coordinates, which is why the viewport, not the table, is
    // the anchor.
    const QRect cell = m_mainTableView->visualRect(m_model->index(row, 0));
    popover->showRelativeTo(cell, m_mainTableView->viewport(), Qt::RightEdge);
}

void CSVImportPanelVC::genericSelect_Selected(const GenericSelectionRecordList& records)
{
    // An empty selection, or a row that is no longer there, changes nothing, but the choice still
    // closes.
    if (!records.isEmpty() && m_pickerRow >= 0 && m_pickerRow < m_mappedArray.size()) {
        // The import reads m_mappedArray and the table shows the model, so both must get the new
        // field, or the user would see a mapping other than the one imported.
        m_mappedArray[m_pickerRow] = records.first()->ID;
        m_model->item(m_pickerRow)->setData(records.first()->ID, CSVCellView::MapToRole);
    }
    closePicker();
}

// May be called with no choice open. The pointers are cleared at once, without waiting for the
// fade, so a new choice can open while the old one is still disappearing.
void CSVImportPanelVC::closePicker()
{
    if (m_selectPopover)
        m_selectPopover->close(); // dropped once it has faded out
    m_selectPopover = nullptr;
    m_fieldPicker = nullptr;
}

void CSVImportPanelVC::selectImportFolderBtnClick()
{
    const QString folder = Dialogs::chooseFolder(this, tr("Select the import folder"),
                                                 FileFolders::Kind::ImportFolder, tr("Select"));
    // A cancelled dialog keeps the folder chosen before.
    if (folder.isEmpty())
        return;
    m_imageFolderURL = folder;
    m_imageFOlderLabel->setText(folder);
}

void CSVImportPanelVC::overwriteDataHandler()
{
    updateMessageLine();
}

// The line shows the last import's warning or error whenever there is one, else the warning
// of a replacing import while the box is on.
void CSVImportPanelVC::updateMessageLine()
{
    if (!m_importMessage.isEmpty()) {
        m_messageLabel->setText(m_importMessage);
        m_messageLabel->setStyleSheet(
            QStringLiteral("QLabel { background-color: #d0021b; color: white; }"));
        m_messageLabel->show();
    } else if (m_overwriteAllData->isChecked()) {
        m_messageLabel->setText(tr(
            "Every record of the inventory will be deleted and replaced by the imported items."));
        // Takes away the red style that an earlier refusal may have left on the label.
        m_messageLabel->setStyleSheet({});
        m_messageLabel->show();
    } else {
        m_messageLabel->clear();
        m_messageLabel->hide();
    }
}

// An empty message removes the stored one, after which the warning of a replacing import can show
// again.
void CSVImportPanelVC::showMessage(const QString& message)
{
    m_importMessage = message;
    updateMessageLine();
}

void CSVImportPanelVC::importClick()
{
    // The progress overlay takes the input, but a press queued before it shows must not start
    // a second import.
    if (m_importing)
        return;
    closePicker();
    // The request is a snapshot of the panel. Its last entry, the decimal mark, starts null,
    // meaning not yet named by the user.
    QNData::CsvImportRequest request{m_dataLines,
                                     m_inputColumns,
                                     m_mappedArray,
                                     m_imageFolderURL,
                                     m_dateFormatLabel->text(),
                                     m_overwriteAllData->isChecked(),
                                     pictures(),
                                     QChar()};
    QNData::CsvImportResult refused;
    // The request is passed without a move because a second plan may need it. A null job means the
    // import was refused, with the reason in refused.message.
    std::shared_ptr<CsvImportJob> job = QNData::shared()->beginCsvImport(request, &refused);
    // Until the job runs nothing is in the inventory; dropping it imports nothing. Amounts
    // that read two ways are read again with the decimal mark the user names.
    if (job && job->valuesLeftOut().count(QNData::CsvColumnLeftOut::Reason::TwoWayAmount) > 0) {
        request.amountDecimalMark = askDecimalMark(job->valuesLeftOut());
        if (request.amountDecimalMark.isNull())
            return;
        job = QNData::shared()->beginCsvImport(std::move(request), &refused);
    }
    // Covers both plans: the first one, and the second made with the named decimal mark.
    if (!job) {
        showMessage(refused.message);
        return;
    }
    // Typing in an open editor would go with the records it edits: the user chooses first.
    if (m_overwriteAllData->isChecked() &&
        (!replaceAllDataAsked() || !UnsavedChangeQuestion::mayLeaveEditors(this)))
        return;
    // Asks about the plan that will really run, after any decimal mark has been applied.
    if (!importWithoutUnreadAmounts(job->valuesLeftOut()))
        return;
    // Set only after the last question, so the cancelled and refused paths above have nothing to
    // undo. finishImport() resets the flag and the button.
    m_importing = true;
    m_importBtn->setEnabled(false);
    // The panel may be deleted while the job runs; the QPointer is then null and finishImport() is
    // not called. Both functions hold the job, which keeps it alive until the second one is done.
    QPointer<CSVImportPanelVC> panel = this;
    SaveRunner::run(
        this, SaveRunner::savingLabel(), [job] { job->run(); },
        [panel, job] {
            if (panel)
                panel->finishImport(job);
        });
}

void CSVImportPanelVC::finishImport(const std::shared_ptr<CsvImportJob>& job)
{
    const QNData::CsvImportResult result = QNData::shared()->finishCsvImport(job);
    // Reset before the result is looked at, so that the user can try again after a failure too.
    m_importing = false;
    m_importBtn->setEnabled(true);
    if (!result.message.isNull()) {
        showMessage(result.message);
        return;
    }
    // Clears the refusal of an earlier attempt. The note is posted after the closing message
    // because the owner closes the panel on it.
    showMessage({});
    showClosingMessage(result);
    NotificationCenter::defaultCenter()->post(NotificationNames::CSVImporterImport);
}

// Replacing everything is asked about first, naming what goes; Return keeps the inventory.
bool CSVImportPanelVC::replaceAllDataAsked()
{
    // With no inventory open, the question is asked with empty counts.
    const auto model = QNData::shared()->appData();
    const DeletionCounts::Inventory items =
        model ? DeletionCounts::ofInventory(*model) : DeletionCounts::Inventory();
    // One arg() call fills both places, so a percent sign in the first text is not taken for a
    // place marker. Any answer other than Yes counts as a refusal.
    return Dialogs::alert(
               this, Dialogs::Kind::Warning,
               tr("Replace all data of the inventory with the imported items?"),
               tr("Every record of the inventory, its %1 among them, will be deleted. Its data "
                  "file \"%2\" is first copied aside, with \".before-import-\" and the date and "
                  "time added to its name, in the same folder.")
                   .arg(ItemCountText::of(items), QLatin1String(QNData::DataFileName)),
               QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel,
               {{QMessageBox::Yes, tr("Replace All Data")}}) == QMessageBox::Yes;
}

// Amounts that do not read are asked about before anything is made: a file from a computer of
// another language may hold nothing but them.
bool CSVImportPanelVC::importWithoutUnreadAmounts(const QNData::CsvValuesLeftOut& leftOut)
{
    if (leftOut.count(QNData::CsvColumnLeftOut::Reason::UnreadAmount) == 0)
        return true;
    return Dialogs::alert(this, Dialogs::Kind::Warning, CsvLeftOutLines::unreadAmounts(leftOut),
                          CsvLeftOutLines::unreadAmountsDetail(leftOut),
                          QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel,
                          {{QMessageBox::Yes, tr("Import Without Them")}}) == QMessageBox::Yes;
}

// Amounts such as "1,234" do not tell whether the file writes a decimal point or a decimal
// comma: the user says which, or cancels. Null when cancelled.
QChar CSVImportPanelVC::askDecimalMark(const QNData::CsvValuesLeftOut& leftOut)
{
    // Yes and No are only carriers for the two relabelled buttons. For "1,234" the decimal point
    // means 1234 and the decimal comma 1.234. Every other answer gives a null character, on which
    // importClick() stops.
    switch (Dialogs::alert(
        this, Dialogs::Kind::Question, CsvLeftOutLines::twoWayAmounts(leftOut),
        CsvLeftOutLines::twoWayAmountsDetail(leftOut),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel,
        {{QMessageBox::Yes, tr("Decimal Point")}, {QMessageBox::No, tr("Decimal Comma")}})) {
    case QMessageBox::Yes:
        return u'.';
    case QMessageBox::No:
        return u',';
    default:
        return {};
    }
}

// After an import that was saved: how many items it made, and what it left out.
void CSVImportPanelVC::showClosingMessage(const QNData::CsvImportResult& result)
{
    QStringList parts;
    const QStringList values = CsvLeftOutLines::lines(result.valuesLeftOut);
    if (!values.isEmpty())
        parts << tr("Some values were not taken as they stood:") + u'\n' + values.join(u'\n');
    if (!result.filesLeftOut.isEmpty())
        parts << tr("Some files were not imported:") + u'\n' + result.filesLeftOut.join(u'\n');
    if (m_droppedNuls > 0)
        parts << CsvLeftOutLines::counted(
            int(m_droppedNuls), // a file of at most 256 MiB
            tr("1 character that is no text (NUL) was dropped from the file."),
            tr("%1 characters that are no text (NUL) were dropped from the file."));
    // This test must come before the kept file is added: a replacing import that left nothing out
    // would otherwise have a part already and not say that every value was imported.
    if (parts.isEmpty())
        parts << tr("Every value of the file was imported.");
    if (!result.keptAs.isEmpty())
        parts << tr("The data file it replaced is kept as \"%1\".")
                     .arg(QDir::toNativeSeparators(result.keptAs));
    Dialogs::information(this,
                         CsvLeftOutLines::counted(result.items, tr("1 item was imported."),
                                                  tr("%1 items were imported.")),
                         parts.join(QStringLiteral("\n\n")));
}

// Only closes the field choice and posts the note; the lines, the mapping and the options stay in
// the panel.
void CSVImportPanelVC::cancelClick()
{
    closePicker();
    NotificationCenter::defaultCenter()->post(NotificationNames::CSVImporterClose);
}

void CSVImportPanelVC::helpButtonCLick()
{
    if (m_helpUrl.isValid())
        DesktopLinks::open(this, m_helpUrl);
}
