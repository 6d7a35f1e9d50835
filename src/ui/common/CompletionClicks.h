#pragma once

#include <QObject>
#include <QPointer>

class QCompleter;
class QWidget;

// A completion list shown under a field never takes a click meant for the form: a press
// outside it closes it and reaches the widget pressed, with its release, as if no list had been
// there (QCompleter itself keeps such a press, and the typing that follows lands in the field
// the list belongs to); and a list that offers only what is typed already closes, so that it
// does not lie over the next field when the user clicks there.
//
//     CompletionClicks::passOn(combo->completer());
class CompletionClicks : public QObject {
    Q_OBJECT

public:
    static void passOn(QCompleter* completer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CompletionClicks(QCompleter* completer, QWidget* popup);

    bool offersOnlyTheTyping() const;
    // The press goes to the widget under it, which takes the keyboard as a click gives it.
    void pressOn(QWidget* target, const QEvent& press);
    bool passRelease(QObject* watched, QEvent* event);

    QCompleter* m_completer;
    QWidget* m_popup;
    // Where the release of a press passed on goes, until it comes.
    QPointer<QWidget> m_pressed;
    bool m_passing = false;
};
