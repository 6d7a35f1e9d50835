#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QNP_CategoryLog;
class QNP_QNLog;
class SB_InventoryItem;

// The value-distribution pie as numbers: the snapshot it reads, the item filter and archived
// switch that cut it down, the slices of each grouping mode in drawing order, their colours,
// labels and popover texts. Reads the store and the settings; draws nothing.
class PieChartModel {
public:
    using Text = std::optional<QString>;

    enum Grouping { ByItem = 0, ByCollection = 1, ByLocation = 2, ByRoom = 3, ByHeir = 4 };
    enum LabelStyle { NoAmount = 0, MoneyAmount = 1, Percentage = 2 };

    // One slice of a grouped mode: a collection, location, room or heir and its items' sum.
    struct PieChartContentDictionaryClass {
        QString objectID;
        Text name; // the group record's name
        double value = 0;
    };
    struct SliceAnnotation {
        QString name;
        QString amount;
    };

    // The settings of the screen.
    static constexpr QLatin1String typeModeKey{"PieTypeMode"};
    static constexpr QLatin1String labelTypeKey{"PieLabelType2"};
    static constexpr QLatin1String nameInLabelKey{"NameInLabel"};
    static constexpr QLatin1String colorSchemeKey{"BigChartColorScheme"};
    static constexpr QLatin1String showArchivedKey{"BigChartShowArchived"};
    static constexpr QLatin1String filterLocationKey{"filterLocationID_PieChart"};
    static constexpr QLatin1String filterRoomKey{"filterRoomID_PieChart"};
    static constexpr QLatin1String filterCollectionKey{"filterCollectionID_PieChart"};
    static constexpr QLatin1String filterTagKey{"filterTagID_PieChart"};

    // The label and grouping modes and the names flag from the settings.
    void loadPieChartSettings();
    // The palette scheme and the archived switch from the settings (absent: 30 colours, hidden).
    void loadColorAndArchivedSettings();
    // The four filter IDs from the settings.
    void readFilter();
    // Stores the four filter IDs; an absent one removes its key.
    void storeFilter() const;
    bool filterIsOn() const;

    // The newest snapshot, or the purchase-price one without any; then the filter.
    void chooseSnapshot();
    // A snapshot of the purchase prices above 0.01 (quantity not applied), never saved.
    void handleNoQNLogsCase();
    void ApplyFilter();
    void setColorDictionary();

    // ---- What the chart asks -----------------------------------------------------------------
    // Rebuilds the slices and their colours; at least 1.
    int numberOfRecords();
    std::optional<double> valueOfRecord(qsizetype i) const;
    // None past the last slice (and for the empty chart's one record).
    std::optional<QString> labelOfRecord(qsizetype i) const;
    std::optional<QColor> fillOfRecord(qsizetype i) const;
    QString categoryNameAbbrev(const QString& name) const;
    SliceAnnotation sliceAnnotation(qsizetype i) const;
    // The label and popover texts of the slice that gathers the ring's thinnest slices.
    QString labelOfOther(double value) const;
    SliceAnnotation otherAnnotation(double value) const;
    static QString otherName();
    // The slices drawn: grouped slices or item entries.
    qsizetype sliceCount() const;

    static const QList<QColor>& colorArrayA();
    static const QList<QColor>& colorArrayGreen();
    static constexpr QColor missingColor{128, 128, 128};
    // The gathered slice's, apart from both palettes and from a missing colour.
    static constexpr QColor otherColor{190, 190, 190};

    int pieChartType = ByItem;
    int pieChartLabelStyle = MoneyAmount;
    bool displayCategoryNameInLabel = true;
    bool greenOrRedShadeColorScheme = false;
    bool hideArchivedItems = true;
    Text filterLocationID;
    Text filterRoomID;
    Text filterCollectionID;
    Text filterTagID;
    std::shared_ptr<QNP_QNLog> OriginalLogItem;
    std::shared_ptr<QNP_QNLog> CurrentLogItem;
    QList<PieChartContentDictionaryClass> plotObjectsArray;
    // The colours of the grouped modes' slices by group ID.
    QHash<QString, QColor> colorDictionaryA;
    // The colours of item mode by item record (the one the item's ID finds), which spares a
    // rebuild hashing every item's ID text.
    QHash<const SB_InventoryItem*, QColor> itemColors;

private:
    // The location, room, collection and tag rules; the archived one is the caller's.
    bool passesFilter(const SB_InventoryItem& item) const;
    void buildItemSlices();
    void buildGroupedSlices();
    using Entries = QList<std::shared_ptr<QNP_CategoryLog>>;
    // The item each entry of CurrentLogItem names (none where it is gone), in entry order. The
    // look-ups by ID are kept while the entries and the store's items stay as they were, so
    // that a rebuild hashes no ID text.
    const QList<std::shared_ptr<SB_InventoryItem>>& entryItems();
    void keepEntryItems(QList<std::shared_ptr<SB_InventoryItem>> items);
    // Each item's first value above 0 in the current snapshot, under the item its ID finds.
    QHash<const SB_InventoryItem*, double> firstPositiveValues();
    // The sum the percentages are taken of; none when too small to divide by.
    std::optional<double> percentTotal(double minimum) const;
    QString sliceName(qsizetype i) const;
    QString labelFor(double value, const QString& sliceName) const;
    SliceAnnotation annotationFor(double value, const QString& sliceName) const;

    // Whether itemColors and the entries' fills are those setColorDictionary would make now:
    // without a filter they follow only the items, the entries and the palette.
    bool itemColoursAreCurrent() const;
    // A later slice's records, asked for ahead: labels are asked in slice order, and the
    // records lie apart on the heap.
    void prefetchItemSlice(qsizetype i) const;

    // A slice of item mode: its entry's place in CurrentLogItem's entries, its value and the
    // item the entry's ID finds (none when the item is gone).
    struct ItemSlice {
        qsizetype entry = 0;
        double value = 0;
        const SB_InventoryItem* item = nullptr;
    };
    QList<ItemSlice> m_itemSlices;

    Entries m_entriesLookedUp;
    QList<std::shared_ptr<SB_InventoryItem>> m_entryItems;
    quint64 m_lookupGeneration = 0;
    // The fill of each entry of CurrentLogItem in item mode, and what it was made from.
    QList<QColor> m_entryFills;
    struct ColourSource {
        Entries entries;
        quint64 generation = 0;
        bool green = false;
        bool made = false;
    } m_colourSource;
};
