/*
 * Lays out a bold title, a wrapped message and two buttons whose clicks reach virtual methods, so
 * a subclass changes an answer's effect without touching the connections.
 */
#include "QuestionContent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QuestionContent::QuestionContent(const QString& title, const QString& message,
                                 const QString& okText, QWidget* parent)
    : QWidget(parent), m_titleCtl(new QLabel(title)), m_messageCtl(new QLabel(message)),
      m_okButton(new QPushButton(okText)), m_cancelButton(new QPushButton(tr("Cancel")))
{
    QFont bold = m_titleCtl->font();
    bold.setBold(true);
    m_titleCtl->setFont(bold);
    m_messageCtl->setWordWrap(true);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, [this] { okActionClick(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelActionClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleCtl);
    layout->addWidget(m_messageCtl);
    layout->addLayout(buttons);
    // The wrapped message needs a definite width for its height to follow from.
    setFixedWidth(340);
}

void QuestionContent::okActionClick()
{
    // window() is the top-level widget around the content; an override that should still close it
    // has to call this method.
    window()->close();
}

void QuestionContent::cancelActionClick()
{
    window()->close();
}
