#pragma once

#include <QWidget>

class QButtonGroup;

// A row of joined buttons of which one is selected, each as wide as its label.
class SegmentedControl : public QWidget {
    Q_OBJECT

public:
    explicit SegmentedControl(QWidget* parent = nullptr);

    int segmentCount() const;
    void setSegmentCount(int count);
    QString labelForSegment(int segment) const;
    void setLabel(const QString& label, int segment);
    // -1 when none is.
    int selectedSegment() const;
    void setSelectedSegment(int segment);

signals:
    // A click selected the segment.
    void segmentClicked(int segment);

private:
    QButtonGroup* m_group;
};
