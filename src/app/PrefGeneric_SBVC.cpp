/*
 * Builds a settings pane of two groups and carries each change to where it is kept. The first
 * appearance fills both groups; after that only the inventory group is filled again, when the open
 * root record is no longer the one m_filledFrom points to. Typed text goes straight into that
 * record and sets a flag that viewWillDisappear turns into a save, while the unit-price box saves
 * at once. The other controls write user defaults on each click, and some also apply the change,
 * post a notification or emit a signal.
 */
#include "PrefGeneric_SBVC.h"

#include "Appearance.h"
#include "PopoverToggle.h"
#include "SettingKeys.h"
#include "UsageReporter.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "ui/common/NamedColors.h"
#include "ui/common/Popover.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/SegmentedControl.h"
#include "util/WeightUnit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kUserLanguage = QStringLiteral("UserLanguageKey");
const QString kLanguages = QStringLiteral("AppleLanguages");
const QString kTrackValues = QStringLiteral("setTrackValues");

using Label = std::optional<QString> QNP_Model::*;
// Entry i belongs to the field at position i of m_labels, so both must keep the same order and
// length: position 2 is customC in the table and "Custom C" in the pane.
const Label kLabelFields[] = {&QNP_Model::customA, &QNP_Model::customB, &QNP_Model::customC,
                              &QNP_Model::customD, &QNP_Model::customE, &QNP_Model::customF,
                              &QNP_Model::customG};

// Makes one segment per label. Segment positions are also the numbers stored in the user defaults,
// so reordering the labels of a control would change the meaning of settings already stored.
SegmentedControl* segments(const QStringList& labels)
{
    auto* control = new SegmentedControl;
    control->setSegmentCount(int(labels.size()));
    for (int i = 0; i < labels.size(); ++i)
        control->setLabel(labels.at(i), i);
    return control;
}

} // namespace

// The controls are made without a parent; adding them to the group boxes' forms gives them one,
// and the object tree then deletes them.
PrefGeneric_SBVC::PrefGeneric_SBVC(QWidget* parent)
    : PreferencePane(parent), m_weightUnit(new QLineEdit),
      m_unitPrice(new QCheckBox(tr("Purchase prices are per unit"))),
      m_appearance(segments({tr("System"), tr("Light"), tr("Dark")})),
      m_language(segments({tr("System"), tr("English"), tr("Deutsch")})),
      m_startView(segments({tr("Dashboard"), tr("Inventory Items")})),
      m_showWelcomePage(new QCheckBox(tr("Show the welcome page at start"))),
      m_checkForUpdates(new QCheckBox(tr("Tell me when an update is available"))),
      m_usageReports(new QCheckBox(tr("Send anonymous usage and crash data"))),
      m_trackValues(new QCheckBox(tr("Track the value of new items"))),
      m_companionExchange(new QCheckBox(tr("Exchange with the companion app"))),
      m_helpButton(new QToolButton)
{
    auto* inventory = new QGroupBox(tr("This inventory"));
    auto* inventoryForm = new QFormLayout(inventory);
    // The count must match kLabelFields, which is indexed by position in m_labels when the fields
    // are filled and edited.
    for (int i = 0; i < 7; ++i) {
        const QChar letter(QLatin1Char(char('A' + i)));
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("c%1Name").arg(letter));
        field->setPlaceholderText(tr("Custom %1").arg(letter));
        // textEdited comes only from the user's typing and not from setText, so filling the fields
        // does not mark the pane as needing a save.
        connect(field, &QLineEdit::textEdited, this,
                [this, field] { controlTextDidChange(field); });
        m_labels.append(field);
        inventoryForm->addRow(tr("Label of custom field %1:").arg(letter), field);
    }
    m_weightUnit->setObjectName(QStringLiteral("weightUnit"));
    connect(m_weightUnit, &QLineEdit::textEdited, this,
            [this] { controlTextDidChange(m_weightUnit); });
    inventoryForm->addRow(tr("Weight unit:"), m_weightUnit);
    inventoryForm->addRow(m_unitPrice);
    // clicked is likewise not emitted by setChecked, so filling a box neither saves nor writes
    // anything.
    connect(m_unitPrice, &QCheckBox::clicked, this, &PrefGeneric_SBVC::unitPriceChange);

    auto* application = new QGroupBox(tr("Application"));
    auto* applicationForm = new QFormLayout(application);
    applicationForm->addRow(tr("Appearance:"), m_appearance);
    auto* languageNote = new QLabel(tr("A new language applies at the next start."));
    languageNote->setForegroundRole(QPalette::PlaceholderText);
    applicationForm->addRow(tr("Language:"), m_language);
    applicationForm->addRow(QString(), languageNote);
    applicationForm->addRow(tr("Start with:"), m_startView);
    applicationForm->addRow(m_showWelcomePage);
    applicationForm->addRow(m_checkForUpdates);
    m_helpButton->setText(QStringLiteral("?"));
    // Stays disabled until setPrivacyPolicyFactory supplies something to show.
    m_helpButton->setEnabled(false);
    m_helpButton->setToolTip(tr("What is sent?"));
    auto* reporting = new QHBoxLayout;
    reporting->addWidget(m_usageReports);
    reporting->addWidget(m_helpButton);
    reporting->addStretch();
    applicationForm->addRow(reporting);
    applicationForm->addRow(m_trackValues);
    applicationForm->addRow(m_companionExchange);

    connect(m_appearance, &SegmentedControl::segmentClicked, this,
            &PrefGeneric_SBVC::appearanceChange);
    connect(m_language, &SegmentedControl::segmentClicked, this, &PrefGeneric_SBVC::languageChange);
    connect(m_startView, &SegmentedControl::segmentClicked, this,
            &PrefGeneric_SBVC::startViewChange);
    connect(m_showWelcomePage, &QCheckBox::clicked, this,
            &PrefGeneric_SBVC::showWelcomePageChanged);
    connect(m_checkForUpdates, &QCheckBox::clicked, this,
            &PrefGeneric_SBVC::checkForUpdatesChanged);
    connect(m_usageReports, &QCheckBox::clicked, this, &PrefGeneric_SBVC::usageReportsChanged);
    connect(m_trackValues, &QCheckBox::clicked, this, &PrefGeneric_SBVC::setTrackValuesChanged);
    connect(m_companionExchange, &QCheckBox::clicked, this,
            &PrefGeneric_SBVC::companionExchangeChanged);
    connect(m_helpButton, &QToolButton::clicked, this, &PrefGeneric_SBVC::helpButtonClicked);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(inventory, 0, Qt::AlignTop);
    layout->addWidget(application, 0, Qt::AlignTop);

    // Another inventory opened or restored while the pane is filled shows its own settings.
    NotificationCenter::defaultCenter()->observe(
        NotificationNames::dataReFetched, this, [this](const auto&) {
            // Before the first appearance there is nothing to refresh, as viewDidAppear does the
            // first fill. A refetch that leaves the same record open is skipped too, including the
            // one unitPriceChange posts.
            if (m_uiInitDone && m_filledFrom.lock() != QNData::shared()->appData())
                fillInventorySettings();
        });
}

void PrefGeneric_SBVC::setPrivacyPolicyFactory(std::function<QWidget*()> factory)
{
    m_privacyPolicy = std::move(factory);
    // An empty factory disables the button again.
    m_helpButton->setEnabled(bool(m_privacyPolicy));
}

// Defined here because converting the QPointer needs the complete Popover type, which the header
// only declares. Null once the popover has been deleted.
Popover* PrefGeneric_SBVC::privacyPolicyPopover() const
{
    return m_privacyPolicyPopover;
}

void PrefGeneric_SBVC::viewDidAppear()
{
    // With no inventory open at the first appearance both pointers are null and compare equal; the
    // second test makes the first fill happen all the same.
    if (m_filledFrom.lock() != QNData::shared()->appData() || !m_uiInitDone)
        fillInventorySettings();
    // The user's settings are read once; from then on the controls themselves hold the current
    // state.
    if (m_uiInitDone)
        return;
    m_uiInitDone = true;
    fillUserSettings();
}

// The fields show the open inventory's labels; one it lacks shows empty, so that no label of
// an inventory opened earlier stays in view.
void PrefGeneric_SBVC::fillInventorySettings()
{
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    // Held weakly, so the pane does not keep a closed inventory's record alive; once that record
    // is gone, lock() gives null.
    m_filledFrom = model;
    if (!model) {
        m_weightUnit->setText(WeightUnit::shown(std::nullopt, QLocale().measurementSystem()));
        return;
    }
    // An empty text lets the placeholder show, so an unset first label reads "Custom A" in grey.
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setText(((*model).*kLabelFields[i]).value_or(QString()));
    m_weightUnit->setText(WeightUnit::shown(model->weightUnit, QLocale().measurementSystem()));
    m_unitPrice->setChecked(model->unitPrice);
}

void PrefGeneric_SBVC::fillUserSettings()
{
    if (UserDefaults::contains(SettingKeys::SelectedAppearance)) {
        // Keeps the stored choice even when another segment is shown below, because
        // appearanceChange compares the clicked segment with this value.
        m_appearanceSelected = int(UserDefaults::integerForKey(SettingKeys::SelectedAppearance));
        int shown = m_appearanceSelected;
        // Shown as the pane actually looks.
        const bool dark = NamedColors::isDark(palette());
        // Only the fixed choices are adjusted: a stored 2 (Dark) under a light palette shows
        // segment 1, a stored 1 under a dark one shows segment 2, and 0 (System) stays as it is.
        if (shown == 2 && !dark)
            shown = 1;
        else if (shown == 1 && dark)
            shown = 2;
        m_appearance->setSelectedSegment(shown);
    } else {
        m_appearance->setSelectedSegment(0);
    }
    m_languageSelected = int(UserDefaults::integerForKey(kUserLanguage));
    m_language->setSelectedSegment(m_languageSelected);
    // Any stored value but 1 opens the dashboard; none opens the inventory items.
    const bool items = !UserDefaults::contains(SettingKeys::StartupForm) ||
                       UserDefaults::integerForKey(SettingKeys::StartupForm) == 1;
    m_startView->setSelectedSegment(items ? 1 : 0);
    // The key holds the opposite of the box: a stored true means the page is hidden and the box is
    // unticked. The update notice below works the same way.
    m_showWelcomePage->setChecked(!UserDefaults::boolForKey(SettingKeys::HideOnboarding));
    m_usageReports->setChecked(UsageReporter::allowedByUser());
    m_checkForUpdates->setChecked(!UserDefaults::boolForKey(SettingKeys::DontNotifyOnUpdate));
    // Asking contains first makes an absent key count as on; only a stored false unticks the box.
    // The companion exchange follows the same rule.
    m_trackValues->setChecked(!UserDefaults::contains(kTrackValues) ||
                              UserDefaults::boolForKey(kTrackValues));
    m_companionExchange->setChecked(!UserDefaults::contains(SettingKeys::CompanionExchange) ||
                                    UserDefaults::boolForKey(SettingKeys::CompanionExchange));
}

void PrefGeneric_SBVC::controlTextDidChange(QLineEdit* field)
{
    m_needsSaving = true;
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    if (!model)
        return;
    // The weight unit has its own branch because its field is not in m_labels.
    if (field == m_weightUnit) {
        model->weightUnit = field->text();
        return;
    }
    // The field's position picks the member to write, so typing in the third field changes
    // customC. A field not in the list gives -1 and is ignored. Clearing a label stores an empty
    // string, not an absent value.
    const qsizetype index = m_labels.indexOf(field);
    if (index >= 0)
        (*model).*kLabelFields[index] = field->text();
}

// A failed save is shown; the labels stay in the root record for the next save.
void PrefGeneric_SBVC::viewWillDisappear()
{
    if (!m_needsSaving)
        return;
    // Cleared whatever the save's outcome, so this method saves again only after new typing.
    m_needsSaving = false;
    SaveRunner::saveScreen(this, [] {
        NotificationCenter::defaultCenter()->post(NotificationNames::ApPSettingsChanged);
    });
}

void PrefGeneric_SBVC::unitPriceChange()
{
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    // Without an open inventory there is no record to hold the price setting, so nothing is saved
    // or posted.
    if (!model)
        return;
    model->unitPrice = m_unitPrice->isChecked();
    SaveRunner::saveScreen(
        this, [] { NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched); });
}

void PrefGeneric_SBVC::appearanceChange()
{
    const int selected = m_appearance->selectedSegment();
    // Clicking the segment already in force must not apply, store and announce it again.
    if (selected == m_appearanceSelected)
        return;
    Appearance::setAppearance(selected);
    m_appearanceSelected = selected;
    UserDefaults::setValue(SettingKeys::SelectedAppearance, selected);
    // Posted last, so that observers find the new look applied and the choice stored.
    NotificationCenter::defaultCenter()->post(NotificationNames::CustmAppearanceChanged);
}

void PrefGeneric_SBVC::languageChange()
{
    const int selected = m_language->selectedSegment();
    if (selected == m_languageSelected)
        return;
    // Two keys are kept in step: kLanguages holds the list of language codes, kUserLanguage the
    // segment number that fillUserSettings reads back. System removes the list instead of storing
    // one; Deutsch, segment 2, stores a list with "de" and the number 2.
    if (selected == 0)
        UserDefaults::removeObjectForKey(kLanguages);
    else
        UserDefaults::setValue(
            kLanguages, QStringList{selected == 1 ? QStringLiteral("en") : QStringLiteral("de")});
    m_languageSelected = selected;
    UserDefaults::setValue(kUserLanguage, selected);
}

void PrefGeneric_SBVC::startViewChange()
{
    // The first click creates the key, which ends the default that an absent key stands for.
    UserDefaults::setValue(SettingKeys::StartupForm, m_startView->selectedSegment());
}

void PrefGeneric_SBVC::showWelcomePageChanged()
{
    // Inverted to fit the key: a ticked box stores false.
    UserDefaults::setValue(SettingKeys::HideOnboarding, !m_showWelcomePage->isChecked());
}

void PrefGeneric_SBVC::checkForUpdatesChanged()
{
    UserDefaults::setValue(SettingKeys::DontNotifyOnUpdate, !m_checkForUpdates->isChecked());
}

void PrefGeneric_SBVC::usageReportsChanged()
{
    const bool on = m_usageReports->checkState() != Qt::Unchecked;
    // Stored inverted as well, while the running reporter gets the plain value, so the switch
    // takes effect without a restart.
    UserDefaults::setValue(SettingKeys::DontUseReporter, !on);
    UsageReporter::shared().setServicesEnabled(on);
}

void PrefGeneric_SBVC::setTrackValuesChanged()
{
    UserDefaults::setValue(kTrackValues, m_trackValues->isChecked());
}

void PrefGeneric_SBVC::companionExchangeChanged()
{
    // Stored before the signal goes out, so a receiver that reads the setting finds the new value.
    UserDefaults::setValue(SettingKeys::CompanionExchange, m_companionExchange->isChecked());
    emit companionExchangeSwitched(m_companionExchange->isChecked());
}

// Each opening makes a new note, which goes once it has closed.
void PrefGeneric_SBVC::helpButtonClicked()
{
    // A shown note can be closed even if the factory has since been emptied, because toggle calls
    // the factory only when it opens a new popover.
    const bool shown = m_privacyPolicyPopover && m_privacyPolicyPopover->isShown();
    if (shown || m_privacyPolicy)
        PopoverToggle::toggle(m_privacyPolicyPopover, this, m_helpButton, Qt::TopEdge,
                              m_privacyPolicy);
}
