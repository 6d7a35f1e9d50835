#pragma once

#include "ReportElement.h"

#include <QList>

// The content pages of the list reports that lay out their own body in whole points: elements
// go on the current page at the page-local y; a position fits while 20 points remain below it,
// and a page that ends continues at y = 25 on the next one.
class ReportPageFlow {
public:
    static constexpr double kTop = 25;
    static constexpr double kBottomReserve = 20;

    explicit ReportPageFlow(double pageHeight) : m_height(pageHeight) { m_pages.emplaceBack(); }

    double y() const { return m_y; }
    void add(ReportElement element) { m_pages.last().append(std::move(element)); }
    // Moves on without a page test.
    void move(double by) { m_y += by; }
    // Moves on, then starts the next page when the new position does not fit.
    void advance(double by)
    {
        m_y += by;
        breakUnlessFits();
    }
    void breakUnlessFits()
    {
        if (m_y + kBottomReserve > m_height) {
            m_pages.emplaceBack();
            m_y = kTop;
        }
    }
    // The content pages, the last one possibly holding nothing but its footer.
    QList<QList<ReportElement>> takePages() { return std::move(m_pages); }

private:
    double m_height;
    double m_y = kTop;
    QList<QList<ReportElement>> m_pages;
};
