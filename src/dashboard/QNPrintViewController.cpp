/*
 * Assembles the printable page from a toolbar, a grid of text fields with two pictures, and the
 * chart, and offers static routines that print a widget or copy it to the clipboard. The page
 * model's settings are loaded first; refreshView then either rebuilds the model and reloads the
 * chart or, once the data is fetched, only renews style and axes. The setters find most labels by
 * object name. The print button hands the chart to GenericPrint, which works on the one shared
 * printer and leaves its settings changed.
 */
#include "QNPrintViewController.h"

#include "ChartImageButton.h"
#include "PrintPageChartView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/common/Dialogs.h"
#include "ui/common/PrintSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QColorSpace>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int printButtonSide = 23;
constexpr int printButtonInset = 20;
constexpr int printButtonTop = 14;
constexpr int toolbarHeight = 50;
constexpr QSize pictureSize(240, 160);

} // namespace

QNPrintViewController::QNPrintViewController(QWidget* parent) : QWidget(parent)
{
    // Has to come before refreshView, which styles the chart from this model.
    m_page.loadSettings();
    m_hostView = new PrintPageChartView;
    m_hostView->setObjectName(QStringLiteral("hostView"));
    // Comes to 250 + 100 + 150 = 500, so at least 150 pixels remain between the top and bottom
    // padding.
    m_hostView->setMinimumHeight(PrintPageChartView::padding.top() +
                                 PrintPageChartView::padding.bottom() + 150);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeToolbar());
    m_contentView = makeFields();
    layout->addWidget(m_contentView);
    layout->addWidget(m_hostView, 1);
    refreshView();
    m_hostView->fadeIn(0);
}

QWidget* QNPrintViewController::makeToolbar()
{
    m_toolbarView = new QWidget;
    m_toolbarView->setObjectName(QStringLiteral("toolbarView"));
    m_toolbarView->setFixedHeight(toolbarHeight);
    m_lockButton = chartImageButton(QStringLiteral("lockButton"), QStringLiteral("PrintN"),
                                    QStringLiteral("PrintR"), QStringLiteral("PrintH"),
                                    tr("Print now"), QSize(printButtonSide, printButtonSide));
    // The button is in no layout; resizeEvent places it.
    m_lockButton->setParent(m_toolbarView);
    m_lockButton->setFixedSize(printButtonSide, printButtonSide);
    m_lockButton->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    connect(m_lockButton, &QToolButton::clicked, this, &QNPrintViewController::printBtnHandler);
    return m_toolbarView;
}

// Puts the caption in the given column and the value in the next one. Only the value gets the
// name, for field() to find; the caption is returned for the goal row, which has to hide both.
QLabel* QNPrintViewController::addField(QGridLayout* grid, int row, int column, const char* name,
                                        const QString& caption)
{
    auto* label = new QLabel(caption);
    auto* value = new QLabel;
    value->setObjectName(QLatin1String(name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(label, row, column);
    grid->addWidget(value, row, column + 1);
    return label;
}

QWidget* QNPrintViewController::makeFields()
{
    auto* content = new QWidget(this); // a child at once, so that its fields are found by name
    content->setObjectName(QStringLiteral("contentView"));
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(20, 10, 20, 10);
    addField(grid, 0, 0, "monthCtl", tr("Month:"));
    addField(grid, 1, 0, "yearCtl", tr("Year:"));
    addField(grid, 2, 0, "qnCtl", tr("Net value:"));
    addField(grid, 3, 0, "qnChangeCtl", tr("Change:"));
    addField(grid, 0, 2, "assetsCtl", tr("Assets:"));
    addField(grid, 1, 2, "liabilitiesCtl", tr("Liabilities:"));
    addField(grid, 2, 2, "changeYCtl", tr("Change since the start of the year:"));
    addField(grid, 3, 2, "changeYoYCtl", tr("Change against a year before:"));
    m_goalLblCtl = addField(grid, 4, 0, "goalCtl", tr("Goal:"));
    m_goalLblCtl->setObjectName(QStringLiteral("goalLblCtl"));
    // The goal row stays hidden until setGoalDiff supplies a text.
    m_goalLblCtl->hide();
    field("goalCtl")->hide();

    m_pieChartQNImageView = new QLabel;
    m_pieChartQNImageView->setObjectName(QStringLiteral("pieChartQNImageView"));
    m_lineChartImageView = new QLabel;
    m_lineChartImageView->setObjectName(QStringLiteral("lineChartImageView"));
    for (QLabel* picture : {m_pieChartQNImageView, m_lineChartImageView}) {
        // The fixed size lets setPieChartImage scale to the label before the page has been laid
        // out.
        picture->setFixedSize(pictureSize);
        picture->setAlignment(Qt::AlignCenter);
    }
    // Each picture spans all five text rows, in a column of its own to the right of the fields.
    grid->addWidget(m_pieChartQNImageView, 0, 4, 5, 1);
    grid->addWidget(m_lineChartImageView, 0, 5, 5, 1);
    // The second value column takes the spare width, which keeps the pictures at the right edge.
    grid->setColumnStretch(3, 1);
    return content;
}

// Searches all descendants. A name that makeFields did not assign gives null, and the setters use
// the result unchecked, so the names in both places have to agree.
QLabel* QNPrintViewController::field(const char* name) const
{
    return findChild<QLabel*>(QLatin1String(name));
}

void QNPrintViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At a width of 800 the button's left edge is at 800 - 20 - 23 = 757.
    m_lockButton->move(width() - printButtonInset - printButtonSide, printButtonTop);
}

void QNPrintViewController::setQN(const QString& qn, const QString& month, const QString& year,
                                  const QString& qnChange, const QString& /*qnChangeP*/,
                                  const QString& assets, const QString& liabilities)
{
    field("qnCtl")->setText(qn);
    field("monthCtl")->setText(month);
    field("yearCtl")->setText(year);
    field("qnChangeCtl")->setText(qnChange);
    field("assetsCtl")->setText(assets);
    field("liabilitiesCtl")->setText(liabilities);
}

// Reveals the goal row; nothing here hides it again, not even an empty text.
void QNPrintViewController::setGoalDiff(const QString& text)
{
    m_goalLblCtl->show();
    QLabel* goal = field("goalCtl");
    goal->show();
    goal->setText(text);
}

void QNPrintViewController::setYearStartDiff(const QString& text)
{
    field("changeYCtl")->setText(text);
}

void QNPrintViewController::setYoYDiff(const QString& text)
{
    field("changeYoYCtl")->setText(text);
}

void QNPrintViewController::setPieChartImage(const QImage& pieChart, const QImage& lineChart)
{
    const auto show = [](QLabel* view, const QImage& image) {
        // The proportions are kept: a square image becomes 160 by 160 in the 240 by 160 label,
        // which centres it.
        view->setPixmap(QPixmap::fromImage(
            image.scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    };
    show(m_pieChartQNImageView, pieChart);
    show(m_lineChartImageView, lineChart);
}

// Closes nothing itself; whoever listens for the notification has to do that.
void QNPrintViewController::closePressed()
{
    NotificationCenter::defaultCenter()->post(NotificationNames::qnPrintClose);
}

bool QNPrintViewController::printBtnHandler()
{
    // GenericPrint sets the orientation anew, so the shared printer's current one is passed back
    // in to preserve it.
    const bool landscape =
        PrintSettings::shared().pageLayout().orientation() == QPageLayout::Landscape;
    return GenericPrint(m_hostView, printTopMargin, printBottomMargin, printLeftMargin,
                        printRightMargin, landscape);
}

void QNPrintViewController::refreshView()
{
    // A model not yet fetched needs the full rebuild; otherwise the points and the title are left
    // as they are.
    if (!m_page.fetched) {
        qnDataReFetchedHandler();
        return;
    }
    m_hostView->stylePage(m_page);
    m_hostView->configurePageAxes(m_page);
}

void QNPrintViewController::qnDataReFetchedHandler()
{
    // The model is rebuilt first because the three calls after it all read from it.
    m_page.rebuild();
    m_hostView->reloadPage(m_page);
    m_hostView->stylePage(m_page);
    m_hostView->configurePageAxes(m_page);
}

// Takes a still picture of the view and returns it in a label of the same size, which the caller
// owns. The result is null if nothing could be grabbed, as with a view of zero size.
std::unique_ptr<QLabel> QNPrintViewController::getPrintViewForLayerBackedView(QWidget* view)
{
    QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull()) {
        qWarning("Failed to create context.");
        return nullptr;
    }
    // Only labels the pixels as sRGB; their values are not converted.
    image.setColorSpace(QColorSpace::SRgb);
    auto label = std::make_unique<QLabel>();
    label->setGeometry(view->rect());
    label->setPixmap(QPixmap::fromImage(image));
    return label;
}

QRectF QNPrintViewController::printRect(const QSizeF& paper, const QMarginsF& margins,
                                        double scaling)
{
    // Paper of 595 by 842 with margins of 20 all round and a scaling of 1 gives 555 by 802. The
    // origin is 0, 0 because the painter starts at the corner inside the margins.
    return {0, 0, scaling * (paper.width() - margins.left() - margins.right()),
            scaling * (paper.height() - margins.top() - margins.bottom())};
}

QRectF QNPrintViewController::printRect(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    // Qt prints at the page's own scale: the scaling factor is 1.
    return printRect(layout.fullRect(QPageLayout::Point).size(), layout.margins(QPageLayout::Point),
                     1.0);
}

// Prints the host widget, or whatever drawPage paints in its place, after asking the user. The
// result is false if the dialog is declined or painting cannot start, otherwise what ending the
// painter reports.
bool QNPrintViewController::GenericPrint(QWidget* hostView, int topMargin, int bottomMargin,
                                         int leftMargin, int rightMargin, bool inLandscape,
                                         const std::function<void(bool)>& onPaper,
                                         const PageDrawing& drawPage)
{
    QPrinter& printer = PrintSettings::shared();
    // With full page off, the painter's origin is the corner of the printable area, as printRect
    // assumes.
    printer.setFullPage(false);
    printer.setPageOrientation(inLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // QMarginsF takes left, top, right, bottom, an order different from this method's parameters.
    printer.setPageMargins(QMarginsF(leftMargin, topMargin, rightMargin, bottomMargin),
                           QPageLayout::Point);
    if (!Dialogs::print(hostView, &printer, tr("Print Chart")))
        return false;

    // Read only after the dialog, where the user may have changed the paper or the orientation.
    const QRectF target = printRect(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        Dialogs::warning(hostView, tr("The chart could not be printed."));
        return false;
    }
    // From points to the printer's pixels, then the host scaled to fit the page.
    const double toDevice = printer.resolution() / 72.0;
    // Called once painting has begun, with no return before the matching call with false, so the
    // host never stays in its paper state.
    if (onPaper)
        onPaper(true);
    if (drawPage) {
        // drawPage works in points, the unit of the target it receives.
        painter.scale(toDevice, toDevice);
        drawPage(painter, target);
    } else {
        const QSizeF host = hostView->size();
        // The smaller ratio keeps the whole host on the page: 1110 by 802 on 555 by 802 gives
        // min(0.5, 1) = 0.5.
        const double fit = std::min(target.width() / host.width(), target.height() / host.height());
        painter.scale(toDevice * fit, toDevice * fit);
        // Only the children are drawn, without the host's window background.
        hostView->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    if (onPaper)
        onPaper(false);
    return painter.end();
}

bool QNPrintViewController::GenericChartToClipboard(QWidget* hostView,
                                                    const std::function<void(bool)>& onPaper)
{
    if (onPaper)
        onPaper(true);
    const QImage image = hostView->grab().toImage();
    // Comes before the null check so that the host leaves its paper state even when the grab
    // fails.
    if (onPaper)
        onPaper(false);
    if (image.isNull())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
    // Reads the clipboard back, so success means that an image really is there.
    return !clipboard->image().isNull();
}
