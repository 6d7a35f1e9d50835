#pragma once

#include <QWidget>

class ImageView;
class QLineEdit;

// A developer's popover for trying the image fitting functions on the application's images:
// an image name, the picture and a line for results.
class AGTestView : public QWidget {
    Q_OBJECT

public:
    explicit AGTestView(QWidget* parent = nullptr);

    // Shows the named image as it is.
    void test1Handler();
    // Fitted to 100 x 300 by its height, its size reported.
    void test2Handler();
    // Fitted whole into 700 x 500, its size reported.
    void test3Handler();

    QLineEdit* textCtl() const { return m_textCtl; }
    ImageView* imageView() const { return m_imageView; }
    QLineEdit* logCtl() const { return m_logCtl; }

private:
    void showResult(const QImage& image);

    QLineEdit* m_textCtl;
    ImageView* m_imageView;
    QLineEdit* m_logCtl;
};
