#pragma once

#include "GenericSelectionRecord.h"
#include "platform/NotificationCenter.h"

#include <QWidget>

#include <optional>

class ChromeTableView;
class GenericSelectionModel;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QModelIndex;
class QMouseEvent;
class QPushButton;

// The popover content for picking one record or several from a list: a title, a search
// field, rows with an optional round image, a name and a subtitle, and buttons. It knows
// nothing of records: the owner wraps each in a GenericSelectionRecord.
//
// Single selection: choosing a row (a click, Space or Return, a double click) marks it,
// appends it to selectedRecords() and posts "GenericSelectSelected" with selectedRecords() as a
// GenericSelectionRecordList. Multiple selection: rows carry check boxes; a click on a row or
// on its box, or Space or Return, toggles it, and Select appends every checked record (also
// those the search hides) to selectedRecords() and posts "GenericSelectSelected" with the
// controller. The keyboard works as the mouse does: the popover opens with the keys in its
// search field, the arrow keys move the highlight (from the field into the list too) without
// choosing, and Space or Return chooses the highlighted row; typing a search highlights its
// first row, so Return in the field chooses that. The close
// buttons post "GenericSelectClosed" with the controller. The controller never closes its
// popover. Every notification also carries the controller in its user info under
// "controller", so that an owner acts only on its own popover's: several screens pick in
// single selection at once, and their lists alone cannot tell whose they are.
//
// How an owner uses it, one controller and popover per opening:
//
//     auto* picker = new GenericSelectionVC;
//     auto* popover = new Popover(this);
//     popover->setContentWidget(picker);
//     connect(popover, &Popover::popoverWillShow, picker, [=] {
//         picker->setSelectionRecords(rows);        // sorted as the owner wants them
//         picker->setViewTitle(tr("Select Tags"));
//         picker->setMultiSelect(true);
//         picker->setUnknownImageName("UnknownContact"); // "Empty" hides the images
//         picker->reloadData();
//     });
//     connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
//     observe "GenericSelectSelected": if controllerOf(n) == picker, read
//         picker->selectedRecords() (single selection: also recordsOf(n)->first()), then
//         popover->close();
//     observe "GenericSelectClosed": if controllerOf(n) == picker, popover->close();
//     popover->showRelativeTo({}, button, Qt::BottomEdge);
class GenericSelectionVC : public QWidget {
    Q_OBJECT

public:
    explicit GenericSelectionVC(QWidget* parent = nullptr);
    ~GenericSelectionVC() override;

    // Configuration, then reloadData() last, when about to show.
    const GenericSelectionRecordList& selectionRecords() const { return m_selectionRecords; }
    void setSelectionRecords(const GenericSelectionRecordList& records);
    QString ViewTitle() const { return m_viewTitle; }
    void setViewTitle(const QString& title) { m_viewTitle = title; }
    bool multiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool multiSelect) { m_multiSelect = multiSelect; }
    // The image drawn for rows without one (see NamedImages; the empty picture when there is
    // no such image); "Empty" hides the images of every row.
    QString unknownImageName() const { return m_unknownImageName; }
    void setUnknownImageName(const QString& name) { m_unknownImageName = name; }
    // Kept for the owners that give them; the rows always draw a 2-point border.
    float Radius() const { return m_radius; }
    void setRadius(float radius) { m_radius = radius; }
    float BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(float width) { m_borderWidth = width; }

    // Shows the buttons of the mode and the title, and refilters and reloads the list.
    void reloadData();

    // The chosen rows, read by the owner in its observer; they only ever grow.
    const GenericSelectionRecordList& selectedRecords() const { return m_selectedRecords; }
    bool selectionMade() const { return m_selectionMade; }
    QString incSearchText() const { return m_incSearchText; }
    // The rows matching the search; none while the search text is empty.
    const std::optional<GenericSelectionRecordList>& incSearchResultArray() const
    {
        return m_incSearchResultArray;
    }
    // The record shown in a row of the list.
    std::shared_ptr<GenericSelectionRecord> recordAtRow(int row) const;

    QLabel* titleLabel() const { return m_titleLabel; }
    QLineEdit* searchField() const { return m_searchField; }
    ChromeTableView* mainTableView() const { return m_table; }
    GenericSelectionModel* model() const { return m_model; }
    QPushButton* selectBtn() const { return m_selectBtn; }
    QPushButton* closeBtn() const { return m_closeBtn; }
    QPushButton* closeBtn2() const { return m_closeBtn2; }

    // The actions of the field, the buttons and the check boxes.
    void searchAction();
    void selectAndClose();
    void closeClick();
    void closeBtnClick();
    void selectionCheckBoxHandler(int row);
    void objectDoubleClickHandler(const QModelIndex& index);

    // What an owner's observers read from the notifications: the controller that posted, and
    // the list a single selection posted as its object.
    static GenericSelectionVC* controllerOf(const NotificationCenter::Notification& notification);
    static std::optional<GenericSelectionRecordList>
    recordsOf(const NotificationCenter::Notification& notification);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void tableViewSelectionDidChange();
    void choose(int row);
    bool tableKeyPress(QKeyEvent* event);
    bool searchKeyPress(const QKeyEvent* event);
    bool viewportMousePress(const QMouseEvent* event);
    // Highlights the row (selects it alone) without choosing it.
    void highlightRow(int row);
    // The highlighted row chosen, or toggled; none highlighted: nothing.
    void chooseHighlighted();
    void post(const QString& name, const QVariant& object);

    QString m_incSearchText;
    std::optional<GenericSelectionRecordList> m_incSearchResultArray;
    QString m_viewTitle;
    GenericSelectionRecordList m_selectionRecords;
    GenericSelectionRecordList m_selectedRecords;
    QString m_unknownImageName;
    bool m_multiSelect = false;
    float m_radius = 0;
    float m_borderWidth = 2.0f;
    bool m_selectionMade = false;
    // While the keyboard or the picker moves the highlight: a selection change then chooses
    // nothing.
    bool m_highlighting = false;
    // The highlight was put where it is by the keyboard or a search, not by a click: a click on
    // it chooses it, although the click leaves the selection as it is.
    bool m_highlightNotClicked = false;

    QLabel* m_titleLabel;
    QLineEdit* m_searchField;
    ChromeTableView* m_table;
    GenericSelectionModel* m_model;
    QPushButton* m_selectBtn;
    QPushButton* m_closeBtn;
    QPushButton* m_closeBtn2;
};
