#pragma once

#include "platform/NotificationCenter.h"
#include "ui/common/SegmentedControl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QObject>

// Counts the posts of one notification from its making on.
class PostCounter : public QObject {
public:
    explicit PostCounter(const QString& name)
    {
        NotificationCenter::defaultCenter()->observe(
            name, this, [this](const NotificationCenter::Notification&) { ++count; });
    }
    int count = 0;
};

// A click on a segment, as the user makes it.
inline void clickSegment(SegmentedControl* control, int segment)
{
    control->findChild<QButtonGroup*>()->button(segment)->click();
}
