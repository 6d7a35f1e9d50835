#pragma once

#include "AlbumArrangement.h"
#include "AlbumRows.h"
#include "DocumentViewItem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The album's entries, rebuilt from the store's item documents on the GUI thread: filtered by
// the search text and the main-document switch, grouped by the item's location, room or
// collection, and sorted. Documents of locations and of deleted items are never listed. The
// rows and their order are kept from one rebuild to the next and redone where the store
// changed, so that a rebuild for a keystroke only filters them.
class AlbumEntries {
public:
    using Entry = std::shared_ptr<const DocumentViewItem>;
    using EntryList = QList<Entry>;

    // The settings as stored (any value the keys may hold).
    struct Settings {
        qint64 searchSubject = 0; // 0 document names, else item names
        qint64 sortCriterion = 0; // 0 none, 1 document name, 2 item name, else purchase date
        qint64 sortOrder = 0;     // 0 ascending, else descending
        qint64 groupBy = 0;       // 0 none, 1 location, 2 room, 3 collection
    };
    // Reads the settings from the user defaults.
    static Settings storedSettings();
    static QString searchSubjectKey();
    static QString sortCriterionKey();
    static QString sortOrderKey();
    static QString groupByKey();
    static QString mainDocOnlyKey();

    void loadSearchSettings(const Settings& settings);
    int sortOn() const { return m_sortOn; }
    int searchType() const { return m_searchType; }
    int sortOrder() const { return m_sortOrder; }
    int groupBy() const { return m_groupBy; }

    // The search text as typed; it is matched literally, case and accents folded.
    void setSearchText(const std::optional<QString>& text);
    std::optional<QString> incSearchText() const { return m_searchText; }
    void setMainDocOnly(bool mainOnly) { m_mainDocOnly = mainOnly; }
    bool mainDocOnly() const { return m_mainDocOnly; }

    void loadAllDocumentInformation();

    const EntryList& documentList() const { return m_documentList; }
    // The group keys in display order; none when not grouped.
    const std::optional<QStringList>& sortedKeys() const { return m_sortedKeys; }
    // The group map of the current grouping (empty when not grouped).
    const QHash<QString, EntryList>& groups() const;

    // The grid's sections: one when not grouped or when no entry matched.
    int sectionCount() const;
    // The key of a grouped section; none beyond the keys or when not grouped.
    std::optional<QString> sectionKey(int section) const;
    // The entries of a section; empty for a section without a key.
    EntryList sectionEntries(int section) const;
    // The header of a section; empty when not grouped.
    QString sectionTitle(int section) const;

private:
    bool isGrouped() const { return AlbumArrangement::kindOf(m_groupBy).has_value(); }
    // What a group listed at a rebuild, kept so that a rebuild that lists the same rows hands
    // out the same list without copying its entries.
    struct Listed {
        QList<qsizetype> from; // the group's order the rows were taken from
        QList<qsizetype> rows;
        EntryList entries;
        // Whether an item of the entries gives the group's ID of the grouping kind.
        bool givesID = false;
    };
    // The entries of the arrangement's group that the search and the main-document switch let
    // through.
    const Listed& listedOf(qsizetype group, const QString& needle);
    QList<qsizetype> passing(const QList<qsizetype>& order, const QString& needle) const;
    void prefetchTexts(const AlbumRows::Row& row) const;
    void orderKeys();
    // The name of the record a group key stands for in the current grouping, if it has one.
    std::optional<std::optional<QString>> recordNameOfKey(const QString& key) const;

    AlbumRows m_rows;
    AlbumArrangement m_arrangement;
    EntryList m_documentList;
    QList<Listed> m_listed; // by the arrangement's group
    QHash<QString, EntryList> m_groups;
    // The names of the groups' records by key, for the keys whose record exists.
    QHash<QString, std::optional<QString>> m_recordNames;
    std::optional<QStringList> m_sortedKeys;
    std::optional<QString> m_searchText;
    int m_sortOn = 0;
    int m_searchType = 0;
    int m_sortOrder = 0;
    int m_groupBy = 0;
    bool m_mainDocOnly = false;
};
