#pragma once

#include <QCoreApplication>

#include <functional>

class QLabel;
class QWidget;

// What an editor does when the record it was opened on, or the item or location a new record
// is for, is no longer in the open inventory (deleted, or the inventory reloaded, restored or
// replaced meanwhile): its error line says so, nothing is saved, and it asks. The user keeps
// the typing as a new record (keepAsNew, which saves it so), discards it (discard, which closes
// the editor as Cancel does) or keeps editing. Where the owner is gone no new record can take
// the typing (its owner is gone too, or the form cannot make one: keepAsNew empty): only
// discarding is offered. Neither is called once the editor is gone.
class RecordGoneOffer {
    Q_DECLARE_TR_FUNCTIONS(RecordGoneOffer)

public:
    static void recordGone(QWidget* editor, QLabel* errorLabel, std::function<void()> keepAsNew,
                           std::function<void()> discard);
    static void ownerGone(QWidget* editor, QLabel* errorLabel, std::function<void()> discard);
    // The inventory the editor's form was filled from is no longer the open one, and the form
    // holds nothing a record of the open one could take.
    static void inventoryGone(QWidget* editor, QLabel* errorLabel, std::function<void()> discard);

private:
    static void askToDiscard(QWidget* editor, std::function<void()> discard);
};
