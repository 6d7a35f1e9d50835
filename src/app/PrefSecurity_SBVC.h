#pragma once

#include "ui/common/PreferencePane.h"

#include <QTimer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QN_SecureTextField;

// The Security pane: turns the password lock on or off and sets the password, typed twice, and
// its hint. Nothing is stored until Save; the stored password is never shown.
class PrefSecurity_SBVC : public PreferencePane {
    Q_OBJECT

public:
    static constexpr int SuccessShownMs = 2000;

    explicit PrefSecurity_SBVC(QWidget* parent = nullptr);

    QString identifier() const override { return QStringLiteral("PrefSecurity_SBVC"); }
    QString toolbarItemImage() const override { return QStringLiteral("SecurityPref"); }
    QString toolbarItemLabel() const override { return tr("Security"); }

    void viewDidAppear() override;
    void passCheckChanged();
    void saveAction();

    // The message colours on the pane's window colour, readable in the light and dark look.
    static QColor errorColour(const QPalette& palette);
    static QColor successColour(const QPalette& palette);

    QCheckBox* pwdCheck() const { return m_pwdCheck; }
    QN_SecureTextField* passwordCtl() const { return m_passwordCtl; }
    QN_SecureTextField* password2Ctl() const { return m_password2Ctl; }
    QLineEdit* hintCtl() const { return m_hintCtl; }
    QLabel* pwdLabel() const { return m_pwdLabel; }
    QLabel* pwd2Label() const { return m_pwd2Label; }
    QLabel* hintLabel() const { return m_hintLabel; }
    QLabel* errorCtl() const { return m_errorCtl; }
    QPushButton* saveButton() const { return m_saveButton; }
    // Empties the message line after the success text.
    QTimer* messageTimer() { return &m_messageTimer; }

private:
    void showMessage(const QString& text, const QColor& colour);
    // The width a line edit needs to show text whole.
    static int widthShowing(const QLineEdit* field, const QString& text);
    void setFieldsEnabled(bool enabled);
    void stored();

    QCheckBox* m_pwdCheck;
    QN_SecureTextField* m_passwordCtl;
    QN_SecureTextField* m_password2Ctl;
    QLineEdit* m_hintCtl;
    QLabel* m_pwdLabel;
    QLabel* m_pwd2Label;
    QLabel* m_hintLabel;
    QLabel* m_errorCtl;
    QPushButton* m_saveButton;
    QTimer m_messageTimer;
    bool m_uiInitDone = false;
};
