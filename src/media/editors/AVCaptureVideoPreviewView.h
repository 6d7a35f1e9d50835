#pragma once

#include <QFrame>

class QVideoWidget;

// The camera sheet's live picture: a video widget inside a 1-point orange border, following
// the view's size.
class AVCaptureVideoPreviewView : public QFrame {
    Q_OBJECT

public:
    explicit AVCaptureVideoPreviewView(QWidget* parent = nullptr);

    // Where the session draws its picture.
    QVideoWidget* videoWidget() const { return m_videoWidget; }

private:
    QVideoWidget* m_videoWidget = nullptr;
};
