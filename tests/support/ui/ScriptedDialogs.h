#pragma once

#include "ui/common/Dialogs.h"

#include <QList>

// Answers every dialog for one test, from answers queued in advance, and records what was
// asked. A dialog without a queued answer gets Ok (alerts), the default no-answer for
// questions, or no path (file dialogs).
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void answerButton(QMessageBox::StandardButton button);
    void answerPaths(const QStringList& paths);
    // A print panel answered Ok, printing into the PDF file.
    void answerPrint(const QString& pdf);
    const QList<Dialogs::Request>& requests() const { return m_requests; }

private:
    QList<Dialogs::Answer> m_answers;
    QList<Dialogs::Request> m_requests;
};
