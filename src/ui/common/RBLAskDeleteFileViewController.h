#pragma once

#include "ConfirmationVC.h"

#include <QList>
#include <QUrl>

#include <optional>

// The confirmation before deleting a document's stored file. The owner calls
// setPropertiesWithNotificationName() before each showing, closes the popover in its observer
// of the name, and deletes the file once the popover has closed if confirmed() is true.
class RBLAskDeleteFileViewController : public ConfirmationVC {
    Q_OBJECT

public:
    explicit RBLAskDeleteFileViewController(QWidget* parent = nullptr);

    // Resets confirmed(), keeps the name, shows the display name (nothing for none). The
    // URLs are not used.
    void setPropertiesWithNotificationName(const QString& name,
                                           const std::optional<QString>& fileDisplayName,
                                           const QList<QUrl>& urlList = {});
    QString notificationName() const { return m_notificationName; }
    // OK was pressed since the last setPropertiesWithNotificationName().
    bool confirmed() const { return m_confirmed; }

    QLabel* itemNameCtl() const { return m_nameLabel; }

    // Without a notification name, does nothing.
    void okButtonClick() override;

protected:
    // For confirmations of the same kind with their own wording.
    RBLAskDeleteFileViewController(const QString& title, const QString& message, QWidget* parent);

private:
    QString m_notificationName;
    bool m_confirmed = false;
};
