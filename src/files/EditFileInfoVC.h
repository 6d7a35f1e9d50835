#pragma once

#include "ui/common/Popover.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class SBFileInfo;
class UnsavedChangeQuestion;

// The form in which the user names a new inventory or changes an inventory's name and notes.
// Saving a new one makes its folder in the documents folder, writes the empty data file into
// it and appends it to the inventory list; either save posts "fileInfoRecordSaved" with the
// entry. The owner closes the popover on that notification; Cancel closes it too. A close the
// user starts otherwise (Escape, the command again) asks first while the form holds typing
// (UnsavedChangeQuestion).
class EditFileInfoVC : public QWidget, public PopoverContent {
    Q_OBJECT

public:
    // The empty data file a new inventory starts with.
    static constexpr const char* TemplateResource = ":/templates/EmptyStowbook.json";

    explicit EditFileInfoVC(QWidget* parent = nullptr);

    // Fills the form for the entry, or for a new inventory with a new ID when none.
    void initFields(const std::shared_ptr<SBFileInfo>& entry);
    void saveClick();
    void cancelClick();

    // Closes at once while the form shows what it was filled with, else asks.
    bool popoverShouldClose(Popover* popover) override;
    bool hasUnsavedChanges() const override;

    std::shared_ptr<SBFileInfo> modelRecord() const { return m_modelRecord; }
    QString usedGUID() const { return m_usedGUID; }
    QLineEdit* nameCtl() const { return m_nameCtl; }
    QLabel* idCtl() const { return m_idCtl; }
    QLineEdit* noteCtl() const { return m_noteCtl; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* errorStr() const { return m_errorStr; }
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    // Test seam: the template is read from here instead of the resource; empty restores it.
    static void setTemplatePath(const QString& path);

private:
    void showError(const QString& text);
    bool nameIsTaken(const QString& name) const;
    void saveExisting();
    void createInventory();
    // Null on success, else the text to show. Leaves nothing behind when it fails.
    QString makeInventoryFolder(const QString& folder);

    QLineEdit* m_nameCtl;
    QLabel* m_idCtl;
    QLineEdit* m_noteCtl;
    QLabel* m_titleLabel;
    QLabel* m_errorStr;
    QPushButton* m_saveButton;
    QPushButton* m_cancelButton;
    std::shared_ptr<SBFileInfo> m_modelRecord;
    QString m_usedGUID;
    UnsavedChangeQuestion* m_closeQuestion;
};
