/*
 * Lets the user pick which of three values stands for an item's worth. The choice is read from the
 * user defaults at the first appearance, and a click on another segment stores it and has the data
 * announced as refetched.
 */
#include "PrefItems_SBVC.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "ui/common/SegmentedControl.h"

#include <QFormLayout>
#include <QLabel>

PrefItems_SBVC::PrefItems_SBVC(QWidget* parent)
    : PreferencePane(parent), m_valueTypeSeg(new SegmentedControl)
{
    const QStringList labels = {tr("Purchase Price"), tr("Replacement Cost"), tr("Logged Value")};
    m_valueTypeSeg->setSegmentCount(int(labels.size()));
    // The position is the stored number, so Logged Value is kept as 2.
    for (int i = 0; i < labels.size(); ++i)
        m_valueTypeSeg->setLabel(labels.at(i), i);
    connect(m_valueTypeSeg, &SegmentedControl::segmentClicked, this,
            &PrefItems_SBVC::valueTypeChanged);
    auto* note = new QLabel(tr("The value that the item lists show and sort by. The logged value "
                               "is the one of the monthly value snapshots."));
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Item value:"), m_valueTypeSeg);
    layout->addRow(QString(), note);
    setMinimumWidth(480);
}

void PrefItems_SBVC::viewDidAppear()
{
    if (m_uiInitDone)
        return;
    m_uiInitDone = true;
    m_typeSelected = int(UserDefaults::integerForKey(valueTypeKey()));
    m_valueTypeSeg->setSelectedSegment(m_typeSelected);
}

void PrefItems_SBVC::valueTypeChanged()
{
    const int selected = m_valueTypeSeg->selectedSegment();
    // A click on the current segment would otherwise trigger a needless refresh.
    if (selected == m_typeSelected)
        return;
    m_typeSelected = selected;
    UserDefaults::setValue(valueTypeKey(), selected);
    // Posted after storing, so listeners that read the key again get the new choice.
    NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
}
