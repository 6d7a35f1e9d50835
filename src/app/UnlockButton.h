#pragma once

#include <QAbstractButton>

// The lock's unlock button: a grey gradient, lighter at the top, turned over while pressed,
// with a padlock glyph in dark grey and a light shadow.
class UnlockButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit UnlockButton(QWidget* parent = nullptr);

    // The glyph's image name ("UnlockAltN" while up, "UnlockN" while held down).
    QString glyph() const { return m_glyph; }
    void setGlyph(const QString& name);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_glyph;
};
