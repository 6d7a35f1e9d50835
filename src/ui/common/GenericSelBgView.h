#pragma once

#include <QWidget>

// The selection popover's background: an opaque near-white fill in the light look, the window's
// colour in the dark one. RecordSelected and RecordPosition are those of the screens'
// list backgrounds; nothing sets them here.
class GenericSelBgView : public QWidget {
    Q_OBJECT

public:
    explicit GenericSelBgView(QWidget* parent = nullptr);

    bool RecordSelected() const { return m_recordSelected; }
    void setRecordSelected(bool selected) { m_recordSelected = selected; }
    float RecordPosition() const { return m_recordPosition; }
    void setRecordPosition(float position) { m_recordPosition = position; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_recordSelected = false;
    float m_recordPosition = 0;
};
