/*
 * Shows two panes in a horizontal splitter, with an inner vertical splitter first and the line
 * chart second, and covers the window with a busy overlay at the first show. The constructor
 * builds the widgets and a single-shot timer. The first show event sizes the panes, refreshes the
 * chart and puts up the overlay, and the timer's timeout deletes it again. The overlay is a child
 * of the window's content, so the window may destroy it first; the QPointer then reads null.
 */
#include "DashboardContentViewController.h"

#include "LineChartViewController.h"
#include "ui/common/ProgressHud.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QSplitter>
#include <QTimer>

namespace {

constexpr double overlayOpacity = 0.8;

// The main window's content, below its title strip; the window itself when it has none.
QWidget* contentOf(QWidget* window)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    return main && main->centralWidget() ? main->centralWidget() : window;
}

} // namespace

DashboardContentViewController::DashboardContentViewController(QWidget* parent) : QWidget(parent)
{
    m_hSplitView = new QSplitter(Qt::Horizontal);
    m_hSplitView->setObjectName(QStringLiteral("hSplitView"));
    m_hSplitView->setChildrenCollapsible(false);
    m_vSplitView = new QSplitter(Qt::Vertical);
    m_vSplitView->setObjectName(QStringLiteral("vSplitView"));
    m_hSplitView->addWidget(m_vSplitView);
    m_lineChartVC = new LineChartViewController;
    m_hSplitView->addWidget(m_lineChartVC);
    m_hSplitView->setStretchFactor(1, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_hSplitView);

    m_welcomeTimer = new QTimer(this);
    m_welcomeTimer->setSingleShot(true);
    m_welcomeTimer->setInterval(welcomeMilliseconds);
    connect(m_welcomeTimer, &QTimer::timeout, this,
            &DashboardContentViewController::removeWelcomeScreen);
}

void DashboardContentViewController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_welcomed)
        return;
    // Set before the rest, so a later show neither moves the divider back to 290 nor repeats the
    // overlay.
    m_welcomed = true;
    // The panes have their widths only now.
    m_hSplitView->setSizes({dividerPosition, std::max(0, m_hSplitView->width() - dividerPosition -
                                                             m_hSplitView->handleWidth())});
    m_lineChartVC->refreshView();
    displayWelcomeScreen();
}

void DashboardContentViewController::displayWelcomeScreen()
{
    if (!DashboardWelcomeView::showsAtStart())
        return;
    QWidget* content = contentOf(window());
    // An overlay inside the window rather than a window of its own: a window cannot be placed
    // over another everywhere (Wayland). It keeps the size it starts with.
    auto* overlay = new QWidget(content);
    overlay->setObjectName(QStringLiteral("welcomeOverlay"));
    overlay->setGeometry(content->rect());
    overlay->setAutoFillBackground(true);
    QPalette palette = overlay->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(1, 1, 1, 0.1f));
    overlay->setPalette(palette);
    // The effect multiplies with the palette's alpha: the white fill ends at 0.1 * 0.8 = 0.08, and
    // the child widgets are dimmed to 0.8 too.
    auto* fade = new QGraphicsOpacityEffect(overlay);
    fade->setOpacity(overlayOpacity);
    overlay->setGraphicsEffect(fade);
    new ProgressHud(overlay, tr("Making report ..."));
    overlay->show();
    overlay->raise();
    delete m_welcomeOverlay;
    m_welcomeOverlay = overlay;
    // Starting a running timer restarts it, so a repeated call gives the new overlay its full
    // three seconds.
    m_welcomeTimer->start();
}

void DashboardContentViewController::removeWelcomeScreen()
{
    delete m_welcomeOverlay;
}
