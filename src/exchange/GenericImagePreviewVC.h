#pragma once

#include <QWidget>

class ImageView;
class QImage;
class QPushButton;

// A larger view of one picture, shown in a popover; Close closes the window it is shown in.
class GenericImagePreviewVC : public QWidget {
    Q_OBJECT

public:
    explicit GenericImagePreviewVC(QWidget* parent = nullptr);

    ImageView* previewImageV() const { return m_previewImageV; }
    QPushButton* closeButton() const { return m_closeButton; }
    // Shows the picture, the view sized to fit within the limit.
    void setImage(const QImage& image, const QSize& limit);

    void closeClick();

private:
    ImageView* m_previewImageV;
    QPushButton* m_closeButton;
};
