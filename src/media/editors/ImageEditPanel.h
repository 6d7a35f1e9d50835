#pragma once

#include <QPointer>
#include <QWidget>

class AGImageView;
class QSlider;

// The adjustment panel: a small tool window with brightness, contrast and saturation sliders
// that act on the picture of one image view, its data source. One for the application, shared
// by every editor; it stays above the window of its data source.
class ImageEditPanel : public QWidget {
    Q_OBJECT

public:
    static ImageEditPanel* sharedImageEditPanel();
    // The shared panel if it has been made, else none; asks nothing to make it.
    static ImageEditPanel* existingPanel();

    AGImageView* dataSource() const { return m_dataSource; }
    void setDataSource(AGImageView* view);
    void setFrameOrigin(const QPoint& origin);
    void makeKeyAndOrderFront();
    // Shown and active. Not isActiveWindow(), which also answers yes for a hidden tool window
    // whose parent is active; and an activation may arrive after the panel has closed.
    bool isKeyWindow() const;
    bool hidesOnDeactivate() const { return m_hidesOnDeactivate; }
    void setHidesOnDeactivate(bool hides) { m_hidesOnDeactivate = hides; }

    QSlider* brightnessSlider() const { return m_brightness; }
    QSlider* contrastSlider() const { return m_contrast; }
    QSlider* saturationSlider() const { return m_saturation; }

private:
    ImageEditPanel();

    QSlider* addSlider(const QString& title);
    void showAdjustments();
    void adjust();

    QPointer<AGImageView> m_dataSource;
    QMetaObject::Connection m_followsSource;
    QSlider* m_brightness;
    QSlider* m_contrast;
    QSlider* m_saturation;
    bool m_hidesOnDeactivate = false;
};
