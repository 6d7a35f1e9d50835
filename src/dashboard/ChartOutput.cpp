/*
 * Makes the chart screens' Print and Copy buttons and passes their output to the shared print
 * controller. The two print paths share margins and differ only in whether a page drawing goes
 * along. The results of the controller's calls come back unchanged.
 */
#include "ChartOutput.h"

#include "QNPrintViewController.h"

#include <QToolButton>

namespace {

// The button has no parent yet, so the caller has to place it in a layout or give it one.
QToolButton* textButton(const char* name, const QString& text, const QString& toolTip)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

ChartOutput::Buttons ChartOutput::makeButtons(QWidget* screen, const std::function<void()>& print,
                                              const std::function<void()>& copy)
{
    const Buttons buttons{
        textButton("printButton", tr("Print"), tr("Print the chart")),
        textButton("copyButton", tr("Copy"), tr("Copy the chart to the clipboard"))};
    // The screen is the connection's context, so a click after its destruction calls nothing. The
    // callback is captured by copy and may outlive the caller's reference.
    QObject::connect(buttons.print, &QToolButton::clicked, screen, [print] { print(); });
    QObject::connect(buttons.copy, &QToolButton::clicked, screen, [copy] { copy(); });
    return buttons;
}

bool ChartOutput::print(QWidget* hostView, bool inLandscape, const PaperLook& paperLook)
{
    // The margins go in the order top, bottom, then the side margin twice, once for each side.
    return QNPrintViewController::GenericPrint(hostView, printTopMargin, printBottomMargin,
                                               printSideMargin, printSideMargin, inLandscape,
                                               paperLook);
}

bool ChartOutput::printPage(QWidget* hostView, bool inLandscape, const PaperLook& paperLook,
                            const PageDrawing& drawPage)
{
    return QNPrintViewController::GenericPrint(hostView, printTopMargin, printBottomMargin,
                                               printSideMargin, printSideMargin, inLandscape,
                                               paperLook, drawPage);
}

bool ChartOutput::copy(QWidget* hostView, const PaperLook& paperLook)
{
    return QNPrintViewController::GenericChartToClipboard(hostView, paperLook);
}
