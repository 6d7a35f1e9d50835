#pragma once

#include <QWidget>

class SegmentedControl;

// The album's search and sort options, shown in a popover: what the search looks in, the sort
// criterion, the order and the grouping. Each control shows its stored setting when the popover
// opens; a change is stored at once and announced with "albumSearchSettingsChanged".
class AlbumSearchOptions : public QWidget {
    Q_OBJECT

public:
    explicit AlbumSearchOptions(QWidget* parent = nullptr);

    SegmentedControl* searchSubject() const { return m_searchSubject; }
    SegmentedControl* sortCriteria() const { return m_sortCriteria; }
    SegmentedControl* sortOrder() const { return m_sortOrder; }
    SegmentedControl* groupBy() const { return m_groupBy; }

    void searchOptionChanged();
    void sotingChanged();
    void orderChanged();
    void groupByChanged();

private:
    SegmentedControl* addControl(const QString& title, const QStringList& labels,
                                 const QString& key, void (AlbumSearchOptions::*changed)());
    void store(SegmentedControl* control, const QString& key);

    SegmentedControl* m_searchSubject;
    SegmentedControl* m_sortCriteria;
    SegmentedControl* m_sortOrder;
    SegmentedControl* m_groupBy;
};
