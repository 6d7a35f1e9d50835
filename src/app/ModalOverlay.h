#pragma once

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

// A cover over the main window below its title strip, holding one content widget. It slides in
// from the left edge and leaves towards it. The title strip stays visible and usable; a click
// on the cover's background does nothing and reaches nothing beneath it.
class ModalOverlay : public QWidget {
    Q_OBJECT

public:
    // Covers host below the strip: both are the main window's, the strip at the host's top.
    ModalOverlay(QWidget* host, QWidget* strip);

    // The content, reparented into the overlay and laid out over all of it.
    void setContentViewController(QWidget* content);
    QWidget* contentViewController() const { return m_content; }
    // Drawn tiled behind the content.
    void setBackgroundImage(const QString& name);

    // Slides in, unless shown already.
    void showOverlay();
    // Slides out, then hides; didClose() follows.
    void closeOverlay();
    // Shown or sliding in; false once closing has begun.
    bool isShown() const { return m_shown; }
    // Where the overlay stands once in place.
    QRect restingGeometry() const;

signals:
    void didShow();
    void didClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void slide(const QPoint& from, const QPoint& to);
    QPoint offLeft() const;

    QWidget* m_host;
    QPointer<QWidget> m_strip;
    QPointer<QWidget> m_content;
    QPropertyAnimation* m_slide;
    QString m_background;
    bool m_shown = false;
};
