/*
 * Keeps its buttons in an exclusive QButtonGroup whose ids are the segment positions, from 0 to
 * the count less one. Count, labels and selection are read back from the group, not stored twice.
 * The count has to be set before the labels, since a label for a segment that does not exist is
 * dropped.
 */
#include "SegmentedControl.h"

#include "SegmentButton.h"

#include <QButtonGroup>
#include <QHBoxLayout>

SegmentedControl::SegmentedControl(QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_group->setExclusive(true);
    // idClicked comes from clicks, not from setChecked(), so setSelectedSegment() does not emit
    // segmentClicked.
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedControl::segmentClicked);
}

int SegmentedControl::segmentCount() const
{
    return int(m_group->buttons().size());
}

void SegmentedControl::setSegmentCount(int count)
{
    while (segmentCount() > count) {
        // Taking segments from the end keeps the ids without gaps.
        QAbstractButton* last = m_group->button(segmentCount() - 1);
        m_group->removeButton(last);
        delete last;
    }
    while (segmentCount() < count) {
        auto* button = new SegmentButton;
        m_group->addButton(button, segmentCount());
        layout()->addWidget(button);
    }
}

QString SegmentedControl::labelForSegment(int segment) const
{
    const QAbstractButton* button = m_group->button(segment);
    return button ? QString(button->text()).replace(QStringLiteral("&&"), QStringLiteral("&"))
                  : QString();
}

void SegmentedControl::setLabel(const QString& label, int segment)
{
    // Labels are plain text: an ampersand is shown, never taken as a mnemonic.
    if (QAbstractButton* button = m_group->button(segment))
        button->setText(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

int SegmentedControl::selectedSegment() const
{
    return m_group->checkedId();
}

void SegmentedControl::setSelectedSegment(int segment)
{
    if (QAbstractButton* button = m_group->button(segment)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for a moment. This is how a segment such as -1 clears the selection.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}
