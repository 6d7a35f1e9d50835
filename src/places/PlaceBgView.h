#pragma once

#include <QWidget>

// The background of a place screen, which knows where the selected record's row is:
// RecordSelected (a record is selected) and RecordPosition (the row's distance from the top
// of the view, as the screen works it out). The screen sets both and repaints.
class PlaceBgView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    qreal RecordPosition() const { return m_recordPosition; }
    void setRecordPosition(qreal position) { m_recordPosition = position; }
    bool RecordSelected() const { return m_recordSelected; }
    void setRecordSelected(bool selected) { m_recordSelected = selected; }

protected:
    // Fills the connector in "OrangeConnectArrow" while a record is selected, its detail level
    // detailOffset above the bottom.
    void paintConnector(qreal detailOffset);

private:
    qreal m_recordPosition = 0;
    bool m_recordSelected = false;
};
