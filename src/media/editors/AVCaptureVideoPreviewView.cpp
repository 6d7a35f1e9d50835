/*
 * Nests a video widget in a styled frame; the border rule names this frame's object, so the widget
 * inside gets no border.
 */
#include "AVCaptureVideoPreviewView.h"

#include <QVBoxLayout>
#include <QVideoWidget>

AVCaptureVideoPreviewView::AVCaptureVideoPreviewView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("videoPreview"));
    setStyleSheet(QStringLiteral("#videoPreview { border: 1px solid rgb(255, 171, 0); }"));
    m_videoWidget = new QVideoWidget;
    auto* layout = new QVBoxLayout(this);
    // The margin matches the border's width, keeping the video off it.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_videoWidget);
}
