/*
 * Keeps track of one screen's latest popover and editor, and builds a new pair for each opening.
 * open() first tries closeShown() and calls show() only if nothing was open. Both are held in
 * QPointers, which turn null when the popover deletes itself after closing, so a closed editor
 * counts as not shown.
 */
#include "EditorOpener.h"

#include "Popover.h"
#include "RecordEditor.h"

EditorOpener::EditorOpener(QWidget* screen, HandOver adding)
    : QObject(screen), m_screen(screen), m_adding(adding)
{
}

bool EditorOpener::isShown() const
{
    return m_popover && m_popover->isShown();
}

void EditorOpener::close()
{
    if (isShown())
        m_popover->close();
}

// The command given again: the user closes the editor, which asks first when it holds changes.
bool EditorOpener::closeShown()
{
    if (!isShown())
        return false;
    // The user may decide to keep the editor, yet the result is still true, so open() makes no
    // second one.
    m_popover->requestClose();
    return true;
}

void EditorOpener::show(RecordEditor* editor, std::function<void()> handRecord, const Owner& owner,
                        QWidget* anchor, const QRect& rect)
{
    // An earlier popover still fading out drops itself once closed.
    auto* popover = new Popover(m_screen);
    popover->setContentWidget(editor);
    popover->setDefaultProperties_ItemEdit();
    popover->setBehavior(Popover::ApplicationDefined);
    popover->setCanBecomeKey(true);
    m_popover = popover;
    m_editor = editor;
    // Connected before showRelativeTo(), which sets the showing off. The owner is captured by
    // value because the caller's may be a temporary.
    connect(popover, &Popover::popoverWillShow, editor,
            [editor, handRecord, owner, adding = m_adding] {
                const auto handOwner = [editor, &owner] {
                    editor->setInventoryItemID(owner.ID);
                    editor->setInventoryItemName(owner.name);
                };
                if (handRecord) {
                    handRecord();
                    handOwner();
                    editor->setValues();
                } else {
                    // AroundOwner passes both tests and fills twice, OwnerAfter only this one,
                    // OwnerFirst only the one below.
                    if (adding != HandOver::OwnerFirst)
                        editor->setValues();
                    handOwner();
                    if (adding != HandOver::OwnerAfter)
                        editor->setValues();
                }
            });
    // Captures this popover rather than m_popover, so a save closes the editor's own popover even
    // if a newer one has opened.
    connect(editor, &RecordEditor::saved, popover, [popover] {
        if (popover->isShown())
            popover->close();
    });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    popover->showRelativeTo(rect, anchor, Qt::TopEdge);
}
