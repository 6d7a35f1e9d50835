#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The content of a small question popover: a title, a message and OK and Cancel. Both buttons
// close the window the content is shown in; a subclass adds what OK does.
class QuestionContent : public QWidget {
    Q_OBJECT

public:
    QuestionContent(const QString& title, const QString& message, const QString& okText,
                    QWidget* parent = nullptr);

    virtual void okActionClick();
    virtual void cancelActionClick();

    QLabel* titleCtl() const { return m_titleCtl; }
    QLabel* messageCtl() const { return m_messageCtl; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

private:
    QLabel* m_titleCtl;
    QLabel* m_messageCtl;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
