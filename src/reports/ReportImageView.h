#pragma once

#include <QAbstractButton>
#include <QString>

// Told when a report tile was clicked.
class ReportImageViewDelegate {
public:
    virtual ~ReportImageViewDelegate() = default;
    virtual void reportChanged(int reportID) = 0;
};

// The tile of one report: its image at rest, while pressed and while its report is the chosen
// one. A press shows the pressed image; the release chooses the report wherever the pointer
// then is, since the release always reaches the tile that got the press.
class ReportImageView : public QAbstractButton {
    Q_OBJECT

public:
    enum class Shown { Normal, Pressed, Selected };

    // The images are the glyph stem's N, H and S forms (see NamedImages).
    ReportImageView(qint64 reportID, const QString& imageStem, QWidget* parent = nullptr);

    qint64 reportID() const { return m_reportID; }
    QString imageName(Shown image) const;
    Shown shownImage() const { return m_shown; }
    void setDelegate(ReportImageViewDelegate* delegate) { m_delegate = delegate; }

    void setSelected();
    void resetImage();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showImage(Shown image);
    void choose();

    qint64 m_reportID;
    QString m_imageStem;
    Shown m_shown = Shown::Normal;
    ReportImageViewDelegate* m_delegate = nullptr;
};
