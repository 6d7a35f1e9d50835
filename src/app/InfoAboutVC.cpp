/*
 * Builds the about box and fills it in when it is first shown. The constructor only lays out empty
 * labels, and setAGFieldWithUrlStr() only stores the links. The first showEvent() calls
 * viewDidLoad(), which copies version, build and links into the labels, so the links must be set
 * before then.
 */
#include "InfoAboutVC.h"

#include "BundleInfo.h"
#include "ui/common/NamedImages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void makeLink(QLabel* label, const QString& link)
{
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
    // An empty link keeps the label's present text; the label still becomes a rich text field that
    // opens links in the browser.
    if (!link.isEmpty())
        label->setText(link);
}

} // namespace

InfoAboutVC::InfoAboutVC(QWidget* parent)
    : QDialog(parent), m_versionNumber(new QLabel), m_buildNumber(new QLabel),
      m_agHyperlink(new QLabel), m_privacyPolicy(new QLabel),
      m_closeBtn(new QPushButton(tr("Close")))
{
    setWindowTitle(tr("About Stowbook"));
    setWindowModality(Qt::WindowModal);
    // Stays hidden until viewDidLoad() has the link to put in it.
    m_privacyPolicy->hide();

    auto* icon = new QLabel;
    icon->setPixmap(NamedImages::applicationIcon().pixmap(96, 96));
    auto* name = new QLabel(QStringLiteral("<b>Stowbook</b>"));
    name->setStyleSheet(QStringLiteral("font-size: 18pt"));
    auto* tagline = new QLabel(tr("The inventory of your household's possessions."));

    auto* numbers = new QFormLayout;
    numbers->addRow(tr("Version:"), m_versionNumber);
    numbers->addRow(tr("Build:"), m_buildNumber);
    for (QLabel* number : {m_versionNumber, m_buildNumber}) {
        // Plain text shows the numbers literally, even if they contain markup characters, and the
        // mouse can select them for copying.
        number->setTextFormat(Qt::PlainText);
        number->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(tagline);
    text->addLayout(numbers);
    text->addWidget(m_agHyperlink);
    text->addWidget(m_privacyPolicy);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeBtn);
    m_closeBtn->setDefault(true);
    connect(m_closeBtn, &QPushButton::clicked, this, &InfoAboutVC::closeAction);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void InfoAboutVC::setAGFieldWithUrlStr(const QString& urlStr, const QString& privacyStr)
{
    m_urlStr = urlStr;
    m_urlPrivacyStr = privacyStr;
}

void InfoAboutVC::showEvent(QShowEvent* event)
{
    // Show events come again each time the dialog reappears; the flag limits the filling to the
    // first, so links stored later do not reach the labels unless viewDidLoad() is called again.
    if (!m_loaded) {
        m_loaded = true;
        viewDidLoad();
    }
    QDialog::showEvent(event);
}

void InfoAboutVC::viewDidLoad()
{
    m_versionNumber->setText(BundleInfo::shortVersion());
    m_buildNumber->setText(BundleInfo::buildNumber());
    makeLink(m_agHyperlink, m_urlStr);
    m_privacyPolicy->show();
    makeLink(m_privacyPolicy, m_urlPrivacyStr);
}

void InfoAboutVC::closeAction()
{
    close();
}
