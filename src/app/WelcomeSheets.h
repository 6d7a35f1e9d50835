#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class OnboardingSheet;
class Popover;
class QDialog;
class QWidget;
class WhatsNewSheet;

// The sheets that greet the user on the main window: the welcome sheet with its settings, its
// sample-data question and its privacy note, and the what's-new page. Each sheet is made at its
// first showing and kept; the two popovers are made anew at each opening.
class WelcomeSheets : public QObject {
    Q_OBJECT

public:
    // The English page; a translation names the page in its language.
    static constexpr const char* WhatsNewPage =
        QT_TRANSLATE_NOOP("WelcomeSheets", ":/whatsnew_4.4.7.html");

    explicit WelcomeSheets(QWidget* mainWindow, QObject* parent = nullptr);

    // Shows the what's-new page in the language of the texts, due or not, and marks it shown;
    // nothing when the page is missing.
    void showWhatsNewView();
    void closeWhatsnewSheet();
    // Shows the welcome sheet with its settings as the user defaults hold them. At start, it
    // offers the sample data only while the primary inventory holds no items.
    void showOnboardingView(bool atStart = false);
    // Harmless when the sheet is not shown.
    void closeOnboardingSheet();

    // The welcome sheet's three settings, written as their boxes are now.
    void onboardingHideAction();
    void notifyOnUpdatesChanged();
    void collectDataChenged();
    // Open, or close when shown, the privacy note and the sample-data question.
    void collectDataHelpClicked();
    void useSampleDataClickHandler();

    // None before the first showing.
    WhatsNewSheet* whatsNewSheet() const;
    OnboardingSheet* onboardingSheet() const;
    // None while not open.
    Popover* UseSampleDataWarningPopover() const;
    Popover* privacyPolicyPopover() const;

    // The page file (a resource or a local path); tests name one that is missing.
    QString whatsNewPage() const { return m_whatsNewPage; }
    void setWhatsNewPage(const QString& path) { m_whatsNewPage = path; }

private:
    void loadOnboardingSheet();
    void handKeyboardBackOnClose(QDialog* sheet);

    QWidget* m_mainWindow;
    QString m_whatsNewPage = QLatin1String(WhatsNewPage);
    QPointer<WhatsNewSheet> m_whatsNewSheet;
    QPointer<OnboardingSheet> m_onboardingSheet;
    QPointer<Popover> m_useSampleDataWarningPopover;
    QPointer<Popover> m_privacyPolicyPopover;
};
