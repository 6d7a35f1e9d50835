#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A view that fills itself with a colour and, over it, tiles an image from its own top left
// corner: backgroundImage, or else the application image named backgroundImageName. With no
// colour and no image it draws nothing.
class QNColoredView : public QWidget {
    Q_OBJECT

public:
    explicit QNColoredView(QWidget* parent = nullptr);

    // White at first; an invalid colour fills nothing.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QImage backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const QImage& image);
    // A null text is none.
    QString backgroundImageName() const { return m_backgroundImageName; }
    void setBackgroundImageName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor = Qt::white;
    QImage m_backgroundImage;
    QString m_backgroundImageName;
};
