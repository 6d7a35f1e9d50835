/*
 * Lays out a window-modal log dialog with a read-only text view and two buttons. The constructor
 * connects neither button and adds no text; the code that opens the dialog reaches all three
 * through the accessors.
 */
#include "CommLogWindowController.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

CommLogWindowController::CommLogWindowController(QWidget* parent)
    : QDialog(parent), m_textView(new QTextEdit), m_clearButton(new QPushButton(tr("Clear"))),
      m_closeButton(new QPushButton(tr("Close")))
{
    setWindowTitle(tr("Log"));
    setWindowModality(Qt::WindowModal);
    m_textView->setReadOnly(true);
    // Long entries stay on one line and scroll sideways, so each log line remains one row.
    m_textView->setLineWrapMode(QTextEdit::NoWrap);
    // The logs' colours (light grey text, white on red and orange) are meant for a dark ground,
    // whatever the appearance.
    QPalette palette = m_textView->palette();
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1f, 0x22));
    palette.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    m_textView->setPalette(palette);
    m_closeButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_clearButton);
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_textView);
    layout->addLayout(buttons);
    resize(760, 520);
}
