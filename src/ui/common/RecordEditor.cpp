/*
 * Drives one editing session of a record, with the form and the store access left to virtual
 * methods. Save checks the input and that the record still exists, notes how to undo the change,
 * writes the fields and starts the save, whose outcome arrives in a callback. UnsavedChange holds
 * the undo step until a save succeeds, and UnsavedChangeQuestion compares the form with the state
 * remembered when it was shown. Callbacks that can outlive the editor hold a QPointer or copies
 * instead of relying on the editor.
 */
#include "RecordEditor.h"

#include "DateField.h"
#include "NamedColors.h"
#include "Popover.h"
#include "RecordGoneOffer.h"
#include "SaveRunner.h"
#include "UnsavedChange.h"
#include "UnsavedChangeQuestion.h"
#include "platform/NotificationCenter.h"
#include "util/QNCurrencyFormatter.h"
#include "util/StringUtils.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

RecordEditor::RecordEditor(QWidget* parent)
    : QWidget(parent), m_titleLabel(plainLabel()), m_ownerLabel(plainLabel()),
      m_errorLabel(plainLabel()), m_unsavedChange(new UnsavedChange(this)),
      m_closeQuestion(new UnsavedChangeQuestion(this))
{
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_titleLabel->setFont(bold);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_ownerLabel->setObjectName(QStringLiteral("ownerLabel"));
    // Hidden explicitly, so the label stays hidden when the editor itself is shown, until
    // nameOwner() shows it.
    m_ownerLabel->hide();
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setStyleSheet(NamedColors::alertStyleSheet(palette()));
    m_errorLabel->hide();
}

bool RecordEditor::namesOwner() const
{
    // isHidden() reads the label's own state; isVisible() would also be false while the popover is
    // off screen.
    return !m_ownerLabel->isHidden();
}

void RecordEditor::nameOwner(const QString& name)
{
    m_ownerLabel->setText(tr("For \"%1\"").arg(name));
    m_ownerLabel->show();
}

RecordEditor::~RecordEditor() = default;

void RecordEditor::saveButtonClick()
{
    // A second click while a save is running must not write the fields or start another save.
    if (m_saveInFlight)
        return;
    m_errorLabel->hide();
    // A date still being typed counts, as if the field had been left; one that reads as no
    // date stops the save rather than leave the date it had.
    for (DateField* field : findChildren<DateField*>()) {
        field->readTypedText();
        if (!field->refusedText().isEmpty()) {
            showError(tr("ERROR: %1 is not a valid date!").arg(field->refusedText()));
            return;
        }
    }
    for (const QString& text : requiredTexts()) {
        if (StringUtils::isBlank(text)) {
            showError(requiredMessage());
            return;
        }
    }
    // Nothing in the store has been touched up to here. Either call shows its own reason when it
    // returns false, so the form simply stays open.
    if (!recordIsThere() || !readForm())
        return;
    if (!hasRecord()) {
        insertRecord();
        // Asked for after insertRecord(), because the withdrawal concerns the record just made.
        m_unsavedChange->changed(withdrawal());
    } else if (!m_unsavedChange->isPending()) {
        // Only the first change since the last good save is noted. If the stored name is A, a save
        // with B fails and the user then types C, the pending undo still leads back to A; noting
        // it again would lead back to B.
        m_unsavedChange->changed(takingBack());
    }
    writeFields();

    m_saveInFlight = true;
    QPointer<RecordEditor> self = this;
    // saveStarted() runs here, before the save begins. The function it returned is called on
    // either outcome, even when the editor is gone; only the flag needs the editor.
    const auto ended = [self, end = m_unsavedChange->saveStarted()](bool succeeded) {
        if (self)
            self->m_saveInFlight = false;
        end(succeeded);
    };
    // The HUD is gone before the follow-up runs, so an opener that closes the popover on the
    // first notification finds nothing of the save left in it.
    SaveRunner::saveEditor(
        this, m_errorLabel,
        [self, ended, notifications = notifications()] {
            // The notifications were collected before the save began and post() is static, so the
            // rest still go out when an observer of the first one destroys the editor. That is why
            // self is tested again before saved() is emitted.
            ended(true);
            post(notifications);
            if (self)
                emit self->saved();
        },
        [ended] { ended(false); });
}

bool RecordEditor::recordIsThere()
{
    const auto discard = [this] { cancelButtonClick(); };
    if (!hasRecord()) {
        // A new record has no ID to look up, so only its owner can be missing, and only for kinds
        // that have one.
        if (!isOwned() || OpenRecord::ownerIsThere(inventoryItemID()))
            return true;
        RecordGoneOffer::ownerGone(this, m_errorLabel, discard);
        return false;
    }
    switch (findRecordAgain()) {
    case OpenRecord::Found::Same:
        return true;
    case OpenRecord::Found::Anew:
        // What a failed save changed went with the record object the inventory no longer has.
        m_unsavedChange->forget();
        return true;
    case OpenRecord::Found::Gone:
        break;
    }
    // The owner is tested first: without it, a new record holding the typing would have nothing to
    // belong to.
    if (isOwned() && !OpenRecord::ownerIsThere(inventoryItemID()))
        RecordGoneOffer::ownerGone(this, m_errorLabel, discard);
    else
        RecordGoneOffer::recordGone(
            this, m_errorLabel, [this] { keepAsNewRecord(); }, discard);
    return false;
}

void RecordEditor::keepAsNewRecord()
{
    // With the record forgotten, the save takes the insert path. The pending undo belonged to the
    // old record and must go before the new one registers its withdrawal. All checks run again,
    // the owner's included.
    forgetRecord();
    m_unsavedChange->forget();
    saveButtonClick();
}

RecordEditor::Notifications RecordEditor::notifications() const
{
    Notifications notifications;
    for (const QString& name : savedNotifications())
        notifications.append({name, savedObject(name)});
    return notifications;
}

void RecordEditor::post(const Notifications& notifications)
{
    for (const auto& [name, object] : notifications)
        NotificationCenter::defaultCenter()->post(name, object);
}

// The screens show the record as it is in memory, so they are told it changed back.
std::function<void()> RecordEditor::takingBack() const
{
    // Both parts are captured now, before writeFields() changes the record, and the function keeps
    // no pointer to the editor itself. The restore comes first, so observers read the old values.
    return [restore = restoration(), notifications = notifications()] {
        restore();
        post(notifications);
    };
}

bool RecordEditor::popoverShouldClose(Popover*)
{
    // A save under way decides what stays once it ends.
    return m_saveInFlight || m_closeQuestion->mayClose(hasUnsavedChanges());
}

bool RecordEditor::hasUnsavedChanges() const
{
    return m_closeQuestion->formChanged() || hasOtherUnsavedChange();
}

QStringList RecordEditor::editedRecordIDs() const
{
    return {recordID(), inventoryItemID()};
}

void RecordEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window
    // returns. Remembering the form then would make typed changes count as unchanged.
    if (!event->spontaneous())
        m_closeQuestion->remember();
}

void RecordEditor::excludeFromChanges(QWidget* control)
{
    m_closeQuestion->ignore(control);
}

void RecordEditor::cancelButtonClick()
{
    m_unsavedChange->closed();
    // An editor that is not inside a popover closes its own window instead.
    if (Popover* popover = Popover::enclosing(this))
        popover->close();
    else
        window()->close();
}

void RecordEditor::showError(const QString& text)
{
    m_errorLabel->setText(text);
    m_errorLabel->show();
}

bool RecordEditor::readAmount(const QLineEdit* field, const QString& fieldName, double* value)
{
    if (readMoneyField(field, value))
        return true;
    showError(tr("ERROR: %1 is not a valid amount!").arg(fieldName));
    return false;
}

void RecordEditor::showAmount(QLineEdit* field, const std::optional<double>& value)
{
    field->setText(value ? toCurrencyString(*value, std::nullopt) : QString());
}

// The field writes through date for as long as it exists, so the pointed-to value must live at
// least as long, typically as a member of the editor.
QDateEdit* RecordEditor::makeDateField(QDateTime* date)
{
    auto* field = new DateField;
    showDate(field, *date);
    // Connected after showDate(), so the first filling writes nothing back. Moving 3 May 14:30 to
    // 5 May gives 5 May 14:30.
    connect(field, &QDateEdit::dateChanged, this, [date](const QDate& day) {
        if (day.isValid())
            *date = QDateTime(day, date->time(), Qt::LocalTime);
    });
    return field;
}

void RecordEditor::showDate(QDateEdit* field, const QDateTime& date)
{
    field->setDate(date.date());
}

QLineEdit* RecordEditor::textField(const QString& objectName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    return field;
}

QPlainTextEdit* RecordEditor::descriptionField(const QString& objectName)
{
    auto* field = new QPlainTextEdit;
    field->setObjectName(objectName);
    // Tab moves on to the next field instead of typing a tab character.
    field->setTabChangesFocus(true);
    // Room for three lines plus 12 pixels: a line spacing of 16 gives a height of 60.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 12);
    return field;
}

QLabel* RecordEditor::plainLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Call it once, when the form is built: it installs the editor's layout, which takes the form and
// the three labels in as children. The hidden labels take no room until they are shown.
void RecordEditor::layOut(QWidget* form)
{
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* save = new QPushButton(tr("Save"));
    save->setObjectName(QStringLiteral("saveButton"));
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, [this] { cancelButtonClick(); });
    connect(save, &QPushButton::clicked, this, [this] { saveButtonClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_ownerLabel);
    layout->addWidget(form);
    layout->addWidget(m_errorLabel);
    layout->addLayout(buttons);
}

QString RecordEditor::toCurrencyString(double value, const std::optional<QString>& format)
{
    const QNCurrencyFormatter formatter(
        2, format.value_or(QNCurrencyFormatter::parenthesesFormat.toString()));
    return formatter.stringFromNumber(value);
}

bool RecordEditor::readMoneyField(const QLineEdit* field, double* value)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        *value = 0;
        return true;
    }
    // The currency formatter goes first, so the plain reading below serves only texts it refuses.
    // A text both refuse, such as "abc", sets the value to 0 and returns false.
    std::optional<double> amount = QNCurrencyFormatter().numberFromString(text);
    if (!amount) {
        // "12.50" typed in a locale that writes "12,50" is still meant as twelve and a half.
        bool ok = false;
        const double plain = QLocale::c().toDouble(text, &ok);
        if (ok && std::isfinite(plain))
            amount = plain;
    }
    *value = amount.value_or(0);
    return amount.has_value();
}

QString RecordEditor::trimWhitespace(const QString& text)
{
    return StringUtils::stringByStrippingWhitespace(text);
}
