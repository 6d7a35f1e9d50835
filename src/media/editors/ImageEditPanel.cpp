/*
 * Keeps three sliders and one image view in step, both ways. A slider move runs adjust(), which
 * writes all three levels to the view; a change in the view, or a new data source, runs
 * showAdjustments(), which sets the sliders without echoing back. With no data source the sliders
 * show the default levels and moving them changes nothing.
 */
#include "ImageEditPanel.h"

#include "AGImageView.h"

#include <QApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// The guarded pointer turns null when the panel is destroyed, for instance along with the window
// it was parented to; the next sharedImageEditPanel() then makes a new one.
QPointer<ImageEditPanel>& shared()
{
    static QPointer<ImageEditPanel> panel;
    return panel;
}

} // namespace

ImageEditPanel* ImageEditPanel::sharedImageEditPanel()
{
    if (!shared())
        shared() = new ImageEditPanel;
    return shared();
}

ImageEditPanel* ImageEditPanel::existingPanel()
{
    return shared();
}

ImageEditPanel::ImageEditPanel() : QWidget(nullptr, Qt::Tool)
{
    setWindowTitle(tr("Adjust"));
    // Has to exist before the first addSlider(), which adds its row to this layout.
    new QFormLayout(this);
    m_brightness = addSlider(tr("Brightness"));
    m_contrast = addSlider(tr("Contrast"));
    m_saturation = addSlider(tr("Saturation"));
    setMinimumWidth(300);
    adjustSize();
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (m_hidesOnDeactivate && state != Qt::ApplicationActive)
                    hide();
            });
}

QSlider* ImageEditPanel::addSlider(const QString& title)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(ImageAdjustments::minimumLevel, ImageAdjustments::maximumLevel);
    connect(slider, &QSlider::valueChanged, this, [this] { adjust(); });
    static_cast<QFormLayout*>(layout())->addRow(title, slider);
    return slider;
}

void ImageEditPanel::setDataSource(AGImageView* view)
{
    // Otherwise the former view would go on triggering showAdjustments().
    disconnect(m_followsSource);
    m_dataSource = view;
    // A tool window of the source's window, so that it stays above it and goes with it.
    if (view && view->window() != parentWidget())
        setParent(view->window(), windowFlags());
    // The flags are passed again above because setParent() without them would turn the panel into
    // an ordinary child widget.
    if (view)
        m_followsSource =
            connect(view, &AGImageView::adjustmentsChanged, this, [this] { showAdjustments(); });
    showAdjustments();
}

bool ImageEditPanel::isKeyWindow() const
{
    return isVisible() && QApplication::activeWindow() == this;
}

void ImageEditPanel::setFrameOrigin(const QPoint& origin)
{
    move(origin);
}

void ImageEditPanel::makeKeyAndOrderFront()
{
    show();
    raise();
    activateWindow();
}

void ImageEditPanel::showAdjustments()
{
    const ImageAdjustments shown = m_dataSource ? m_dataSource->adjustments() : ImageAdjustments();
    // Unblocked, the first setValue() would run adjust() and overwrite the view's contrast and
    // saturation with the sliders' old values.
    const QSignalBlocker brightness(m_brightness), contrast(m_contrast), saturation(m_saturation);
    m_brightness->setValue(shown.brightness);
    m_contrast->setValue(shown.contrast);
    m_saturation->setValue(shown.saturation);
}

void ImageEditPanel::adjust()
{
    if (m_dataSource)
        m_dataSource->setAdjustments(
            {m_brightness->value(), m_contrast->value(), m_saturation->value()});
}
