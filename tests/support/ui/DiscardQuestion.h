#pragma once

#include "ScriptedDialogs.h"

#include "ui/common/Popover.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The question an editor's popover asks before typing is thrown away, as a person meets it.
namespace DiscardQuestion {

// Escape in the field: an untouched editor closes at once; one typed in asks first, keeps the
// typing while the user keeps editing, and closes once the user discards.
inline void escapeAfter(bool typed, Popover* shown, QLineEdit* field, ScriptedDialogs& dialogs)
{
    // A popover that closes may be deleted with its editor.
    const QPointer<Popover> popover = shown;
    if (typed) {
        QTest::keyClicks(field, "Typed");
        dialogs.answerButton(QMessageBox::Cancel);
    }
    QTest::keyClick(field, Qt::Key_Escape);
    if (!typed) {
        QTRY_VERIFY(!popover || !popover->isShown());
        QVERIFY(dialogs.requests().isEmpty());
        return;
    }
    QTRY_COMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().text, QString("Discard your changes?"));
    QTest::qWait(20); // the answer comes
    QVERIFY(popover->isShown());
    QCOMPARE(field->text(), QString("Typed"));
    dialogs.answerButton(QMessageBox::Discard);
    QTest::keyClick(field, Qt::Key_Escape);
    QTRY_VERIFY(!popover || !popover->isShown());
}

// Typing in the editor's field, then a press at a point of the list it points into (another
// row): the editor stays open with the typing and asks nothing. The press is the list's.
inline void keptThroughAPressInItsList(QWidget* listViewport, const QPoint& at, Popover* popover,
                                       QLineEdit* field, const ScriptedDialogs& dialogs)
{
    QVERIFY(popover->isShown());
    QTest::keyClicks(field, "Typed");
    const QString typed = field->text();
    QTest::mouseClick(listViewport, Qt::LeftButton, {}, at);
    QTest::qWait(20); // a question would come now
    QVERIFY(popover->isShown());
    QCOMPARE(field->text(), typed);
    QVERIFY(dialogs.requests().isEmpty());
}

} // namespace DiscardQuestion
