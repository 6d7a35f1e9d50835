/*
 * Replaces the application's dialog answerer with a queue. A request is recorded, shown to the
 * observer and then answered from the front of the queue. The installed lambda holds this, so the
 * destructor must clear it.
 */
#include "ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::setAnswerer([this](const Dialogs::Request& request) {
        m_requests.append(request);
        if (m_look)
            m_look(request);
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        // With the queue empty, only a request that offers Ok gets it; otherwise the default
        // Answer stands.
        Dialogs::Answer answer;
        if (request.buttons.testFlag(QMessageBox::Ok))
            answer.button = QMessageBox::Ok;
        return answer;
    });
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::setAnswerer({});
}

void ScriptedDialogs::answerButton(QMessageBox::StandardButton button)
{
    Dialogs::Answer answer;
    answer.button = button;
    m_answers.append(answer);
}

void ScriptedDialogs::answerPaths(const QStringList& paths)
{
    Dialogs::Answer answer;
    answer.paths = paths;
    m_answers.append(answer);
}

void ScriptedDialogs::answerPrint(const QString& pdf)
{
    Dialogs::Answer answer;
    answer.button = QMessageBox::Ok;
    answer.paths = {pdf};
    m_answers.append(answer);
}
