#pragma once

#include <QList>
#include <QWidget>

class PreferencePane;
class QActionGroup;
class QToolBar;
class QVBoxLayout;

// The preferences window: a toolbar of panes over the pane shown now. The window fits itself to
// that pane and takes its label as the title; the pane last shown is shown again at the next
// opening, also after a restart. Closing the window (also with Escape that no control of the
// pane took) only hides it, and counts as the pane going.
class PreferencesWindowController : public QWidget {
    Q_OBJECT

public:
    // The window takes the panes; the title stands until the first pane is shown.
    PreferencesWindowController(const QList<PreferencePane*>& panes, const QString& title,
                                QWidget* parent = nullptr);

    // Shows the window with the remembered pane (the first when none is) and brings it to the
    // front.
    void showWindow();
    void selectPane(PreferencePane* pane);
    PreferencePane* selectedPane() const { return m_selected; }
    const QList<PreferencePane*>& panes() const { return m_panes; }
    QToolBar* toolbar() const { return m_toolbar; }

    // The user default that holds the identifier of the pane shown last.
    static QString selectedIdentifierKey();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreferencePane* rememberedPane() const;
    void switchTo(PreferencePane* pane);
    void placeOverParent();

    QList<PreferencePane*> m_panes;
    QToolBar* m_toolbar;
    QActionGroup* m_actions;
    QVBoxLayout* m_paneArea;
    PreferencePane* m_selected = nullptr;
    bool m_placed = false;
};
