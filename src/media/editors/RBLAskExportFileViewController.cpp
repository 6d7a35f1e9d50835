/*
 * A confirmation that cannot be given until a folder is chosen. The constructor disables the OK
 * button, choosing a folder stores its URL, shows its path and enables the button, and OK posts
 * the confirmation under the name the owner set beforehand.
 */
#include "RBLAskExportFileViewController.h"

#include "ui/common/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RBLAskExportFileViewController::RBLAskExportFileViewController(QWidget* parent)
    : ConfirmationVC(tr("Export"), tr("Copy the selected photos and documents into this folder:"),
                     parent, DefaultAnswer::Ok),
      m_selectedFolderPath(new QLineEdit)
{
    m_nameLabel->hide();
    m_selectedFolderPath->setReadOnly(true);
    m_selectedFolderPath->setPlaceholderText(tr("No folder chosen"));
    auto* choose = new QPushButton(tr("Choose Folder..."));
    connect(choose, &QPushButton::clicked, this, [this] { selectImportFolderBtnClick(); });
    // The row is inserted at index 3 of the layout the base class built, which must be a
    // QVBoxLayout: adding or removing a widget near the top of the base moves this row.
    auto* row = new QHBoxLayout;
    row->addWidget(m_selectedFolderPath, 1);
    row->addWidget(choose);
    // Below the explanation, above the buttons.
    static_cast<QVBoxLayout*>(layout())->insertLayout(3, row);
    m_okButton->setText(tr("Export"));
    m_okButton->setEnabled(false);
    setMinimumWidth(380);
}

void RBLAskExportFileViewController::setPropertiesWithNotificationName(const QString& name,
                                                                       const QList<QUrl>&)
{
    m_confirmed = false;
    m_notificationName = name;
}

void RBLAskExportFileViewController::selectImportFolderBtnClick()
{
    const QString folder = Dialogs::chooseFolder(this, tr("Select the export folder"),
                                                 FileFolders::Kind::ExportFolder, tr("Select"));
    // Leaving here on an empty answer keeps the earlier folder and the button's state.
    if (folder.isEmpty())
        return;
    m_selectedURL = QUrl::fromLocalFile(folder);
    m_selectedFolderPath->setText(folder);
    m_okButton->setEnabled(true);
}

void RBLAskExportFileViewController::okButtonClick()
{
    if (m_notificationName.isEmpty())
        return;
    m_confirmed = true;
    postConfirmation(m_notificationName);
}
