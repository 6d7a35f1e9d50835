#pragma once

#include <QColor>
#include <QLabel>

// A flat label: its own background, a 1-point border only when UseBorder is set, and its text
// centred vertically.
class SBTextLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor SBBorder READ SBBorder WRITE setSBBorder)
    Q_PROPERTY(QColor SBBackground READ SBBackground WRITE setSBBackground)
    Q_PROPERTY(bool UseBorder READ UseBorder WRITE setUseBorder)

public:
    explicit SBTextLabel(QWidget* parent = nullptr);

    // An invalid colour is drawn as the default (those of QNTextField).
    QColor SBBorder() const { return m_border; }
    void setSBBorder(const QColor& color);
    QColor SBBackground() const { return m_background; }
    void setSBBackground(const QColor& color);
    bool UseBorder() const { return m_useBorder; }
    void setUseBorder(bool useBorder);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_border;
    QColor m_background;
    bool m_useBorder = false;
};
