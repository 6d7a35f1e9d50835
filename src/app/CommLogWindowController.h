#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

// The log sheet: one scrolling text over a dark ground, with Clear and Close.
class CommLogWindowController : public QDialog {
    Q_OBJECT

public:
    explicit CommLogWindowController(QWidget* parent = nullptr);

    QTextEdit* textView() const { return m_textView; }
    QPushButton* clearButton() const { return m_clearButton; }
    QPushButton* closeButton() const { return m_closeButton; }

private:
    QTextEdit* m_textView;
    QPushButton* m_clearButton;
    QPushButton* m_closeButton;
};
