#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>

class QPdfDocument;

// Two pages side by side, continuous: rows of a pair of pages, scrolled down the document
// (Qt PDF's own view shows one page across only). Pages are rendered at the view's scale as
// they come into sight and kept until the scale or the document changes.
class TwoUpPdfView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TwoUpPdfView(QWidget* parent = nullptr);

    void setDocument(QPdfDocument* document);
    void setScale(double scale);
    double scale() const { return m_scale; }

    // The first page of the row at the top of the view.
    int currentPage() const;
    void goToPage(int page);

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double rowHeight() const;
    double rowWidth() const;
    void relayout();
    const QImage& pageImage(int page);

    QPdfDocument* m_document = nullptr;
    double m_scale = 1.0;
    int m_currentPage = 0;
    QHash<int, QImage> m_rendered;
};
