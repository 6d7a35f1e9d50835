#pragma once

#include "ui/common/ConfirmationVC.h"

#include <QList>
#include <QUrl>

class QLineEdit;

// Asks for the folder the album exports the selected documents into. The export button is
// enabled once a folder has been chosen, and the folder stays chosen for later showings. It
// exports nothing itself: export sets confirmed() and posts the owner's name with the
// confirmation as the object; the owner closes the popover and reads selectedURL().
class RBLAskExportFileViewController : public ConfirmationVC {
    Q_OBJECT

public:
    explicit RBLAskExportFileViewController(QWidget* parent = nullptr);

    // Resets confirmed() and keeps the name; the folder chosen before stays. The URLs are not
    // used.
    void setPropertiesWithNotificationName(const QString& name, const QList<QUrl>& urlList = {});
    QString notificationName() const { return m_notificationName; }
    // Export was pressed since the last setPropertiesWithNotificationName().
    bool confirmed() const { return m_confirmed; }
    // The chosen folder; empty while none is.
    QUrl selectedURL() const { return m_selectedURL; }

    QLineEdit* selectedFolderPath() const { return m_selectedFolderPath; }
    QPushButton* exportBtn() const { return m_okButton; }

    // Asks for the folder; a cancelled dialog changes nothing.
    void selectImportFolderBtnClick();
    // Without a notification name, does nothing.
    void okButtonClick() override;

private:
    QLineEdit* m_selectedFolderPath;
    QString m_notificationName;
    QUrl m_selectedURL;
    bool m_confirmed = false;
};
