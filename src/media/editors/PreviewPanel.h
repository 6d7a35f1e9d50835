#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>

class LatestImageJob;
class PreviewPanelController;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPlainTextEdit;
class QPropertyAnimation;
class QStackedLayout;
class SBPreviewItem;

// The window that previews one attached file, one for the process. Files are shown as data
// only and never opened with another program: a picture decoded on a worker to the size of the
// screen at most, "Loading..." showing meanwhile, a PDF through Qt PDF, a text file (at most its
// first MiB) read-only, anything else, or a file that does not read as its type, as its type's icon
// with its name. Key presses go to the controller.
//
//     PreviewPanel::toggle(this);   // a controller: shows its item, or hides the panel
class PreviewPanel : public QWidget {
    Q_OBJECT

public:
    enum class Content { None, Image, Pdf, Text, Icon };
    static constexpr qint64 textLimit = 1024 * 1024;

    static PreviewPanel* sharedPreviewPanel();
    static bool sharedPreviewPanelExists();
    // Hides the panel when it shows, else shows the controller's item.
    static void toggle(PreviewPanelController* controller);

    void setController(PreviewPanelController* controller);
    PreviewPanelController* controller() const { return m_controller; }
    // Reads the controller's item and shows it, grown from the controller's source frame.
    void makeKeyAndOrderFront();
    void orderOut();

    std::shared_ptr<SBPreviewItem> currentPreviewItem() const { return m_item; }
    Content content() const { return m_content; }
    // Whether the picture shown is still being decoded.
    bool isLoading() const;
    // The rectangle the last opening grew from; empty when it had none.
    QRect openedFrom() const { return m_openedFrom; }
    QLabel* imageLabel() const { return m_imageLabel; }
    QPlainTextEdit* textView() const { return m_textView; }
    QPdfView* pdfView() const { return m_pdfView; }
    QLabel* iconLabel() const { return m_iconLabel; }
    QLabel* nameLabel() const { return m_nameLabel; }

    // Called by a controller that goes away.
    static void controllerGone(PreviewPanelController* controller);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PreviewPanel();
    void showItem();
    bool showImage(const QString& path);
    void imageArrived(const QString& path, const QImage& image);
    void showOtherContent(const QString& path);
    bool showPdf(const QString& path);
    bool showText(const QString& path);
    void showIcon(const QString& path);
    void fitImage();
    void growFrom(const QRect& source);

    LatestImageJob* m_imageJob;
    PreviewPanelController* m_controller = nullptr;
    std::shared_ptr<SBPreviewItem> m_item;
    Content m_content = Content::None;
    QRect m_openedFrom;
    QImage m_image;

    QStackedLayout* m_stack = nullptr;
    QLabel* m_imageLabel = nullptr;
    QPlainTextEdit* m_textView = nullptr;
    QPdfDocument* m_pdfDocument = nullptr;
    QPdfView* m_pdfView = nullptr;
    QWidget* m_iconPage = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QPropertyAnimation* m_grow = nullptr;
};
