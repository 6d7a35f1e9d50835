/*
 * Builds a small panel that asks whether to open the online manual. Both buttons end in
 * closeRequested(); the widget never closes itself, so its host must act on that signal.
 */
#include "AskManualDownload.h"

#include "platform/MakerLinks.h"
#include "ui/common/DesktopLinks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AskManualDownload::AskManualDownload(QWidget* parent) : QWidget(parent)
{
    auto* question = new QLabel(tr("Would you like to open Stowbook's user manual?\n"
                                   "It is a PDF document on our web site."));
    question->setWordWrap(true);
    auto* yes = new QPushButton(tr("Open Manual"));
    yes->setObjectName(QStringLiteral("yesButton"));
    // Inside a dialog, Enter then opens the manual.
    yes->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(yes, &QPushButton::clicked, this, &AskManualDownload::yesClick);
    connect(cancel, &QPushButton::clicked, this, &AskManualDownload::cancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(yes);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addLayout(buttons);
    setFixedWidth(320);
}

void AskManualDownload::yesClick()
{
    // The link is opened first, while this widget is still there to serve as its parent; the close
    // request follows whatever came of it.
    DesktopLinks::open(this, MakerLinks::manual());
    emit closeRequested();
}

void AskManualDownload::cancelClick()
{
    emit closeRequested();
}
