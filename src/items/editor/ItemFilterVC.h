#pragma once

#include "FilterChoices.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

// A small filter panel for the item list, popover content: a location, a room, a collection
// and a tag to choose, the chosen tag's colour, and Clear, Cancel and OK. It opens on the item
// list's stored choice (the filter box's user defaults) and announces every change with
// "ItemFilterChangeEvent"; the choice itself stays in the panel, which writes no setting and
// changes no record. Cancel and OK both close the window that shows it.
class ItemFilterVC : public QWidget {
    Q_OBJECT

public:
    using Kind = FilterChoices::Kind;

    explicit ItemFilterVC(QWidget* parent = nullptr);

    QComboBox* locNamesPopup() const { return m_locNamesPopup; }
    QComboBox* roomNamesPopup() const { return m_roomNamesPopup; }
    QComboBox* collectionNamesPopup() const { return m_collectionNamesPopup; }
    QComboBox* tagNamesPopup() const { return m_tagNamesPopup; }
    // The name of the image shown for the chosen tag's colour.
    QString tagImageName() const { return m_tagImageName; }
    // The record chosen in one of the four choosers, while it is in the store; none means all.
    std::optional<QString> selectedRowID(Kind kind) const;

    // The choosers' actions: the chosen record taken, the tag's colour shown, the change
    // announced.
    void locationChangeAction();
    void roomChangeAction();
    void collectionChangeAction();
    void tagChangeAction();
    void clearAction();
    void cancelAction();
    void okAction();

    // The image of a tag colour in this panel: "blueBtnS" and so on, "whiteBtnN" for any other.
    static QString colourImageName(const std::optional<QString>& colour);

private:
    QComboBox* popup(Kind kind) const;
    void loadStoredChoice();
    void showTagImage(const QString& name);
    void tagChosen();
    void postChange();

    QComboBox* m_locNamesPopup;
    QComboBox* m_roomNamesPopup;
    QComboBox* m_collectionNamesPopup;
    QComboBox* m_tagNamesPopup;
    QLabel* m_tagImage;
    QString m_tagImageName;
};
