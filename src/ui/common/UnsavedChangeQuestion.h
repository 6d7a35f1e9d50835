#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

class Popover;
class PopoverContent;
class QWidget;

// Asks before an editor closes with typing the user has not saved. It remembers what the
// editor's fields, boxes and pop-ups show once the form is filled; a close the user starts
// (Popover::requestClose()) then goes ahead at once while the form shows what it was filled
// with, and otherwise asks "Discard your changes?": Discard closes the editor, which takes its
// changes back as any close does, and Keep Editing leaves it open as it was (and tells its
// popover so, Popover::keepOpen()).
//
//     bool MyEditor::popoverShouldClose(Popover*)
//     {
//         return m_closeQuestion->mayClose(m_closeQuestion->formChanged());
//     }
class UnsavedChangeQuestion : public QObject {
    Q_OBJECT

public:
    // Watches the editor's own window: widgets of windows it owns (a calendar, a nested
    // popover) are no part of its form.
    explicit UnsavedChangeQuestion(QWidget* editor);

    // What the form shows now counts as unchanged: after filling it.
    void remember();
    // A control whose state is no input, such as a row of tab buttons, and everything in it.
    void ignore(QWidget* control);
    // Whether a control shows another text, choice or state than remembered.
    bool formChanged() const;
    // The answer to Popover's question: true when nothing changed; otherwise asks, and closes
    // the editor's popover (its window) once the user chooses to discard.
    bool mayClose(bool changed);
    // The way out of the inventory (quitting, closing the window, opening another inventory, a
    // restore) asks the same before it goes on, when a shown editor holds changes: Discard
    // closes every such editor, which takes its changes back; Keep Editing (the default) stops
    // the way out. True when it may go on. The editor in except is left out: the one whose
    // own save is what asks.
    static bool mayLeaveEditors(QWidget* parent, const Popover* except = nullptr);
    // A delete of records asks the same when an editor open on one of them (or on a record
    // of theirs, see PopoverContent::editedRecordIDs()) holds changes; Keep Editing (the
    // default) stops the delete. Every editor open on them closes, as they go. True when the
    // delete may go on.
    static bool mayDeleteRecords(QWidget* parent, const QStringList& ids);
    template <class Records> static QStringList idsOf(const Records& records)
    {
        QStringList ids;
        for (const auto& record : records)
            if (record && record->ID)
                ids.append(*record->ID);
        return ids;
    }
    // A cover over window (the password lock) keeps the editors shown over it (their popovers
    // suspended) and closes every other window: an editor there that holds changes cannot
    // stay, and the cover asks about it first as mayLeaveEditors does. True when it may go on.
    static bool mayCover(QWidget* window);
    // A way out that replaces the inventory's records is refused, with the reason, while a
    // report, backup or restore holds the inventory; otherwise asks as mayLeaveEditors.
    static bool mayReplaceInventory(QWidget* parent, const Popover* except = nullptr);

private:
    using Editors = QList<QPointer<QWidget>>;

    // The editors shown (PopoverContent) that takes.
    static Editors shownEditors(const std::function<bool(const PopoverContent&)>& takes);
    // Asks when one of the editors holds changes; true when the user lets them go.
    static bool mayDiscard(QWidget* parent, const Editors& editors);
    // Each editor closes as a close the user let go through, taking its changes back.
    static void closeEditors(const Editors& editors);
    QHash<const QWidget*, QVariant> state() const;
    bool counts(const QWidget* widget) const;
    void close();

    QWidget* m_editor;
    QList<QPointer<QWidget>> m_ignored;
    QHash<const QWidget*, QVariant> m_remembered;
    bool m_asking = false;
};
