#pragma once

#include <QWidget>

class QLabel;
class WindowButton;

// The strip at the top of the main window, 40 pixels tall: the product's title image, six
// command buttons and, between them, a status line while something runs in the background. The lock
// button keeps its place at the left; the other five keep their distance to the right edge as the
// window is resized.
class TitleBar : public QWidget {
    Q_OBJECT

public:
    enum class Button { Lock, Settings, About, Share, InventoryData, Help };
    static constexpr int Height = 40;

    explicit TitleBar(QWidget* parent = nullptr);

    // Adds the title image the first time; later calls change nothing and return false.
    bool addTitleImage();
    bool titleImageSet() const { return m_titleImage != nullptr; }
    // Makes the six buttons the first time; later calls change nothing and return false.
    bool addButtons();
    // None before addButtons().
    WindowButton* button(Button which) const;
    // Gives the button back the images it was made with.
    void resetImages(Button which);
    // A line saying what runs in the background, such as a phone's transfer, between the title
    // image and the buttons; hidden while empty.
    void setStatusLine(const QString& text);
    QLabel* statusLine() const { return m_statusLine; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeButtons();
    void placeStatusLine();

    QLabel* m_titleImage = nullptr;
    QLabel* m_statusLine = nullptr;
    QString m_statusText;
    QList<WindowButton*> m_buttons;
};
