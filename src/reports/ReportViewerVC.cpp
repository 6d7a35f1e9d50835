/*
 * Shows one PDF file in a ReportViewer and answers that viewer's print, save and mail buttons.
 * loadReportFromURL keeps the URL and resets the view; the button handlers later work from that
 * stored URL, so save and mail act on the file itself and not on the document the viewer opened.
 * Separately, a change of palette or style and the appearance notification both end in
 * applyAppearance, which recolours the PDF view.
 */
#include "ReportViewerVC.h"

#include "ReportPrinting.h"
#include "ReportViewer.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "reports/core/ReportFileCopy.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/Dialogs.h"
#include "ui/common/NamedColors.h"
#include "ui/common/PrintSettings.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPageSize>
#include <QPdfView>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kDefaultPaperSize = QStringLiteral("DefaultPaperSz");

} // namespace

ReportViewerVC::ReportViewerVC(QWidget* parent) : QWidget(parent), m_viewer(new ReportViewer)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
    connect(m_viewer->printButton(), &QPushButton::clicked, this, &ReportViewerVC::printHandler);
    connect(m_viewer->saveButton(), &QPushButton::clicked, this, &ReportViewerVC::saveHandler);
    connect(m_viewer->mailButton(), &QPushButton::clicked, this, &ReportViewerVC::emailHandler);
    NotificationCenter::defaultCenter()->observe(NotificationNames::CustmAppearanceChanged, this,
                                                 [this](const auto&) { applyAppearance(); });
    // Applied once by hand, since the colours must be right before any change event or
    // notification arrives.
    applyAppearance();
}

void ReportViewerVC::loadReportFromURL(const QUrl& url)
{
    m_PDFURL = url;
    // The result is not needed here: hasDocument() is asked further down, and the resets that
    // follow run whether or not the file could be read.
    m_viewer->load(url.toLocalFile());
    m_viewer->setDisplayMode(ReportViewer::DisplayMode::SinglePageContinuous);
    m_viewer->goToFirstPage();
    m_viewer->setScaleFactor(1.0);
    // Comes after the load, the display mode and the page are set, because it reads the paging
    // buttons and the page number from the view as it then stands.
    m_viewer->updatePageControls();
    m_viewer->pageLabel()->show();
    m_viewer->pageNumberLabel()->show();
    // Print needs a document; save and mail copy the file whatever it holds.
    m_viewer->printButton()->setEnabled(m_viewer->hasDocument());
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_viewer->saveButton(), m_viewer->mailButton(),
                                         m_viewer->zoomInButton(), m_viewer->zoomOutButton()})
        control->setEnabled(true);
}

void ReportViewerVC::printHandler()
{
    // The method is public, so a disabled print button alone does not keep it from being called
    // without a document.
    if (m_viewer->hasDocument())
        ReportPrinting::print(this, *m_viewer, m_PDFURL.toLocalFile());
}

void ReportViewerVC::saveHandler()
{
    if (m_PDFURL.isEmpty())
        return;
    const QString source = m_PDFURL.toLocalFile();
    const QString target = Dialogs::saveFile(this, QStringLiteral("Save the report as a PDF file"),
                                             FileFolders::Kind::Pdf, QFileInfo(source).fileName());
    if (target.isEmpty())
        return;
    const QString error = ReportFileCopy::copy(source, target);
    // Success is a null string, not merely an empty one: an empty but non-null error would still
    // bring up the warning.
    if (!error.isNull())
        Dialogs::warning(this, tr("An error happened while saving the report file."), error);
}

void ReportViewerVC::emailHandler()
{
    if (m_PDFURL.isEmpty())
        return;
    const QString path = m_PDFURL.toLocalFile();
    // completeBaseName() drops only the last suffix, so "Items.March.pdf" is mailed under the
    // title "Report - Items.March".
    DesktopLinks::mailAttachment(
        this, QStringLiteral("Report - ") + QFileInfo(path).completeBaseName(), path);
}

bool ReportViewerVC::isDarkMode() const
{
    return NamedColors::isDark(palette());
}

void ReportViewerVC::applyAppearance()
{
    m_appliedDark = isDarkMode();
    QPalette colours = m_viewer->pdfView()->palette();
    // QPdfView paints the area around the pages with the palette's Dark colour. The palette is set
    // on that child alone, so this widget gets no PaletteChange from it and changeEvent does not
    // run again.
    colours.setColor(QPalette::Dark,
                     m_appliedDark ? QColor(0x1e, 0x1e, 0x1e) : QColor(0xd4, 0xd4, 0xd4));
    m_viewer->pdfView()->setPalette(colours);
}

void ReportViewerVC::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyAppearance();
}

bool ReportViewerVC::isLetterPaper() const
{
    if (UserDefaults::contains(kDefaultPaperSize))
        return UserDefaults::integerForKey(kDefaultPaperSize) != 1;
    // A paper without a name counts as Letter, and so does any name that lacks "A4": "A3" gives
    // true, "A4" in either case gives false.
    QString name = PrintSettings::shared().pageLayout().pageSize().name();
    if (name.isEmpty())
        name = QStringLiteral("na-letter");
    return !name.contains(QLatin1String("A4"), Qt::CaseInsensitive);
}
