/*
 * Runs the form that adds or edits one place record, leaving access to the record to virtual
 * functions. setValues() fills the fields and notes what they held; Save then passes through
 * recordIsThere() and check() before anything in memory changes. The change is covered by an undo
 * function handed to UnsavedChange, and SaveRunner then carries out the save. m_saveInFlight spans
 * that time and keeps a second save from starting.
 */
#include "PlaceEditor.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/common/NamedColors.h"
#include "ui/common/RecordGoneOffer.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChange.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// The description is kept by reference, so it must outlive the editor.
PlaceEditor::PlaceEditor(const Description& description, QWidget* parent)
    : QWidget(parent), m_description(description), m_unsavedChange(new UnsavedChange(this)),
      m_closeQuestion(new UnsavedChangeQuestion(this)), m_titleLabel(new QLabel),
      m_categoryNameCtl(new QLineEdit), m_categoryDescCtl(new QLineEdit), m_errorLabel(new QLabel)
{
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont title = m_titleLabel->font();
    title.setBold(true);
    m_titleLabel->setFont(title);
    m_categoryNameCtl->setObjectName(QStringLiteral("categoryNameCtl"));
    m_categoryDescCtl->setObjectName(QStringLiteral("categoryDescCtl"));
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setStyleSheet(NamedColors::alertStyleSheet(palette()));
    m_errorLabel->setWordWrap(true);
    // Hidden explicitly, so that showing the editor does not show the empty label with it.
    m_errorLabel->hide();

    auto* save = new QPushButton(tr("Save"));
    save->setObjectName(QStringLiteral("saveButton"));
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(save, &QPushButton::clicked, this, &PlaceEditor::saveButtonClick);
    connect(cancel, &QPushButton::clicked, this, &PlaceEditor::cancelButtonClick);
    // Return in either field saves: the popover presses its default button.
    save->setDefault(true);

    auto* fields = new QFormLayout;
    fields->addRow(tr("Name:"), m_categoryNameCtl);
    fields->addRow(tr("Description:"), m_categoryDescCtl);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    // Installing this layout on the editor makes it the parent of the labels, fields and buttons
    // created without one.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addLayout(fields);
    layout->addWidget(m_errorLabel);
    layout->addLayout(buttons);
    setMinimumWidth(340);
}

QString PlaceEditor::trimWhitespace(const QString& text)
{
    return text.trimmed();
}

void PlaceEditor::setValues()
{
    if (hasRecord()) {
        m_titleLabel->setText(tr(m_description.editTitle));
        m_categoryNameCtl->setText(recordName());
        m_categoryDescCtl->setText(recordDesc());
        m_originalCategoryName = recordName();
    } else {
        m_titleLabel->setText(tr(m_description.addTitle));
        m_categoryNameCtl->clear();
        m_categoryDescCtl->clear();
        m_originalCategoryName.reset();
    }
    // Comes after the fields are filled, so that filling them does not count as a change by the
    // user.
    m_closeQuestion->remember();
}

bool PlaceEditor::popoverShouldClose(Popover*)
{
    // A save under way decides what stays once it ends.
    return m_saveInFlight || m_closeQuestion->mayClose(hasUnsavedChanges());
}

bool PlaceEditor::hasUnsavedChanges() const
{
    return m_closeQuestion->formChanged();
}

// The first rule the name breaks is shown; true when it breaks none.
bool PlaceEditor::check(const QString& name)
{
    // Trimming serves the blank test and the own-name exemption, while nameInUse() gets the text
    // as typed. A record filled as "Den" may thus be saved as "Den " even if another record has
    // that text.
    const QString trimmed = trimWhitespace(name);
    const char* refusal = nullptr;
    if (trimmed.isEmpty())
        refusal = m_description.emptyName;
    else if (nameInUse(name) &&
             !(m_originalCategoryName && trimmed == trimWhitespace(*m_originalCategoryName)))
        refusal = m_description.nameInUse;
    if (!refusal)
        return true;
    m_errorLabel->setText(tr(refusal));
    m_errorLabel->show();
    return false;
}

void PlaceEditor::saveButtonClick()
{
    if (m_saveInFlight)
        return;
    m_errorLabel->hide();
    const QString name = m_categoryNameCtl->text();
    if (!recordIsThere() || !check(name))
        return;
    const QString desc = m_categoryDescCtl->text();
    const QLatin1String notification = m_description.saveNotification;
    if (!hasRecord()) {
        insertRecord(name, desc);
        // Taken after the insert, because withdrawal() captures the new record and the records the
        // insert moved.
        m_unsavedChange->changed(withdrawal());
    } else if (!m_unsavedChange->isPending()) {
        // Taken before writeRecord(), to capture the old values. A retry after a failed save keeps
        // the first undo: with "Den" stored and "Study" not saved, a second restoration would
        // bring back "Study".
        m_unsavedChange->changed([restore = restoration(), notification] {
            restore();
            postSaved(notification);
        });
    }
    writeRecord(name, desc);
    // Set before SaveRunner is called, so that a save ending at once cannot leave the flag stuck
    // at true.
    m_saveInFlight = true;
    QPointer<PlaceEditor> self = this;
    // The save may end after the editor is destroyed: the flag is then skipped, but the pending
    // change is still told the result.
    const auto ended = [self, end = m_unsavedChange->saveStarted()](bool succeeded) {
        if (self)
            self->m_saveInFlight = false;
        end(succeeded);
    };
    SaveRunner::saveEditor(
        this, m_errorLabel,
        [ended, notification] {
            // The change is settled before the post, because the screen closes the popover on that
            // notification.
            ended(true);
            postSaved(notification);
        },
        [ended] { ended(false); });
}

bool PlaceEditor::recordIsThere()
{
    if (!hasRecord())
        return true;
    switch (findRecordAgain()) {
    case OpenRecord::Found::Same:
        return true;
    case OpenRecord::Found::Anew:
        // An undo function holds the record object it was made for, so the one made for the
        // earlier object is dropped.
        m_unsavedChange->forget();
        return true;
    case OpenRecord::Found::Gone:
        break;
    }
    RecordGoneOffer::recordGone(
        this, m_errorLabel,
        [this] {
            // With the record forgotten, the repeated save finds hasRecord() false and takes the
            // insert path.
            forgetRecord();
            m_unsavedChange->forget();
            saveButtonClick();
        },
        [this] { cancelButtonClick(); });
    return false;
}

// Static, because the end of a save or a restoration may call it when the editor no longer exists.
void PlaceEditor::postSaved(QLatin1String notification)
{
    auto* center = NotificationCenter::defaultCenter();
    center->post(NotificationNames::dataReFetched);
    center->post(notification);
}

void PlaceEditor::cancelButtonClick()
{
    m_unsavedChange->closed();
    window()->close();
}
