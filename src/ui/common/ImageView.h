#pragma once

#include <QImage>
#include <QWidget>

// A plain image view: its image fitted into the view, never enlarged, centred. The base of
// the clickable image views and of the avatar.
class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
