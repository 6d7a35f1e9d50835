#pragma once

#include "ui/common/Dialogs.h"

#include <QList>

#include <functional>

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
    // Called with each request while it is asked, before it is answered: what a test sees
    // there is what the user sees beside the dialog.
    void whileAsked(std::function<void(const Dialogs::Request&)> look) { m_look = std::move(look); }

private:
    QList<Dialogs::Answer> m_answers;
    QList<Dialogs::Request> m_requests;
    std::function<void(const Dialogs::Request&)> m_look;
};
