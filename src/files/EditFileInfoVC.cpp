/*
 * Fills, checks and saves the form for one inventory entry. initFields picks the mode: with an
 * entry the form edits that shared record, without one it prepares a fresh ID. saveClick checks
 * the name, then either updates the record or creates folder, data file and list entry in that
 * order. The shared list in FileModelStore is both what names are checked against and what is
 * written. Failures come back as text, where a null string means success, and are shown in the
 * form, which stays open for another try.
 */
#include "EditFileInfoVC.h"

#include "platform/AppPaths.h"
#include "platform/AtomicFileWriter.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/RecordMetaTypes.h"
#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "ui/common/NamedColors.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <cerrno>

namespace {

// Returned by reference to a function-local static, so setTemplatePath assigns through it and the
// path holds for all editors in the process.
QString& templatePathOverride()
{
    static QString path;
    return path;
}

QString templatePath()
{
    const QString& path = templatePathOverride();
    return path.isEmpty() ? QLatin1String(EditFileInfoVC::TemplateResource) : path;
}

QLineEdit* field(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(320);
    return edit;
}

} // namespace

// The controls are made without a parent; they pass to this widget when the form and button rows
// are added to the layout installed on it.
EditFileInfoVC::EditFileInfoVC(QWidget* parent)
    : QWidget(parent), m_nameCtl(field("nameCtl")), m_idCtl(new QLabel),
      m_noteCtl(field("noteCtl")), m_titleLabel(new QLabel), m_errorStr(new QLabel),
      m_saveButton(new QPushButton(tr("Save"))), m_cancelButton(new QPushButton(tr("Cancel"))),
      m_closeQuestion(new UnsavedChangeQuestion(this))
{
    // The ID names the inventory's folder and is never typed: plain text, for reading and
    // copying only.
    m_idCtl->setObjectName(QStringLiteral("idCtl"));
    m_idCtl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_idCtl->setForegroundRole(QPalette::PlaceholderText);
    QFont title = m_titleLabel->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.2);
    m_titleLabel->setFont(title);
    m_errorStr->setObjectName(QStringLiteral("errorStr"));
    m_errorStr->setStyleSheet(NamedColors::alertStyleSheet(palette()));
    m_errorStr->setWordWrap(true);
    // Hidden rather than just empty, so that the label takes no room until showError needs it.
    m_errorStr->hide();
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &EditFileInfoVC::saveClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &EditFileInfoVC::cancelClick);

    auto* form = new QFormLayout;
    form->addRow(tr("Name:"), m_nameCtl);
    form->addRow(tr("ID:"), m_idCtl);
    form->addRow(tr("Notes:"), m_noteCtl);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addLayout(form);
    layout->addWidget(m_errorStr);
    layout->addLayout(buttons);
}

void EditFileInfoVC::setTemplatePath(const QString& path)
{
    templatePathOverride() = path;
}

// Must run before saveClick, which relies on the ID and record set here. For a new inventory the
// ID is drawn once per call, so repeated Saves after a failure use the same one.
void EditFileInfoVC::initFields(const std::shared_ptr<SBFileInfo>& entry)
{
    m_modelRecord = entry;
    if (entry) {
        m_titleLabel->setText(tr("Edit Inventory File Info"));
        m_usedGUID = entry->ID;
        m_nameCtl->setText(entry->displayName());
        m_noteCtl->setText(entry->Notes);
    } else {
        m_titleLabel->setText(tr("New Inventory File Info"));
        m_usedGUID = QNData::GetUUID();
        m_nameCtl->clear();
        m_noteCtl->clear();
    }
    m_idCtl->setText(m_usedGUID);
    m_errorStr->clear();
    m_errorStr->hide();
    // Comes last: the contents remembered here are what later counts as unchanged, so filling a
    // field after this would look like typing by the user.
    m_closeQuestion->remember();
}

bool EditFileInfoVC::popoverShouldClose(Popover*)
{
    return m_closeQuestion->mayClose(hasUnsavedChanges());
}

bool EditFileInfoVC::hasUnsavedChanges() const
{
    return m_closeQuestion->formChanged();
}

void EditFileInfoVC::showError(const QString& text)
{
    m_errorStr->setText(text);
    m_errorStr->show();
}

// Names are compared in one Unicode form, so that "é" typed two ways is one name; letter case
// counts.
bool EditFileInfoVC::nameIsTaken(const QString& name) const
{
    const QString wanted = name.normalized(QString::NormalizationForm_C);
    const auto& list = FileModelStore::shared()->filesModel()->FileList;
    for (const auto& entry : list) {
        // The record being edited may keep its own name. A new inventory's ID is not in the list
        // yet, so nothing is skipped for it.
        if (entry->ID == m_usedGUID)
            continue;
        // Both forms count, because the stored name and the translated one shown to the user can
        // differ; a new name may equal neither.
        for (const QString& taken : {entry->Name, entry->displayName()})
            if (taken.normalized(QString::NormalizationForm_C) == wanted)
                return true;
    }
    return false;
}

void EditFileInfoVC::saveClick()
{
    // A message from an earlier attempt is cleared first, so that it does not outlast the problem
    // it described.
    m_errorStr->clear();
    m_errorStr->hide();
    const QString name = m_nameCtl->text();
    if (name.isEmpty())
        return showError(tr("Name field cannot be empty"));
    if (nameIsTaken(name))
        return showError(tr("Name already taken"));
    if (m_modelRecord)
        saveExisting();
    else
        createInventory();
}

// Changes the shared record in place. The ID stays as it is, so renaming an inventory never moves
// its folder.
void EditFileInfoVC::saveExisting()
{
    // The primary inventory's default name is shown translated; left as shown, it stays stored
    // as it was.
    if (m_nameCtl->text() != m_modelRecord->displayName())
        m_modelRecord->Name = m_nameCtl->text();
    m_modelRecord->Notes = m_noteCtl->text();
    FileModelStore* store = FileModelStore::shared();
    const QString error = store->saveWithModel(store->filesModel());
    if (!error.isNull())
        return showError(error);
    NotificationCenter::defaultCenter()->post(NotificationNames::fileInfoRecordSaved,
                                              QVariant::fromValue(m_modelRecord));
}

// The entry becomes the editor's record only once the inventory exists, so that a Save after a
// failure tries the creation again.
void EditFileInfoVC::createInventory()
{
    const QString folder = AppPaths::documentsFolder() + QLatin1Char('/') + m_usedGUID;
    if (QFileInfo(folder).isDir())
        return showError(tr("A file called %1 already exists!").arg(m_usedGUID));
    // The folder and its data file come before the list entry, so that the saved list does not
    // name an inventory without data.
    const QString failure = makeInventoryFolder(folder);
    if (!failure.isNull())
        return showError(failure);

    auto entry = std::make_shared<SBFileInfo>();
    entry->ID = m_usedGUID;
    entry->Name = m_nameCtl->text();
    entry->Notes = m_noteCtl->text();
    FileModelStore* store = FileModelStore::shared();
    const std::shared_ptr<SBFilesModel> list = store->filesModel();
    list->FileList.append(entry);
    const QString error = store->saveWithModel(list);
    if (!error.isNull()) {
        // Undoes both earlier steps. If the folder stayed, the next Save with the same ID would
        // stop at the check above.
        list->FileList.removeAll(entry);
        QDir(folder).removeRecursively();
        return showError(error);
    }
    // From here on another Save goes to saveExisting. Set before the post, so that a receiver
    // asking for modelRecord() gets the new entry.
    m_modelRecord = entry;
    NotificationCenter::defaultCenter()->post(NotificationNames::fileInfoRecordSaved,
                                              QVariant::fromValue(entry));
}

QString EditFileInfoVC::makeInventoryFolder(const QString& folder)
{
    // The template is read whole before anything is created, so a missing or unreadable one leaves
    // no folder to clean up.
    QFile templateFile(templatePath());
    if (!templateFile.open(QIODevice::ReadOnly))
        return tr("Error loading a template inventory file!");
    const QByteArray content = templateFile.readAll();
    // readAll returns whatever it got even when reading fails, so only the error state tells a
    // cut-off template from a complete one.
    if (templateFile.error() != QFileDevice::NoError)
        return tr("Error loading a template inventory file!");
    // Created here rather than through QDir, which keeps the system's reason to itself.
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0) {
        // Saved at once, since the calls that build the message may overwrite errno.
        const int reason = errno;
        return tr("The folder \"%1\" could not be created: %2")
            .arg(QDir::toNativeSeparators(folder), qt_error_string(reason));
    }
    const QString error = AtomicFileWriter::write(
        folder + QLatin1Char('/') + QLatin1String(QNData::DataFileName), content);
    if (!error.isNull()) {
        QDir(folder).removeRecursively();
        return error;
    }
    // A null string, which createInventory takes as success.
    return {};
}

void EditFileInfoVC::cancelClick()
{
    window()->close();
}
