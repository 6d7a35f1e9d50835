#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the version and build that run, a link to the maker's site and one to the
// privacy policy. A sheet over the main window, made anew for each opening.
class InfoAboutVC : public QDialog {
    Q_OBJECT

public:
    explicit InfoAboutVC(QWidget* parent = nullptr);

    // The two links as rich text; set before the box is shown. An empty one leaves the field
    // with its own text.
    void setAGFieldWithUrlStr(const QString& urlStr, const QString& privacyStr);
    // Fills the fields from the version and the links.
    void viewDidLoad();
    void closeAction();

    QLabel* versionNumber() const { return m_versionNumber; }
    QLabel* buildNumber() const { return m_buildNumber; }
    QLabel* agHyperlink() const { return m_agHyperlink; }
    QLabel* privacyPolicy() const { return m_privacyPolicy; }
    QPushButton* closeBtn() const { return m_closeBtn; }
    const QString& urlStr() const { return m_urlStr; }
    const QString& urlPrivacyStr() const { return m_urlPrivacyStr; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_versionNumber;
    QLabel* m_buildNumber;
    QLabel* m_agHyperlink;
    QLabel* m_privacyPolicy;
    QPushButton* m_closeBtn;
    QString m_urlStr;
    QString m_urlPrivacyStr;
    bool m_loaded = false;
};
