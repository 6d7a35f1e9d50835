#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

// One slide of the welcome sheet: a picture without words, with its texts drawn over it in the
// user's language. The texts are placed on the picture's own 640 x 400 grid, so that they scale
// with it; a text too long for its place is drawn smaller.
class WelcomeSlide : public QWidget {
    Q_OBJECT

public:
    struct Text {
        QRectF box;
        QString text;
        qreal pixelSize;
        bool bold;
        QColor color;
        Qt::Alignment alignment;
    };

    static constexpr int slideCount = 5;
    static const QSize& slideSize();

    // Slide 1 to slideCount.
    explicit WelcomeSlide(int number, QWidget* parent = nullptr);

    int number() const { return m_number; }
    const QImage& image() const { return m_image; }
    const QList<Text>& texts() const { return m_texts; }
    QStringList shownTexts() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_number;
    QImage m_image;
    QList<Text> m_texts;
};
