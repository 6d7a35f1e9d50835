#pragma once

#include <QWidget>

class ChartTagList;
class ChromeTableView;
class QCheckBox;

// The content of the value-history chart's tag filter popover: the inventory's tags with
// their check boxes, and the switch that turns the tag filter on. The switch always opens off;
// the list can be used, and its changes are announced, only while the switch is on.
class TagsFilterController : public QWidget {
    Q_OBJECT

public:
    explicit TagsFilterController(QWidget* parent = nullptr);
    ~TagsFilterController() override;

    // Ignores a row outside the tags; posts "TagFilterChanged" only while the switch is on.
    void tagRowCheckHandler(int row, bool on);
    // Stores "TagFilterOnKey" and posts "TagFilterChanged".
    void filterAllChanged();

    ChromeTableView* tableView() const;
    QCheckBox* filterAllCtl() const { return m_filterAllCtl; }

    static constexpr QLatin1String filterOnKey{"TagFilterOnKey"};

private:
    std::unique_ptr<ChartTagList> m_tags;
    QCheckBox* m_filterAllCtl = nullptr;
};
