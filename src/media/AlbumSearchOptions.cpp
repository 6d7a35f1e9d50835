/*
 * Lays out a form with four segmented controls, each tied to one stored album setting by its key.
 * A click runs the control's slot, which hands control and key to store; that writes the selected
 * index and then posts the notification. The notification carries no values, so a listener reads
 * the settings again from UserDefaults.
 */
#include "AlbumSearchOptions.h"

#include "media/core/AlbumEntries.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "ui/common/SegmentedControl.h"

#include <QFormLayout>
#include <QLabel>

#include <algorithm>

AlbumSearchOptions::AlbumSearchOptions(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QFormLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    setLayout(layout);
    // The position of a label is the stored value, so reordering labels changes what settings
    // already saved mean.
    m_searchSubject =
        addControl(tr("Search in"), {tr("Document Name"), tr("Item Name")},
                   AlbumEntries::searchSubjectKey(), &AlbumSearchOptions::searchOptionChanged);
    m_sortCriteria = addControl(
        tr("Sort by"), {tr("None"), tr("Document Name"), tr("Item Name"), tr("Purchase Date")},
        AlbumEntries::sortCriterionKey(), &AlbumSearchOptions::sotingChanged);
    m_sortOrder = addControl(tr("Order"), {tr("Ascending"), tr("Descending")},
                             AlbumEntries::sortOrderKey(), &AlbumSearchOptions::orderChanged);
    m_groupBy =
        addControl(tr("Group by"), {tr("None"), tr("Location"), tr("Room"), tr("Collection")},
                   AlbumEntries::groupByKey(), &AlbumSearchOptions::groupByChanged);
}

SegmentedControl* AlbumSearchOptions::addControl(const QString& title, const QStringList& labels,
                                                 const QString& key,
                                                 void (AlbumSearchOptions::*changed)())
{
    auto* control = new SegmentedControl;
    control->setSegmentCount(int(labels.size()));
    for (int i = 0; i < labels.size(); ++i)
        control->setLabel(labels.at(i), i);
    const qint64 stored = UserDefaults::integerForKey(key);
    // A stored value beyond the segments (a criterion of 7 sorts by date) shows as the last.
    control->setSelectedSegment(int(std::clamp<qint64>(stored, 0, labels.size() - 1)));
    // Connected after the stored segment is selected, so showing a setting never writes it back: a
    // stored 7 shows as segment 3 of four and stays 7 until a click.
    connect(control, &SegmentedControl::segmentClicked, this, changed);
    // The cast holds because the constructor installs the form layout before the first control is
    // added.
    static_cast<QFormLayout*>(layout())->addRow(new QLabel(title), control);
    return control;
}

void AlbumSearchOptions::store(SegmentedControl* control, const QString& key)
{
    // Written before the post, so that an observer reading the setting during the notification
    // gets the new index.
    UserDefaults::setValue(key, control->selectedSegment());
    NotificationCenter::defaultCenter()->post(NotificationNames::albumSearchSettingsChanged);
}

void AlbumSearchOptions::searchOptionChanged()
{
    store(m_searchSubject, AlbumEntries::searchSubjectKey());
}

void AlbumSearchOptions::sotingChanged()
{
    store(m_sortCriteria, AlbumEntries::sortCriterionKey());
}

void AlbumSearchOptions::orderChanged()
{
    store(m_sortOrder, AlbumEntries::sortOrderKey());
}

void AlbumSearchOptions::groupByChanged()
{
    store(m_groupBy, AlbumEntries::groupByKey());
}
