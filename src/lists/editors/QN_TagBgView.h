#pragma once

#include "ui/common/ConnectorArrow.h"

#include <QWidget>

// The tags screen's background: while a tag is selected, the connector from the tag's row to
// the items at the right. The screen sets RecordSelected and RecordPosition (how far below the
// arrow's level the row's bar is drawn) and repaints.
class QN_TagBgView : public QWidget {
    Q_OBJECT

public:
    // The arrow's level, below the view's top.
    static constexpr qreal detailOffset = 115;

    // How a list screen lays itself out over this background so that the connector meets its
    // rows and its items.
    struct ScreenLayout {
        // The master table's top below the view's top, and the gap between it and the items.
        int listTop = 128;
        int connectorGap = 95;
        // Added to the row's top for RecordPosition after a selection or a scroll, and after a
        // layout.
        qreal selectionOffset = 35;
        qreal layoutOffset = 40;
        ConnectorArrow::Geometry arrow;
    };

    using QWidget::QWidget;

    virtual ScreenLayout screenLayout() const { return {}; }

    qreal RecordPosition() const { return m_recordPosition; }
    void setRecordPosition(qreal position) { m_recordPosition = position; }
    bool RecordSelected() const { return m_recordSelected; }
    void setRecordSelected(bool selected) { m_recordSelected = selected; }

protected:
    // Always the whole connector for the view's height, whatever part Qt repaints.
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_recordPosition = 0;
    bool m_recordSelected = false;
};
