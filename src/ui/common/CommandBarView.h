#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// The strip under a list that holds its add, edit and delete buttons: a vertical gradient
// from a background ("CommandBarBG1") to an alternate colour ("CommandBarBG2") with a fine noise
// multiplied over it. Buttons are pinned to the right edge at a fixed gap and top, and follow
// the edge when the bar resizes. Tab goes through them as they stand, left to right.
class CommandBarView : public QWidget {
    Q_OBJECT

public:
    static constexpr int Height = 40;

    explicit CommandBarView(QWidget* parent = nullptr);

    // The light or the dark look, of the bar and of its buttons.
    void setDark(bool dark);
    QColor background() const { return m_background; }
    QColor alternate() const { return m_alternate; }
    qreal noiseOpacity() const { return m_noiseOpacity; }

    // Places the widget with its right edge rightGap points from the bar's right edge; a widget
    // pinned again moves to its new place.
    void pinRight(QWidget* widget, int rightGap, int top);
    // The list screens' button row: slot 0 has its left edge 40 points from the right edge,
    // each further slot 45 points to the left of the one before, all 9 points from the top.
    void pinFramed(QWidget* widget, int slot);
    // The pinned widgets from the leftmost: the order Tab takes through them.
    QList<QWidget*> leftToRight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Pinned {
        QWidget* widget;
        int rightGap;
        int top;
    };
    void place(const Pinned& pinned);

    QColor m_background;
    QColor m_alternate;
    qreal m_noiseOpacity = 0;
    QList<Pinned> m_pinned;
};
