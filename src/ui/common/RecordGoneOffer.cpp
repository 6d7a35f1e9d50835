/*
 * Tells the user in the editor's error label why nothing could be saved, then asks what to do with
 * the typing. Each entry point sets the text first and then opens a question whose answer arrives
 * in a callback. Only recordGone() can offer a new record; the other cases share askToDiscard().
 */
#include "RecordGoneOffer.h"

#include "Dialogs.h"

#include <QLabel>
#include <QPointer>

namespace {

void tell(QLabel* errorLabel, const QString& text)
{
    errorLabel->setText(text);
    errorLabel->show();
}

} // namespace

void RecordGoneOffer::recordGone(QWidget* editor, QLabel* errorLabel,
                                 std::function<void()> keepAsNew, std::function<void()> discard)
{
    tell(errorLabel, tr("This record is no longer in the inventory: it was deleted, or the "
                        "inventory was reloaded or replaced. Nothing was saved."));
    // Without a way to keep the typing, the Save button would have nothing to run.
    if (!keepAsNew) {
        askToDiscard(editor, std::move(discard));
        return;
    }
    // The answer can come after the editor is destroyed, which sets this pointer to null. The
    // callbacks RecordEditor passes use the editor directly, so they must not run then.
    QPointer<QWidget> shown = editor;
    Dialogs::ask(editor, tr("Save what you typed as a new record?"),
                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                 {{QMessageBox::Save, tr("Save as New Record")},
                  {QMessageBox::Discard, tr("Discard Changes")},
                  {QMessageBox::Cancel, tr("Keep Editing")}},
                 [shown, keepAsNew = std::move(keepAsNew),
                  discard = std::move(discard)](QMessageBox::StandardButton answer) {
                     if (!shown)
                         return;
                     // Cancel matches neither branch: the editor stays open with its typing and
                     // the error text.
                     if (answer == QMessageBox::Save)
                         keepAsNew();
                     else if (answer == QMessageBox::Discard)
                         discard();
                 });
}

void RecordGoneOffer::ownerGone(QWidget* editor, QLabel* errorLabel, std::function<void()> discard)
{
    tell(errorLabel, tr("The item or location this record is for is no longer in the inventory: "
                        "it was deleted, or the inventory was reloaded or replaced. Nothing was "
                        "saved."));
    askToDiscard(editor, std::move(discard));
}

void RecordGoneOffer::inventoryGone(QWidget* editor, QLabel* errorLabel,
                                    std::function<void()> discard)
{
    tell(errorLabel, tr("The inventory this was made from is no longer open: it was reloaded or "
                        "replaced. Nothing was saved."));
    askToDiscard(editor, std::move(discard));
}

void RecordGoneOffer::askToDiscard(QWidget* editor, std::function<void()> discard)
{
    QPointer<QWidget> shown = editor;
    Dialogs::ask(
        editor, tr("Discard your changes?"), QMessageBox::Discard | QMessageBox::Cancel,
        {{QMessageBox::Discard, tr("Discard Changes")}, {QMessageBox::Cancel, tr("Keep Editing")}},
        [shown, discard = std::move(discard)](QMessageBox::StandardButton answer) {
            // Keep Editing does nothing here, so the form and the message above it remain.
            if (shown && answer == QMessageBox::Discard)
                discard();
        });
}
