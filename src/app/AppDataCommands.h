#pragma once

#include <QObject>
#include <QPointer>

class AppDelegate;
class Popover;
class SimpleAlertViewController;

// The commands of the data menu that carry the inventory out and in: the JSON and CSV exports
// with their result message, and the CSV and bulk image import popovers, which close when their
// panels report back. The data commands built on top show their results and popovers through
// exportImportErrorMessage() and showAtCommandAnchor() too.
class AppDataCommands : public QObject {
    Q_OBJECT

public:
    // Plugs the four commands into the delegate's menus and observes the panels' reports.
    explicit AppDataCommands(AppDelegate* delegate);

    // A result at the "Inventory data" button, never cut: its lines wrap, so that a reason and
    // the file it names are read whole. A result while one is shown replaces its text.
    void exportImportErrorMessage(const QString& text);
    // None before the first result.
    Popover* resultPopover() const;
    SimpleAlertViewController* resultView() const;

    // Shows a command's popover where the command was chosen: at the "Inventory data" button
    // when the data menu was popped up there, else as a sheet centred over the window (the
    // menu bar's menu has no control of its own to point at).
    void showAtCommandAnchor(Popover* popover) const;

    void exportToJSON();
    void exportToCSV();
    // Open the import popover with a new panel, or close it when it is shown.
    void importFromCSV();
    void bulkImageImport();

    // The panels' reports: close the popover; the imports then post "dataReFetched".
    void csvImporterClose();
    void csvImporterImport();
    void bulkImporterClose();
    void bulkImporterImport();

    // None while closed.
    Popover* ImportCSVPopover() const;
    Popover* BulkImportPopover() const;

private:
    struct ExportTexts;
    void runExport(const ExportTexts& texts);
    void toggleImport(QPointer<Popover>& slot, QWidget* (AppDataCommands::*makePanel)() const);
    QWidget* makeCSVPanel() const;
    QWidget* makeBulkPanel() const;
    static void closeImport(QPointer<Popover>& slot);
    void observe();

    AppDelegate* m_delegate;
    QPointer<Popover> m_resultPopover;
    QPointer<Popover> m_importCSVPopover;
    QPointer<Popover> m_bulkImportPopover;
};
