#include "ReportViewer.h"

#include "TwoUpPdfView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

const double kZoomStep = std::sqrt(2.0);
constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 16.0;

} // namespace

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent), m_document(new QPdfDocument(this)), m_pdfView(new QPdfView),
      m_twoUp(new TwoUpPdfView), m_stack(new QStackedWidget), m_blank(new QWidget)
{
    m_pdfView->setObjectName(QStringLiteral("pdfView"));
    m_pdfView->setDocument(m_document);
    m_pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    m_twoUp->setDocument(m_document);
    m_stack->addWidget(m_pdfView);
    m_stack->addWidget(m_twoUp);
    m_stack->addWidget(m_blank);

    m_pageUp = button(QStringLiteral("pageUpButton"), tr("Previous Page"));
    m_pageDn = button(QStringLiteral("pageDnButton"), tr("Next Page"));
    m_zoomIn = button(QStringLiteral("zoomInBtn"), tr("Zoom In"));
    m_zoomOut = button(QStringLiteral("zoomOutBtn"), tr("Zoom Out"));
    m_zoomOne = button(QStringLiteral("zoomOneBtn"), tr("Actual Size"));
    m_singlePage = button(QStringLiteral("singlePageViewBtn"), tr("Single Page"));
    m_doublePage = button(QStringLiteral("doublePageViewBtn"), tr("Two Pages"));
    m_print = button(QStringLiteral("printButton"), tr("Print"));
    m_save = button(QStringLiteral("savePdfToFile"), tr("Save as PDF"));
    m_mail = button(QStringLiteral("emailReport"), tr("Mail"));
    m_pageLabel = new QLabel(tr("Page:"));
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageNumberLabel = new QLabel(QStringLiteral("-"));
    m_pageNumberLabel->setObjectName(QStringLiteral("pageNumberLabel"));
    m_pageNumberLabel->setMinimumWidth(40);

    // Two rows: in one, the buttons' German titles would not fit the window's narrowest width.
    auto* pages = new QHBoxLayout;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_pageUp, m_pageDn, m_pageLabel, m_pageNumberLabel})
        pages->addWidget(control);
    pages->addStretch();
    for (QWidget* control : std::initializer_list<QWidget*>{m_print, m_save, m_mail})
        pages->addWidget(control);
    auto* views = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{m_zoomOut, m_zoomOne, m_zoomIn,
                                                            m_singlePage, m_doublePage})
        views->addWidget(control);
    views->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(pages);
    layout->addLayout(views);
    layout->addWidget(m_stack, 1);

    connect(m_pageUp, &QPushButton::clicked, this, &ReportViewer::goToPreviousPage);
    connect(m_pageDn, &QPushButton::clicked, this, &ReportViewer::goToNextPage);
    connect(m_zoomIn, &QPushButton::clicked, this, &ReportViewer::zoomIn);
    connect(m_zoomOut, &QPushButton::clicked, this, &ReportViewer::zoomOut);
    connect(m_zoomOne, &QPushButton::clicked, this, [this] { setScaleFactor(1.0); });
    connect(m_singlePage, &QPushButton::clicked, this,
            [this] { setDisplayMode(DisplayMode::SinglePageContinuous); });
    connect(m_doublePage, &QPushButton::clicked, this,
            [this] { setDisplayMode(DisplayMode::TwoUpContinuous); });
    connect(m_pdfView->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &ReportViewer::pageChangedInView);
    connect(m_twoUp, &TwoUpPdfView::currentPageChanged, this, &ReportViewer::pageChangedInView);
    connect(this, &ReportViewer::displayModeChanged, this, &ReportViewer::displayModeChangedInView);
}

// The document and the views go with the children, once this is no longer a viewer: what they
// report on the way must not reach its slots.
ReportViewer::~ReportViewer()
{
    disconnect(m_pdfView->pageNavigator(), nullptr, this, nullptr);
    disconnect(m_twoUp, nullptr, this, nullptr);
    disconnect(m_document, nullptr, this, nullptr);
}

QPushButton* ReportViewer::button(const QString& name, const QString& text)
{
    auto* control = new QPushButton(text);
    control->setObjectName(name);
    control->setEnabled(false);
    return control;
}

QList<QPushButton*> ReportViewer::buttons() const
{
    return {m_pageUp,     m_pageDn,     m_zoomIn, m_zoomOut, m_zoomOne,
            m_singlePage, m_doublePage, m_print,  m_save,    m_mail};
}

void ReportViewer::hideReport()
{
    if (m_hidden)
        return;
    m_hidden = true;
    m_enabledBeforeHiding.clear();
    for (QPushButton* control : buttons()) {
        m_enabledBeforeHiding.append(control->isEnabled());
        control->setEnabled(false);
    }
    m_pageNumberBeforeHiding = m_pageNumberLabel->text();
    m_pageNumberLabel->setText(QStringLiteral("-"));
    m_stack->setCurrentWidget(m_blank);
}

void ReportViewer::restoreReport()
{
    if (!m_hidden)
        return;
    m_hidden = false;
    const QList<QPushButton*> controls = buttons();
    for (qsizetype index = 0; index < controls.size(); ++index)
        controls.at(index)->setEnabled(m_enabledBeforeHiding.value(index));
    m_pageNumberLabel->setText(m_pageNumberBeforeHiding);
    showModeView();
}

void ReportViewer::showModeView()
{
    if (m_hidden)
        return;
    m_stack->setCurrentWidget(
        m_mode == DisplayMode::TwoUpContinuous ? static_cast<QWidget*>(m_twoUp) : m_pdfView);
}

bool ReportViewer::load(const QString& path)
{
    m_hidden = false;
    showModeView();
    m_document->close();
    m_loaded = m_document->load(path) == QPdfDocument::Error::None && m_document->pageCount() > 0;
    if (!m_loaded)
        m_document->close();
    m_twoUp->setDocument(m_document);
    return m_loaded;
}

bool ReportViewer::hasDocument() const
{
    return m_loaded;
}

int ReportViewer::pageCount() const
{
    return m_loaded ? m_document->pageCount() : 0;
}

int ReportViewer::currentPage() const
{
    return m_mode == DisplayMode::TwoUpContinuous ? m_twoUp->currentPage()
                                                  : m_pdfView->pageNavigator()->currentPage();
}

QString ReportViewer::currentPageLabel() const
{
    return pageCount() > 0 ? m_document->pageLabel(currentPage()) : QString();
}

bool ReportViewer::canGoToPreviousPage() const
{
    return pageCount() > 0 && currentPage() > 0;
}

// Two pages across step a row at a time.
bool ReportViewer::canGoToNextPage() const
{
    const int step = m_mode == DisplayMode::TwoUpContinuous ? 2 : 1;
    return pageCount() > 0 && currentPage() + step < pageCount();
}

void ReportViewer::goToFirstPage()
{
    if (pageCount() == 0)
        return;
    if (m_mode == DisplayMode::TwoUpContinuous)
        m_twoUp->goToPage(0);
    else
        m_pdfView->pageNavigator()->jump(0, {}, m_pdfView->zoomFactor());
    updatePageControls();
}

void ReportViewer::goToPreviousPage()
{
    if (!canGoToPreviousPage())
        return;
    if (m_mode == DisplayMode::TwoUpContinuous)
        m_twoUp->goToPage(currentPage() - 2);
    else
        m_pdfView->pageNavigator()->jump(currentPage() - 1, {}, m_pdfView->zoomFactor());
}

void ReportViewer::goToNextPage()
{
    if (!canGoToNextPage())
        return;
    if (m_mode == DisplayMode::TwoUpContinuous)
        m_twoUp->goToPage(currentPage() + 2);
    else
        m_pdfView->pageNavigator()->jump(currentPage() + 1, {}, m_pdfView->zoomFactor());
}

void ReportViewer::setScaleFactor(double scale)
{
    m_scale = std::clamp(scale, kMinScale, kMaxScale);
    m_autoScales = false;
    applyScale();
}

void ReportViewer::setAutoScales(bool on)
{
    m_autoScales = on;
    applyScale();
}

bool ReportViewer::canZoomIn() const
{
    return m_loaded && m_scale * kZoomStep <= kMaxScale;
}

bool ReportViewer::canZoomOut() const
{
    return m_loaded && m_scale / kZoomStep >= kMinScale;
}

void ReportViewer::zoomIn()
{
    if (canZoomIn())
        setScaleFactor(m_scale * kZoomStep);
}

void ReportViewer::zoomOut()
{
    if (canZoomOut())
        setScaleFactor(m_scale / kZoomStep);
}

void ReportViewer::applyScale()
{
    m_pdfView->setZoomMode(m_autoScales ? QPdfView::ZoomMode::FitInView
                                        : QPdfView::ZoomMode::Custom);
    m_pdfView->setZoomFactor(m_scale);
    m_twoUp->setScale(m_scale);
}

void ReportViewer::setDisplayMode(DisplayMode mode)
{
    const bool twoUp = mode == DisplayMode::TwoUpContinuous;
    if (!twoUp)
        m_pdfView->setPageMode(mode == DisplayMode::SinglePage ? QPdfView::PageMode::SinglePage
                                                               : QPdfView::PageMode::MultiPage);
    const bool changed = mode != m_mode;
    m_mode = mode;
    showModeView();
    if (changed)
        emit displayModeChanged();
}

void ReportViewer::updatePageControls()
{
    m_pageNumberLabel->setText(m_placeholder ? QStringLiteral("-") : currentPageLabel());
    m_pageUp->setEnabled(!m_placeholder && canGoToPreviousPage());
    m_pageDn->setEnabled(!m_placeholder && canGoToNextPage());
}

void ReportViewer::pageChangedInView()
{
    if (!m_loaded || m_hidden)
        return;
    updatePageControls();
    emit pageChanged();
}

// One button is offered for the mode not shown; the view starts again at the first page.
void ReportViewer::displayModeChangedInView()
{
    if (m_placeholder || m_hidden)
        return;
    const bool singleMode = m_mode != DisplayMode::TwoUpContinuous;
    m_singlePage->setEnabled(!singleMode);
    m_doublePage->setEnabled(singleMode);
    goToFirstPage();
}
