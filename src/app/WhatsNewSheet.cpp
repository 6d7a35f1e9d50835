#include "WhatsNewSheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

WhatsNewSheet::WhatsNewSheet(QWidget* parent) : QDialog(parent), m_whatsNewWV(new QTextBrowser)
{
    setWindowTitle(tr("What's New in Stowbook"));
    setWindowModality(Qt::WindowModal);
    m_whatsNewWV->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_whatsNewWV);
    layout->addWidget(buttons);
    resize(620, 520);
}

// Read afresh at each showing; the page sets no colours, so it follows the appearance.
void WhatsNewSheet::showPage(const QUrl& page)
{
    m_whatsNewWV->clear();
    m_whatsNewWV->setSource(page);
}
