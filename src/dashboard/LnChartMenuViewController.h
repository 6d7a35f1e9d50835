#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class ChartTagList;
class ChromeTableView;
class QCheckBox;
class QLabel;
class QStandardItemModel;
class QTabWidget;
class RoundedBoxView;
class SegmentedControl;

// The content of the value-history chart's settings popover: what the chart shows (the total
// value, one item, the checked tags, one collection or one location, one tab each) and how its
// lines are drawn. Every choice is stored in the settings at once and announced; the chart
// reads it back from there. One controller serves one opening and keeps nothing of its own.
class LnChartMenuViewController : public QWidget {
    Q_OBJECT

public:
    using Text = std::optional<QString>;
    enum class List { Items, Collections, Locations };

    explicit LnChartMenuViewController(QWidget* parent = nullptr);
    ~LnChartMenuViewController() override;

    // The stored chart type and charted records; the first item and the first collection
    // become the charted ones when none is stored.
    void loadSettings();
    // The stacked box and the dimming of the item list follow the chart type.
    void updateFormUI();
    // The border and background of the box with its line settings.
    static void setBoxParams(RoundedBoxView* box, const QColor& lnColor, const QColor& bgColor);

    // The mark moves to the row; a row of another record is stored and announced.
    void tableViewSelectionDidChange(List list, int row);
    void tabViewDidSelectTabViewItem(int index);
    void tagRowCheckHandler(int row, bool on);
    void displayValueChanged();
    void displayCurrencyChanged();
    void showPlotSymbolsChanged();
    void showAreaChartChanged();
    void lineWidthChanged();
    void stackedChartSelectionChange();
    void postSettingsChangeNotification();

    int chartDisplayType() const { return m_chartDisplayType; }
    const Text& selectedID(List list) const;
    // The marked row of a list, -1 for none.
    int indexOfSelected(List list) const;
    bool displayChanges() const { return m_displayChanges; }
    bool displayPercent() const { return m_displayPercent; }

    QTabWidget* tabView() const { return m_tabView; }
    ChromeTableView* tableView(List list) const;
    ChromeTableView* tagTableView() const;
    QLabel* assetLabel() const { return m_assetLabel; }
    RoundedBoxView* chartBox() const { return m_chartBox; }
    SegmentedControl* lineWidth() const { return m_lineWidth; }
    QCheckBox* showPlotSymbols() const { return m_showPlotSymbols; }
    QCheckBox* showAreaChart() const { return m_showAreaChart; }
    QCheckBox* stackedChartCtl() const { return m_stackedChartCtl; }
    QCheckBox* displayChangesCtl() const { return m_displayChangesCtl; }
    QCheckBox* displayPercentCtl() const { return m_displayPercentCtl; }

    static constexpr int lineWidthSegments = 4;

private:
    struct RecordList {
        ChromeTableView* table = nullptr;
        QStandardItemModel* model = nullptr;
        Text selectedID;
        int marked = -1;
    };
    void loadView();
    QWidget* makeListTab(List list, const QString& name);
    QWidget* makeChartBox();
    void reloadList(List list);
    void reloadLists();
    void storeAndPost(QLatin1String key, const QVariant& value, QLatin1String notification);
    RecordList& records(List list);
    const RecordList& records(List list) const;

    int m_chartDisplayType = 0;
    bool m_displayChanges = false;
    bool m_displayPercent = false;
    RecordList m_lists[3];
    std::unique_ptr<ChartTagList> m_tags;

    QTabWidget* m_tabView = nullptr;
    QLabel* m_assetLabel = nullptr;
    RoundedBoxView* m_chartBox = nullptr;
    SegmentedControl* m_lineWidth = nullptr;
    QCheckBox* m_showPlotSymbols = nullptr;
    QCheckBox* m_showAreaChart = nullptr;
    QCheckBox* m_stackedChartCtl = nullptr;
    QCheckBox* m_displayChangesCtl = nullptr;
    QCheckBox* m_displayPercentCtl = nullptr;
};
