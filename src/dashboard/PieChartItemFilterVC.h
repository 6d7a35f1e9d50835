#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QNPAssetLocation;
class QNP_Collections;
class QNP_Rooms;
class QNP_Tags;

// The item filter of the value-distribution chart, shown in a popover: a location, a room, a
// collection and a tag, and the chosen tag's colour. It starts from the stored filter, reports
// every change with "PieChartItemFilterChangeEvent" and writes nothing: the chart reads the four
// chosen records, stores their IDs and redraws.
class PieChartItemFilterVC : public QWidget {
    Q_OBJECT

public:
    explicit PieChartItemFilterVC(QWidget* parent = nullptr);

    void locationChangeAction();
    void roomChangeAction();
    void collectionChangeAction();
    void tagChangeAction();
    void clearAction();
    // Both only close the popover: each choice has been applied when it was made.
    void okAction() { closePopover(); }
    void cancelAction() { closePopover(); }

    // The image of a tag's colour name; "whiteBtnN" for no tag or an unknown colour.
    static QString tagImageName(const std::optional<QString>& colourName);

    std::shared_ptr<QNPAssetLocation> selectedLocationRow;
    std::shared_ptr<QNP_Rooms> selectedRoomRow;
    std::shared_ptr<QNP_Collections> selectedCollectionRow;
    std::shared_ptr<QNP_Tags> selectedTagRow;

    QComboBox* locNamesPopup() const { return m_locNamesPopup; }
    QComboBox* roomNamesPopup() const { return m_roomNamesPopup; }
    QComboBox* collectionNamesPopup() const { return m_collectionNamesPopup; }
    QComboBox* tagNamesPopup() const { return m_tagNamesPopup; }
    // The name of the image the tag image shows.
    QString tagImage() const { return m_tagImageName; }

private:
    void loadMenus();
    void setTagImage(const QString& name);
    void closePopover();
    static void postChange();

    QComboBox* m_locNamesPopup = nullptr;
    QComboBox* m_roomNamesPopup = nullptr;
    QComboBox* m_collectionNamesPopup = nullptr;
    QComboBox* m_tagNamesPopup = nullptr;
    QLabel* m_tagImageView = nullptr;
    QString m_tagImageName;
};
