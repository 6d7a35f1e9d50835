#pragma once

#include "ui/common/RecordEditor.h"

#include <QList>

#include <memory>

class QLineEdit;
class QNP_Tags;
class QToolButton;

// The add and edit form of a tag: its name, description and one of the eight colours, opened
// through an EditorOpener with no owner. The name must not be blank nor another tag's exact
// name. A save posts "dataReFetched" and then "TagRecordSave".
//
// The colour lives in the eight on/off buttons alone, at most one of them on. They are not an
// exclusive group: a stored colour outside the eight opens with all of them off, and is then
// saved as "WHITE" unless the user picks one.
class TagEditControl : public RecordEditor {
    Q_OBJECT

public:
    explicit TagEditControl(QWidget* parent = nullptr);

    const std::shared_ptr<QNP_Tags>& tagRecord() const { return m_tagRecord; }
    void setTagRecord(std::shared_ptr<QNP_Tags> tag);
    // As EditorOpener hands the record over.
    void setObjectRecord(std::shared_ptr<QNP_Tags> tag) { setTagRecord(std::move(tag)); }
    void setValues() override;

    // Turns every colour button off and sender on.
    void colorButtonClick(QToolButton* sender);
    // Turns on the button of one of the eight colour names alone; any other name leaves all off.
    void setButtonForColor(const QString& colorName);
    // The colour of the first button on, tested RED, BLUE, GREEN, GRAY, PINK, YELLOW, ORANGE;
    // "WHITE" when none of these is on.
    QString getColorName() const;
    void allButtonsOff();

    QLineEdit* tagNameCtl() const { return m_tagNameCtl; }
    QLineEdit* tagDescCtl() const { return m_tagDescCtl; }
    QToolButton* redButton() const { return m_redButton; }
    QToolButton* blueButton() const { return m_blueButton; }
    QToolButton* greenButton() const { return m_greenButton; }
    QToolButton* orangeButton() const { return m_orangeButton; }
    QToolButton* yellowButton() const { return m_yellowButton; }
    QToolButton* whiteButton() const { return m_whiteButton; }
    QToolButton* pinkButton() const { return m_pinkButton; }
    QToolButton* grayButton() const { return m_grayButton; }

protected:
    QStringList requiredTexts() const override;
    QString requiredMessage() const override;
    // The duplicate check.
    bool readForm() override;
    bool hasRecord() const override { return m_tagRecord != nullptr; }
    OpenRecord::Found findRecordAgain() override;
    QString recordID() const override;
    void forgetRecord() override { m_tagRecord.reset(); }
    void insertRecord() override;
    std::function<void()> withdrawal() const override;
    std::function<void()> restoration() const override;
    void writeFields() override;
    QStringList savedNotifications() const override;

private:
    struct ColorButton {
        const char* colorName;
        QToolButton* button;
    };

    void buildForm();
    QToolButton* colorButton(const char* colorName, const QString& toolTip);
    QToolButton* buttonFor(const QString& colorName) const;

    std::shared_ptr<QNP_Tags> m_tagRecord;
    QString m_originalTagName;
    QLineEdit* m_tagNameCtl = nullptr;
    QLineEdit* m_tagDescCtl = nullptr;
    QToolButton* m_redButton = nullptr;
    QToolButton* m_blueButton = nullptr;
    QToolButton* m_greenButton = nullptr;
    QToolButton* m_orangeButton = nullptr;
    QToolButton* m_yellowButton = nullptr;
    QToolButton* m_whiteButton = nullptr;
    QToolButton* m_pinkButton = nullptr;
    QToolButton* m_grayButton = nullptr;
    QList<ColorButton> m_colorButtons;
};
