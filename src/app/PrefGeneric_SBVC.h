#pragma once

#include "ui/common/PreferencePane.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class Popover;
class QCheckBox;
class QLineEdit;
class QNP_Model;
class QToolButton;
class SegmentedControl;

// The General pane: the open inventory's own settings (the labels of the seven custom item
// fields, the weight unit, unit prices), kept in its root record, and the user's (appearance,
// language, start screen, welcome page, update notices, usage reports, value tracking of new
// items), kept in the user defaults. A label is written into the root record as it is typed
// and saved when the pane goes; the unit-price box saves at once.
class PrefGeneric_SBVC : public PreferencePane {
    Q_OBJECT

public:
    explicit PrefGeneric_SBVC(QWidget* parent = nullptr);

    QString identifier() const override { return QStringLiteral("PrefGeneric_SBVC"); }
    QString toolbarItemImage() const override { return QStringLiteral("GeneralPref"); }
    QString toolbarItemLabel() const override { return tr("General"); }

    // Fills the controls at the first appearance; the inventory's settings again whenever
    // another inventory has been opened since.
    void viewDidAppear() override;
    // Saves the inventory when a label or the weight unit was typed.
    void viewWillDisappear() override;

    void setPrivacyPolicyFactory(std::function<QWidget*()> factory);

    // The controls' actions.
    void controlTextDidChange(QLineEdit* field);
    void unitPriceChange();
    void appearanceChange();
    void languageChange();
    void startViewChange();
    void showWelcomePageChanged();
    void checkForUpdatesChanged();
    void usageReportsChanged();
    void setTrackValuesChanged();
    void companionExchangeChanged();
    void helpButtonClicked();

    // cAName ... cGName.
    const QList<QLineEdit*>& customLabelFields() const { return m_labels; }
    QLineEdit* weightUnit() const { return m_weightUnit; }
    QCheckBox* unitBasedPurchsePrice() const { return m_unitPrice; }
    SegmentedControl* appearanceSegment() const { return m_appearance; }
    SegmentedControl* languageSegment() const { return m_language; }
    SegmentedControl* startViewSegment() const { return m_startView; }
    QCheckBox* showWelcomePage() const { return m_showWelcomePage; }
    QCheckBox* checkForUpdatesCtl() const { return m_checkForUpdates; }
    QCheckBox* usageReportsCtl() const { return m_usageReports; }
    QCheckBox* setTrackValues() const { return m_trackValues; }
    QCheckBox* companionExchange() const { return m_companionExchange; }
    QToolButton* helpButton() const { return m_helpButton; }
    Popover* privacyPolicyPopover() const;
    bool needsSaving() const { return m_needsSaving; }

signals:
    // The companion exchange was switched on or off.
    void companionExchangeSwitched(bool on);

private:
    void fillInventorySettings();
    void fillUserSettings();

    QList<QLineEdit*> m_labels;
    QLineEdit* m_weightUnit;
    QCheckBox* m_unitPrice;
    SegmentedControl* m_appearance;
    SegmentedControl* m_language;
    SegmentedControl* m_startView;
    QCheckBox* m_showWelcomePage;
    QCheckBox* m_checkForUpdates;
    QCheckBox* m_usageReports;
    QCheckBox* m_trackValues;
    QCheckBox* m_companionExchange;
    QToolButton* m_helpButton;
    QPointer<Popover> m_privacyPolicyPopover;
    std::function<QWidget*()> m_privacyPolicy;
    // The root record the inventory's fields were filled from.
    std::weak_ptr<QNP_Model> m_filledFrom;
    bool m_uiInitDone = false;
    bool m_needsSaving = false;
    int m_appearanceSelected = 0;
    int m_languageSelected = 0;
};
