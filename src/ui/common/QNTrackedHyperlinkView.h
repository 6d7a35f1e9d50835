#pragma once

#include <QLabel>

// A text that acts as a link: while the pointer moves over it in the active window it shows the
// pointing hand, and a click on it emits clicked().
class QNTrackedHyperlinkView : public QLabel {
    Q_OBJECT

public:
    explicit QNTrackedHyperlinkView(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
