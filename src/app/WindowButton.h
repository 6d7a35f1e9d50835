#pragma once

#include <QAbstractButton>

// A button of the title bar or the sidebar that draws one image per state: normal, hover,
// pressed, and inactive (disabled, or its window not the active one). A toggle button shows its
// pressed image while it is on.
class WindowButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Type { MomentaryChange, Toggle };
    enum class State { Normal, Hover, Pressed, Inactive };

    WindowButton(const QSize& size, QWidget* parent = nullptr);

    // Type, images, tool tip and key: the one set-up of every title-bar and sidebar button.
    void setUp(Type type, const QString& normal, const QString& hover, const QString& pressed,
               const QString& inactive, const QString& toolTip,
               const QKeySequence& key = QKeySequence());
    void setImages(const QString& normal, const QString& hover, const QString& pressed,
                   const QString& inactive);
    QString imageName(State state) const;
    // The state whose image is drawn now.
    State currentState() const;

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSize m_size;
    QString m_images[4];
    bool m_hovered = false;
};
