/*
 * Builds the welcome dialog's widgets and nested layouts once, in the constructor, and connects no
 * signals itself; the controls are reached through the getters. The widgets are made without a
 * parent and become the dialog's children when the layouts holding them are joined to its main
 * layout.
 */
#include "OnboardingSheet.h"

#include "SlideView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OnboardingSheet::OnboardingSheet(QWidget* parent)
    : QDialog(parent), m_onboardSliderView(new SlideView),
      m_hideWelcomeWindow(new QCheckBox(tr("Show this welcome window at start"))),
      m_notifyOnUpdatesCheck(new QCheckBox(tr("Tell me when a new version is available"))),
      m_collectDataCheck(new QCheckBox(tr("Allow anonymous usage and crash reports"))),
      m_collectDataHelpButton(new QPushButton(QStringLiteral("?"))),
      m_useSampleDataBtn(new QPushButton(tr("Start with Sample Data..."))),
      m_closeButton(new QPushButton(tr("Get Started"))),
      m_onboardingtextCtl(new QLabel(tr("Welcome to Stowbook: the inventory of everything your "
                                        "household owns.")))
{
    setWindowTitle(tr("Welcome to Stowbook"));
    // Blocks input to the window it belongs to, not to the whole application.
    setWindowModality(Qt::WindowModal);
    QFont heading = m_onboardingtextCtl->font();
    // Scaled from the label's default font, so 10 points become 13.
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    heading.setBold(true);
    m_onboardingtextCtl->setFont(heading);
    m_onboardingtextCtl->setAlignment(Qt::AlignCenter);
    m_onboardingtextCtl->setWordWrap(true);
    // As wide as its preferred height, which makes the button about square.
    m_collectDataHelpButton->setFixedWidth(m_collectDataHelpButton->sizeHint().height());
    m_collectDataHelpButton->setToolTip(tr("What is sent?"));
    // Return presses this button unless another push button has the focus.
    m_closeButton->setDefault(true);

    auto* privacy = new QHBoxLayout;
    privacy->addWidget(m_collectDataCheck);
    privacy->addWidget(m_collectDataHelpButton);
    privacy->addStretch();
    auto* settings = new QVBoxLayout;
    settings->addWidget(m_hideWelcomeWindow);
    settings->addWidget(m_notifyOnUpdatesCheck);
    settings->addLayout(privacy);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_useSampleDataBtn);
    buttons->addWidget(m_closeButton);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(settings, 1);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_onboardingtextCtl);
    // The stretch gives the slides the extra height when the sheet grows.
    layout->addWidget(m_onboardSliderView, 1);
    layout->addLayout(bottom);
    resize(680, 600);
}

const QStringList& OnboardingSheet::slideNames()
{
    // Built at the first call and kept to the end of the program, so the returned reference stays
    // valid.
    static const QStringList names = {QStringLiteral("Slide_1"), QStringLiteral("Slide_2"),
                                      QStringLiteral("Slide_3"), QStringLiteral("Slide_4"),
                                      QStringLiteral("Slide_5")};
    return names;
}
