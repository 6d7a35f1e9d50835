#pragma once

#include <QList>
#include <QWidget>

class QStackedWidget;
class QToolButton;

// Shows one of several slides at a time, with a row of dots below to choose the slide: the dot
// of the slide shown is drawn "SliderDotH", the others "SliderDotN".
class SlideView : public QWidget {
    Q_OBJECT

public:
    explicit SlideView(QWidget* parent = nullptr);

    // The view takes the slide; the first one added is shown.
    void addSlide(QWidget* slide);
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QToolButton* dot(int index) const { return m_dots.value(index); }

signals:
    void currentChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateDots();

    QStackedWidget* m_stack;
    QWidget* m_dotRow;
    QList<QToolButton*> m_dots;
};
