/*
 * Lays out the main window and swaps screens in a stacked widget. The constructor puts in an empty
 * placeholder as the first page; replaceCurrentView() drops it once the first real screen is up,
 * and from then on adds new screens and selects known ones again.
 */
#include "MainWindow.h"

#include "Sidebar.h"
#include "TitleBar.h"
#include "ui/common/NamedImages.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QSize kMinimumSize(900, 640);
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), m_titleBar(new TitleBar), m_sidebar(new Sidebar),
      m_mainView(new QWidget), m_content(new QStackedWidget), m_contentView(new QWidget)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowIcon(NamedImages::applicationIcon());
    setMinimumSize(kMinimumSize);

    m_mainView->setObjectName(QStringLiteral("mainView"));
    auto* mainLayout = new QHBoxLayout(m_mainView);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(m_sidebar);
    mainLayout->addWidget(m_content, 1);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_content->addWidget(m_contentView);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // At the top also while mainView is hidden (before the set-up, behind the lock).
    layout->addWidget(m_titleBar, 0, Qt::AlignTop);
    layout->addWidget(m_mainView, 1);
    setCentralWidget(central);
}

QWidget* MainWindow::currentView() const
{
    return m_content->currentWidget();
}

void MainWindow::replaceCurrentView(QWidget* screen)
{
    if (!screen || screen == currentView())
        return;
    // A screen seen before is not added twice: showing A, B, then A again leaves two pages and
    // selects the first.
    if (m_content->indexOf(screen) < 0)
        m_content->addWidget(screen);
    m_content->setCurrentWidget(screen);
    // Done after the switch, so the stack does not have to choose another page itself. The
    // QPointer turns null with the delete, so this runs once.
    if (m_contentView) {
        m_content->removeWidget(m_contentView);
        delete m_contentView;
    }
}
