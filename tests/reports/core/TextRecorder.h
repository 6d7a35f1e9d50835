#pragma once

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QTextItem>

#include <climits>
#include <memory>

// A 72-dpi page that keeps where each run of text was drawn (from its left edge to its advance,
// from its ascent to its descent) and draws nothing: the rectangles a report's texts really
// take on paper, whatever the report's own elements claim.
class TextRecorder : public QPaintDevice {
public:
    struct Run {
        QString text;
        QRectF rect;
    };

    explicit TextRecorder(QSizeF size) : m_size(size), m_engine(std::make_unique<Engine>(m_runs)) {}

    const QList<Run>& runs() const { return m_runs; }
    QPaintEngine* paintEngine() const override { return m_engine.get(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return int(m_size.width());
        case PdmHeight:
            return int(m_size.height());
        case PdmWidthMM:
            return int(m_size.width() * 25.4 / 72);
        case PdmHeightMM:
            return int(m_size.height() * 25.4 / 72);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Claims every feature, so that the painter hands it text as text, never as paths.
    class Engine : public QPaintEngine {
    public:
        explicit Engine(QList<Run>& runs) : QPaintEngine(AllFeatures), m_runs(runs) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return User; }
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            const QRectF rect(at.x(), at.y() - item.ascent(), item.width(),
                              item.ascent() + item.descent());
            m_runs.append({item.text(), state->transform().mapRect(rect)});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override
        {
        }
        void drawPath(const QPainterPath&) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

    private:
        QList<Run>& m_runs;
    };

    QSizeF m_size;
    QList<Run> m_runs;
    std::unique_ptr<Engine> m_engine;
};
