/*
 * Compares what a form shows with a remembered snapshot, and asks before unsaved changes are lost.
 * For a single editor, remember() and formChanged() both read the form through state(), and
 * mayClose() refuses the close at once, leaving the real one to the answer's callback. The static
 * functions serve actions that reach beyond one editor: each gathers the shown editors it
 * concerns, puts one question for them all through mayDiscard(), and closes them only when that
 * allows it.
 */
#include "UnsavedChangeQuestion.h"

#include "CustomizableTabView.h"
#include "Dialogs.h"
#include "Popover.h"
#include "SegmentedControl.h"
#include "TokenField.h"
#include "store/data/InventoryHold.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace {

// What a control shows the user, as far as it is input; none for anything else.
QVariant shownValue(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(widget))
        return area->toPlainText();
    if (const auto* area = qobject_cast<const QTextEdit*>(widget))
        return area->toPlainText();
    // Both parts are needed: in an editable box the text can change while the index stays the
    // same.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return QVariantList{combo->currentIndex(), combo->currentText()};
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (const auto* tokens = qobject_cast<const TokenField*>(widget))
        return tokens->objectValue();
    // A button's title may name a choice, such as a borrower.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QVariantList{button->isCheckable() && button->isChecked(), button->text()};
    // The invalid value makes state() leave the widget out of the snapshot.
    return {};
}

} // namespace

UnsavedChangeQuestion::UnsavedChangeQuestion(QWidget* editor) : QObject(editor), m_editor(editor) {}

void UnsavedChangeQuestion::remember()
{
    m_remembered = state();
}

void UnsavedChangeQuestion::ignore(QWidget* control)
{
    // This also works after remember(): the control is then missing from the new snapshot, so
    // formChanged() skips it.
    m_ignored.append(control);
}

bool UnsavedChangeQuestion::formChanged() const
{
    // Only controls found in both snapshots are compared, so one added or removed since is no
    // change. Before remember() the snapshot is empty and the result is false. Remembered keys are
    // looked up but not dereferenced, as their widgets may have been deleted.
    const QHash<const QWidget*, QVariant> now = state();
    for (auto it = m_remembered.cbegin(); it != m_remembered.cend(); ++it) {
        const auto shown = now.constFind(it.key());
        if (shown != now.cend() && *shown != it.value())
            return true;
    }
    return false;
}

bool UnsavedChangeQuestion::mayClose(bool changed)
{
    if (!changed)
        return true;
    // A further close attempt while the question is open is refused without asking twice.
    if (m_asking)
        return false;
    m_asking = true;
    // The editor owns this object and may be gone before the user answers.
    QPointer<UnsavedChangeQuestion> self = this;
    Dialogs::ask(
        m_editor, tr("Discard your changes?"), QMessageBox::Discard | QMessageBox::Cancel,
        {{QMessageBox::Discard, tr("Discard Changes")}, {QMessageBox::Cancel, tr("Keep Editing")}},
        [self](QMessageBox::StandardButton answer) {
            if (!self)
                return;
            self->m_asking = false;
            if (answer == QMessageBox::Discard)
                self->close();
            else if (Popover* popover = Popover::enclosing(self->m_editor))
                popover->keepOpen();
        });
    // Refused whatever the answer will be; Discard starts a close of its own through close().
    return false;
}

// The contents of the popovers shown, and the editors shown over their screens.
UnsavedChangeQuestion::Editors
UnsavedChangeQuestion::shownEditors(const std::function<bool(const PopoverContent&)>& takes)
{
    // The list holds QPointers because an editor may be deleted while the question is shown or
    // while another one closes.
    Editors editors;
    for (QWidget* widget : QApplication::allWidgets()) {
        QWidget* editor = widget;
        // A shown popover is represented by its content widget. Widgets inside a popover are
        // skipped when met on their own, so no editor is listed twice.
        if (auto* popover = qobject_cast<Popover*>(widget)) {
            if (!popover->isShown())
                continue;
            editor = popover->contentWidget();
        } else if (!widget->isVisible() || Popover::enclosing(widget)) {
            continue;
        }
        const auto* content = dynamic_cast<const PopoverContent*>(editor);
        if (content && takes(*content))
            editors.append(editor);
    }
    return editors;
}

bool UnsavedChangeQuestion::mayDiscard(QWidget* parent, const Editors& editors)
{
    // The list may include editors without changes, as mayDeleteRecords() passes them. If none
    // holds changes, or the list is empty, the action goes on without a question.
    const bool holding = std::any_of(editors.cbegin(), editors.cend(), [](const auto& editor) {
        const auto* content = dynamic_cast<const PopoverContent*>(editor.data());
        return content && content->hasUnsavedChanges();
    });
    if (!holding)
        return true;
    const QMessageBox::StandardButton answer = Dialogs::alert(
        parent, Dialogs::Kind::Warning, tr("Discard your changes?"),
        tr("An editor holds changes that were not saved."),
        QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel,
        {{QMessageBox::Discard, tr("Discard Changes")}, {QMessageBox::Cancel, tr("Keep Editing")}});
    return answer == QMessageBox::Discard;
}

void UnsavedChangeQuestion::closeEditors(const Editors& editors)
{
    for (const QPointer<QWidget>& editor : editors) {
        if (!editor)
            continue;
        // An editor in a popover closes with the popover; one shown elsewhere has to close itself.
        if (Popover* popover = Popover::enclosing(editor))
            popover->close();
        else if (auto* content = dynamic_cast<PopoverContent*>(editor.data()))
            content->closeDiscarding();
    }
}

bool UnsavedChangeQuestion::mayLeaveEditors(QWidget* parent, const Popover* except)
{
    const Editors holding = shownEditors([except](const PopoverContent& content) {
        const auto* editor = dynamic_cast<const QWidget*>(&content);
        // Without the test for a null except, an editor outside any popover would be left out,
        // since both pointers would be null and compare equal.
        return content.hasUnsavedChanges() && (!except || Popover::enclosing(editor) != except);
    });
    if (!mayDiscard(parent, holding))
        return false;
    closeEditors(holding);
    return true;
}

bool UnsavedChangeQuestion::mayDeleteRecords(QWidget* parent, const QStringList& ids)
{
    // Editors without changes are gathered too, because they must close along with their records.
    // With ids "a" and "b", an editor reporting an empty ID and "b" matches through "b"; the empty
    // one is passed over.
    const Editors editing = shownEditors([&ids](const PopoverContent& content) {
        const QStringList edited = content.editedRecordIDs();
        return std::any_of(edited.cbegin(), edited.cend(),
                           [&ids](const QString& id) { return !id.isEmpty() && ids.contains(id); });
    });
    if (!mayDiscard(parent, editing))
        return false;
    closeEditors(editing);
    return true;
}

bool UnsavedChangeQuestion::mayCover(QWidget* window)
{
    const Editors leaving = shownEditors([window](const PopoverContent& content) {
        const auto* editor = dynamic_cast<const QWidget*>(&content);
        const Popover* popover = Popover::enclosing(editor);
        // A popover stays if it is shown over the window, any other editor if it lies in that
        // window itself.
        const bool stays = popover ? popover->isShownOver(window) : editor->window() == window;
        return content.hasUnsavedChanges() && !stays;
    });
    if (!mayDiscard(window, leaving))
        return false;
    closeEditors(leaving);
    return true;
}

bool UnsavedChangeQuestion::mayReplaceInventory(QWidget* parent, const Popover* except)
{
    // Checked first, so that a refusal neither asks about editors nor closes any.
    if (InventoryHold::isHeld()) {
        Dialogs::warning(parent, InventoryHold::busyText());
        return false;
    }
    return mayLeaveEditors(parent, except);
}

void UnsavedChangeQuestion::close()
{
    if (Popover* popover = Popover::enclosing(m_editor))
        popover->close();
    else
        m_editor->window()->close();
}

QHash<const QWidget*, QVariant> UnsavedChangeQuestion::state() const
{
    QHash<const QWidget*, QVariant> values;
    // The search goes through all levels and can also reach child widgets that are windows of
    // their own, which counts() filters out.
    for (const QWidget* widget : m_editor->findChildren<QWidget*>()) {
        if (!counts(widget))
            continue;
        if (QVariant value = shownValue(widget); value.isValid())
            values.insert(widget, value);
    }
    return values;
}

bool UnsavedChangeQuestion::counts(const QWidget* widget) const
{
    if (widget->window() != m_editor->window())
        return false;
    // Ignoring a container covers everything inside it; an entry whose widget was deleted is null
    // and skipped.
    for (const QPointer<QWidget>& ignored : m_ignored)
        if (ignored && (ignored == widget || ignored->isAncestorOf(widget)))
            return false;
    // The tabs of a tab view choose the page shown, no value.
    for (const QWidget* above = widget; above && above != m_editor; above = above->parentWidget())
        if (qobject_cast<const SegmentedControl*>(above) &&
            qobject_cast<const CustomizableTabView*>(above->parentWidget()))
            return false;
    return true;
}
