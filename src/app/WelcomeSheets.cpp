/*
 * Creates and reopens the welcome and what's-new sheets and links the welcome sheet's controls to
 * the user defaults. Opening copies the stored settings into the boxes, and a click on a box
 * writes its setting back. The sheets and popovers are held by pointers that turn null when the
 * object is destroyed, which is how the code knows to make a new one. The handlers for the boxes
 * and popovers read the welcome sheet directly, so it must have been made before they are called.
 */
#include "WelcomeSheets.h"

#include "AskSampleData.h"
#include "OnboardingSheet.h"
#include "PopoverToggle.h"
#include "PrivacyPolicyVC.h"
#include "SettingKeys.h"
#include "SlideView.h"
#include "UsageReporter.h"
#include "WelcomeSlide.h"
#include "WhatsNewSheet.h"
#include "WhatsnewManager.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "ui/common/Popover.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>

namespace {

// The page the translation names for it, where there is one.
QString localizedPage(const QString& path)
{
    // The path itself is the text to translate. A translation that names no existing file falls
    // back to the given path.
    const QString translated = QCoreApplication::translate("WelcomeSheets", qPrintable(path));
    return QFileInfo(translated).isFile() ? translated : path;
}

QUrl pageUrl(const QString& path)
{
    // A resource path such as ":/page.html" becomes "qrc:/page.html", the form a URL needs; other
    // paths are taken as local files.
    if (path.startsWith(QLatin1Char(':')))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

} // namespace

WelcomeSheets::WelcomeSheets(QWidget* mainWindow, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow)
{
}

WhatsNewSheet* WelcomeSheets::whatsNewSheet() const
{
    return m_whatsNewSheet;
}

OnboardingSheet* WelcomeSheets::onboardingSheet() const
{
    return m_onboardingSheet;
}

Popover* WelcomeSheets::UseSampleDataWarningPopover() const
{
    return m_useSampleDataWarningPopover;
}

Popover* WelcomeSheets::privacyPolicyPopover() const
{
    return m_privacyPolicyPopover;
}

void WelcomeSheets::showWhatsNewView()
{
    const QString page = localizedPage(m_whatsNewPage);
    // Checked before anything is made, so a missing page neither opens an empty sheet nor gets
    // marked as shown.
    if (!QFileInfo(page).isFile())
        return;
    if (!m_whatsNewSheet) {
        m_whatsNewSheet = new WhatsNewSheet(m_mainWindow);
        handKeyboardBackOnClose(m_whatsNewSheet);
    }
    m_whatsNewSheet->open();
    m_whatsNewSheet->showPage(pageUrl(page));
    WhatsnewManager::shared()->shown();
}

void WelcomeSheets::closeWhatsnewSheet()
{
    if (m_whatsNewSheet)
        m_whatsNewSheet->reject();
}

void WelcomeSheets::showOnboardingView(bool atStart)
{
    if (!m_onboardingSheet)
        loadOnboardingSheet();
    // Outside the start the button is shown whatever the inventory holds, and the items are not
    // even counted; at start a single item is enough to hide it.
    m_onboardingSheet->useSampleDataBtn()->setVisible(
        !atStart || QNData::shared()->primaryItemCounts().total() == 0);
    m_onboardingSheet->open();
    // The stored keys say "hide" and "don't", while the boxes say the opposite, so the values are
    // turned over here and again when written: HideOnboarding true leaves the box unticked.
    m_onboardingSheet->hideWelcomeWindow()->setChecked(
        !UserDefaults::boolForKey(SettingKeys::HideOnboarding));
    m_onboardingSheet->notifyOnUpdatesCheck()->setChecked(
        !UserDefaults::boolForKey(SettingKeys::DontNotifyOnUpdate));
    // Not read from the key directly, because a key that was never written must leave this box
    // unticked.
    m_onboardingSheet->collectDataCheck()->setChecked(UsageReporter::allowedByUser());
}

void WelcomeSheets::loadOnboardingSheet()
{
    m_onboardingSheet = new OnboardingSheet(m_mainWindow);
    handKeyboardBackOnClose(m_onboardingSheet);
    // Slides are numbered from 1, while their place in the slider counts from 0: slide 1 is at
    // index 0.
    for (int number = 1; number <= WelcomeSlide::slideCount; ++number)
        m_onboardingSheet->onboardSliderView()->addSlide(new WelcomeSlide(number));
    // Clicks only: setting the boxes from the user defaults writes nothing back.
    connect(m_onboardingSheet->hideWelcomeWindow(), &QCheckBox::clicked, this,
            &WelcomeSheets::onboardingHideAction);
    connect(m_onboardingSheet->notifyOnUpdatesCheck(), &QCheckBox::clicked, this,
            &WelcomeSheets::notifyOnUpdatesChanged);
    connect(m_onboardingSheet->collectDataCheck(), &QCheckBox::clicked, this,
            &WelcomeSheets::collectDataChenged);
    connect(m_onboardingSheet->collectDataHelpButton(), &QPushButton::clicked, this,
            &WelcomeSheets::collectDataHelpClicked);
    connect(m_onboardingSheet->useSampleDataBtn(), &QPushButton::clicked, this,
            &WelcomeSheets::useSampleDataClickHandler);
    connect(m_onboardingSheet->closeButton(), &QPushButton::clicked, this,
            &WelcomeSheets::closeOnboardingSheet);
}

// The keyboard goes back to the window once the sheet is gone, as a window manager hands it back.
void WelcomeSheets::handKeyboardBackOnClose(QDialog* sheet)
{
    // The window is the context object, so the connection ends with it and the lambda cannot run
    // on a destroyed window.
    connect(sheet, &QDialog::finished, m_mainWindow,
            [window = m_mainWindow] { window->activateWindow(); });
}

void WelcomeSheets::closeOnboardingSheet()
{
    if (m_onboardingSheet)
        m_onboardingSheet->reject();
}

void WelcomeSheets::onboardingHideAction()
{
    UserDefaults::setValue(SettingKeys::HideOnboarding,
                           m_onboardingSheet->hideWelcomeWindow()->checkState() != Qt::Checked);
}

void WelcomeSheets::notifyOnUpdatesChanged()
{
    UserDefaults::setValue(SettingKeys::DontNotifyOnUpdate,
                           m_onboardingSheet->notifyOnUpdatesCheck()->checkState() != Qt::Checked);
}

void WelcomeSheets::collectDataChenged()
{
    // Any state but unticked counts as on, whereas the two handlers above ask for fully ticked.
    const bool on = m_onboardingSheet->collectDataCheck()->checkState() != Qt::Unchecked;
    UserDefaults::setValue(SettingKeys::DontUseReporter, !on);
    // Storing the choice alone would not reach the running reporter, so its switch is set too.
    UsageReporter::shared().setServicesEnabled(on);
}

void WelcomeSheets::collectDataHelpClicked()
{
    // The member is handed over so that a second click finds the open popover and closes it. The
    // lambda makes the content.
    PopoverToggle::toggle(m_privacyPolicyPopover, m_onboardingSheet,
                          m_onboardingSheet->collectDataHelpButton(), Qt::TopEdge,
                          [] { return new PrivacyPolicyVC; });
}

void WelcomeSheets::useSampleDataClickHandler()
{
    // The counts are read inside the lambda, when the question is made, and not when the button is
    // connected.
    PopoverToggle::toggle(m_useSampleDataWarningPopover, m_onboardingSheet,
                          m_onboardingSheet->useSampleDataBtn(), Qt::TopEdge,
                          [] { return new AskSampleData(QNData::shared()->primaryItemCounts()); });
}
