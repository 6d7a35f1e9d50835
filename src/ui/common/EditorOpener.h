#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Popover;
class QWidget;
class RecordEditor;

// How a screen opens one kind of record editor: a new popover with a new editor at each
// opening, and the same command again closes the editor that is shown (asking first when it
// holds changes).
//
//     m_policyEditor = new EditorOpener(this);
//     m_policyEditor->open<EditInsuranceCtl>(button, {}, policy, {itemID, itemName});
//
// The popover is application-defined (no click elsewhere closes it), opens above the
// rectangle where it fits and is dropped once closed. The data is handed over just before it
// shows: for an edit the record, the owner and then setValues(); for a new record
// setValues(), the owner and setValues() again, so that the owner's name shows (an opener can
// be made to hand a new record's owner after the one filling, or before it). The opener
// closes the popover on its own editor's saved(); the screen still reloads on the editor's
// notifications.
class EditorOpener : public QObject {
    Q_OBJECT

public:
    struct Owner {
        QString ID;
        std::optional<QString> name;
    };

    // How a new record's editor gets its owner: between two fillings, after its one filling,
    // or before it.
    enum class HandOver { AroundOwner, OwnerAfter, OwnerFirst };

    explicit EditorOpener(QWidget* screen, HandOver adding = HandOver::AroundOwner);

    // Anchor and rect as Popover::showRelativeTo takes them (a null rect is the whole anchor).
    // Returns the new editor, or none when the command closed the one shown.
    template <class Editor, class Record>
    Editor* open(QWidget* anchor, const QRect& rect, std::shared_ptr<Record> record,
                 const Owner& owner)
    {
        if (closeShown())
            return nullptr;
        auto* editor = new Editor;
        std::function<void()> handRecord;
        if (record)
            handRecord = [editor, record] { editor->setObjectRecord(record); };
        show(editor, std::move(handRecord), owner, anchor, rect);
        return editor;
    }

    // The popover of the last opening while it exists, and its editor.
    Popover* popover() const { return m_popover; }
    RecordEditor* editor() const { return m_editor; }
    bool isShown() const;
    void close();

private:
    // Closes a shown editor as the user does; true when there was one.
    bool closeShown();
    void show(RecordEditor* editor, std::function<void()> handRecord, const Owner& owner,
              QWidget* anchor, const QRect& rect);

    QWidget* m_screen;
    HandOver m_adding;
    QPointer<Popover> m_popover;
    QPointer<RecordEditor> m_editor;
};
