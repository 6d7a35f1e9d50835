#pragma once

#include <QObject>
#include <QPointer>

class AppDelegate;
class ExchangeRateDownload;
class InfoAboutVC;
class LogSheet;
class Popover;
class UpdateCheck;
class WelcomeSheets;

// What the shell offers beside its window: the about box, the welcome and what's-new sheets,
// the log sheets, the update check, the exchange-rate download and the developer's test
// popover. Plugs itself into the delegate's hooks and menu commands for its own lifetime.
class ShellServices : public QObject {
    Q_OBJECT

public:
    explicit ShellServices(AppDelegate& delegate);
    ~ShellServices() override;

    WelcomeSheets* welcome() const { return m_welcome; }
    LogSheet* logs() const { return m_logs; }
    ExchangeRateDownload* exchangeRates() const { return m_exchangeRates; }

    // A new about box as a sheet of the window, each time; none while no section screen is
    // shown.
    InfoAboutVC* infoABoutButtonHandler();
    UpdateCheck* checkForUpdates(bool userInitiated);
    // Opens the test popover at the title bar's lock button, or closes it when it is shown;
    // nothing while the application is locked. The popover shown now, or none.
    Popover* showTestView();
    Popover* testPopover() const;

private:
    void installHooks();
    void installCommands();

    AppDelegate& m_delegate;
    WelcomeSheets* m_welcome;
    LogSheet* m_logs;
    ExchangeRateDownload* m_exchangeRates;
    QPointer<Popover> m_testPopover;
};
