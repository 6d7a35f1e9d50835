/*
 * Exports the inventory to JSON or CSV, opens the panels for CSV and bulk image import, and shows
 * results in a popover that the backup commands use too. Both exports fill in an ExportTexts and
 * pass it to runExport(), which asks for a path, writes and queues the message. Both imports go
 * through toggleImport(), which opens a popover around a new panel; the panel reports back by
 * notification, and the observers close the popover and, after an import, post that the data has
 * changed.
 */
#include "AppDataCommands.h"

#include "AppDelegate.h"
#include "MainWindow.h"
#include "TitleBar.h"
#include "WindowButton.h"
#include "exchange/BulkImportPanelVC.h"
#include "exchange/CSVImportPanelVC.h"
#include "platform/MakerLinks.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "ui/common/Dialogs.h"
#include "ui/common/Popover.h"
#include "ui/common/SimpleAlertViewController.h"

#include <QDir>
#include <QLabel>
#include <QTimer>

#include <exception>

// What one export calls and says.
struct AppDataCommands::ExportTexts {
    // A pointer to the store's export method, so that both formats can share runExport(); a
    // further format needs the same signature.
    bool (QNData::*operation)(const QString& path, QString* error) const;
    FileFolders::Kind kind;
    QString proposedName;
    QString title;
    QString success;
    QString failure;   // %1: the reason
    QString exception; // %1: the exception's text
};

AppDataCommands::AppDataCommands(AppDelegate* delegate) : QObject(delegate), m_delegate(delegate)
{
    AppMenus* menus = delegate->menus();
    menus->setHandler(AppMenus::Command::Export, [this] { exportToJSON(); });
    menus->setHandler(AppMenus::Command::ExportCSV, [this] { exportToCSV(); });
    menus->setHandler(AppMenus::Command::ImportCSV, [this] { importFromCSV(); });
    menus->setHandler(AppMenus::Command::BulkImport, [this] { bulkImageImport(); });
    observe();
}

void AppDataCommands::observe()
{
    NotificationCenter* center = NotificationCenter::defaultCenter();
    center->observe(NotificationNames::CSVImporterClose, this,
                    [this](const auto&) { csvImporterClose(); });
    center->observe(NotificationNames::CSVImporterImport, this,
                    [this](const auto&) { csvImporterImport(); });
    center->observe(NotificationNames::BULKImporterClose, this,
                    [this](const auto&) { bulkImporterClose(); });
    center->observe(NotificationNames::BULKImporterImport, this,
                    [this](const auto&) { bulkImporterImport(); });
}

Popover* AppDataCommands::resultPopover() const
{
    return m_resultPopover;
}

Popover* AppDataCommands::ImportCSVPopover() const
{
    return m_importCSVPopover;
}

Popover* AppDataCommands::BulkImportPopover() const
{
    return m_bulkImportPopover;
}

SimpleAlertViewController* AppDataCommands::resultView() const
{
    // The cast holds because exportImportErrorMessage(), which creates this popover, gives it no
    // other kind of content.
    return m_resultPopover
               ? static_cast<SimpleAlertViewController*>(m_resultPopover->contentWidget())
               : nullptr;
}

void AppDataCommands::exportImportErrorMessage(const QString& text)
{
    // Created at the first message and used again afterwards; unlike the import popovers, it is
    // not connected here to delete itself on closing.
    if (!m_resultPopover) {
        m_resultPopover = new Popover(m_delegate->window());
        m_resultPopover->setContentWidget(new SimpleAlertViewController);
        m_resultPopover->setCanBecomeKey(true);
        m_resultPopover->setBehavior(Popover::Transient);
    }
    resultView()->alertCtl()->setText(text);
    // A second result takes the place of the first, so that no failure goes unseen; the
    // popover grows to its lines.
    if (m_resultPopover->isShown()) {
        m_resultPopover->adjustSize();
        return;
    }
    m_resultPopover->showRelativeTo(
        {}, m_delegate->window()->titleBar()->button(TitleBar::Button::InventoryData),
        Qt::BottomEdge);
}

void AppDataCommands::showAtCommandAnchor(Popover* popover) const
{
    MainWindow* window = m_delegate->window();
    // With the data menu at its title bar button, the popover points to that button; otherwise it
    // is shown as a sheet of the window.
    if (m_delegate->dataMenuAtButton())
        popover->showRelativeTo({}, window->titleBar()->button(TitleBar::Button::InventoryData),
                                Qt::BottomEdge);
    else
        popover->showAsSheet(window);
}

void AppDataCommands::exportToJSON()
{
    runExport({&QNData::exportToJSON, FileFolders::Kind::Json,
               QStringLiteral("stowbookExport.json"), tr("Export inventory items to a JSON file"),
               tr("Stowbook data successfully exported to selected JSON file."),
               tr("Error while exporting to a JSON file: %1"), tr("JSON Export failed: %1")});
}

void AppDataCommands::exportToCSV()
{
    runExport({&QNData::exportToCSV, FileFolders::Kind::Csv, QStringLiteral("stowbookExport.csv"),
               tr("Export inventory items to a CSV file"),
               tr("Stowbook data successfully exported to selected CSV file."),
               tr("Error while exporting to a CSV file: %1"), tr("CSV Export failed: %1")});
}

// The export writes at once; its result shows one turn of the event loop later. A failure says
// why first, then names the file, and is shown whole. Nothing is carried out while locked.
void AppDataCommands::runExport(const ExportTexts& texts)
{
    if (m_delegate->isLocked())
        return;
    const QString path =
        Dialogs::saveFile(m_delegate->window(), texts.title, texts.kind, texts.proposedName);
    if (path.isEmpty())
        return;
    QString failure;
    try {
        QString error;
        const bool written = (QNData::shared()->*texts.operation)(path, &error);
        // Either sign is enough for a failure: a false return, or an error text set despite a true
        // one.
        if (!written || !error.isNull())
            failure = texts.failure.arg(error);
    } catch (const std::exception& exception) {
        failure = texts.exception.arg(QString::fromLocal8Bit(exception.what()));
    }
    if (failure.isNull()) {
        // The texts are captured by value: the reference is to a temporary of the calling method,
        // which is gone when the timer fires.
        QTimer::singleShot(0, this, [this, texts] { exportImportErrorMessage(texts.success); });
        return;
    }
    failure += u'\n' + tr("File: %1").arg(QDir::toNativeSeparators(path));
    QTimer::singleShot(0, this, [this, failure] { exportImportErrorMessage(failure); });
}

void AppDataCommands::importFromCSV()
{
    toggleImport(m_importCSVPopover, &AppDataCommands::makeCSVPanel);
}

void AppDataCommands::bulkImageImport()
{
    toggleImport(m_bulkImportPopover, &AppDataCommands::makeBulkPanel);
}

QWidget* AppDataCommands::makeCSVPanel() const
{
    auto* panel = new CSVImportPanelVC;
    panel->setHelpUrl(MakerLinks::csvImportHelp());
    return panel;
}

QWidget* AppDataCommands::makeBulkPanel() const
{
    return new BulkImportPanelVC;
}

// Each opening gets a new panel, so a reopened one starts empty. The popover stays open until
// its panel reports back or the command is chosen again. None opens while locked.
void AppDataCommands::toggleImport(QPointer<Popover>& slot,
                                   QWidget* (AppDataCommands::*makePanel)() const)
{
    // The lock is tested before the toggle, so while locked the command does not close an open
    // panel either.
    if (m_delegate->isLocked())
        return;
    if (slot && slot->isShown()) {
        closeImport(slot);
        return;
    }
    // The old popover may still exist while no longer shown; it is released before the slot is
    // filled again.
    if (slot)
        slot->deleteLater();
    slot = new Popover(m_delegate->window());
    slot->setContentWidget((this->*makePanel)());
    slot->setCanBecomeKey(true);
    slot->setBehavior(Popover::ApplicationDefined);
    // The popover deletes itself once closed, taking its panel along, and the QPointer in the slot
    // then turns null by itself.
    connect(slot.data(), &Popover::popoverDidClose, slot.data(), &QObject::deleteLater);
    showAtCommandAnchor(slot);
}

// The slot is emptied at once although the popover lives until it has faded out. The accessors
// then return null, and choosing the command again opens a new popover instead of meeting the
// fading one.
void AppDataCommands::closeImport(QPointer<Popover>& slot)
{
    if (slot && slot->isShown())
        slot->close(); // dropped once it has faded out
    slot = nullptr;
}

void AppDataCommands::csvImporterClose()
{
    closeImport(m_importCSVPopover);
}

void AppDataCommands::csvImporterImport()
{
    // The panel is closed first, then the screens are told to reload. csvImporterClose() posts
    // nothing, as no data has changed there.
    closeImport(m_importCSVPopover);
    NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
}

void AppDataCommands::bulkImporterClose()
{
    closeImport(m_bulkImportPopover);
}

void AppDataCommands::bulkImporterImport()
{
    closeImport(m_bulkImportPopover);
    NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
}
