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
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return QVariantList{combo->currentIndex(), combo->currentText()};
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (const auto* tokens = qobject_cast<const TokenField*>(widget))
        return tokens->objectValue();
    // A button's title may name a choice, such as a borrower.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QVariantList{button->isCheckable() && button->isChecked(), button->text()};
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
    m_ignored.append(control);
}

bool UnsavedChangeQuestion::formChanged() const
{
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
    if (m_asking)
        return false;
    m_asking = true;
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
    return false;
}

bool UnsavedChangeQuestion::mayLeaveEditors(QWidget* parent, const Popover* except)
{
    QList<QPointer<Popover>> holding;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* popover = qobject_cast<Popover*>(widget);
        if (popover == except)
            continue;
        const auto* content =
            popover ? dynamic_cast<const PopoverContent*>(popover->contentWidget()) : nullptr;
        if (content && popover->isShown() && content->hasUnsavedChanges())
            holding.append(popover);
    }
    if (holding.isEmpty())
        return true;
    const QMessageBox::StandardButton answer = Dialogs::alert(
        parent, Dialogs::Kind::Warning, tr("Discard your changes?"),
        tr("An editor holds changes that were not saved."),
        QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel,
        {{QMessageBox::Discard, tr("Discard Changes")}, {QMessageBox::Cancel, tr("Keep Editing")}});
    if (answer != QMessageBox::Discard)
        return false;
    for (const QPointer<Popover>& popover : std::as_const(holding))
        if (popover)
            popover->close();
    return true;
}

bool UnsavedChangeQuestion::mayReplaceInventory(QWidget* parent, const Popover* except)
{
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
