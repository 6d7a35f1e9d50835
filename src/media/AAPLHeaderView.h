#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The header of a section of the grouped album: the section's title over a thin orange line.
class AAPLHeaderView {
public:
    static constexpr int height = 39;

    virtual ~AAPLHeaderView() = default;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    virtual void paint(QPainter& painter, const QRectF& bounds) const;

protected:
    QString m_title;
};
