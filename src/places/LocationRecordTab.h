#pragma once

#include "places/core/LocationRecordList.h"
#include "places/core/LocationTabSettings.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordEditor.h"
#include "ui/common/RecordTableModel.h"

#include <QObject>
#include <QRect>

#include <functional>
#include <memory>

class CommandBarButton;
class CommandBarView;
class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QToolButton;

// The part of a location's policies or claims tab that does not depend on the record: the
// search field, the search-all check box, the direction button with its sort menu, the
// context menu, the command bar's buttons and the stored settings. The screen wires the
// widgets to its own handlers.
class LocationRecordTabBase : public QObject {
    Q_OBJECT

public:
    struct Widgets {
        HoverTableView* table;
        CommandBarView* bar;
        CommandBarButton* add;
        CommandBarButton* edit;
        CommandBarButton* remove;
    };
    // The sort menu's entries and the three buttons' tooltips.
    struct Texts {
        QString sortByName;
        QString sortByDate;
        QString deleteTip;
        QString addTip;
        QString editTip;
    };

    LocationRecordTabBase(QWidget* screen, const Widgets& widgets, LocationTabSettings settings,
                          const Texts& texts);

    // The stored flags into the widgets and the sort menu's check.
    void load();
    // The first selected row, else the row of the last click; -1 for neither.
    int chosenRow() const;
    virtual void reload() = 0;

    void searchAction(const QString& text);
    void searchAllHandler(bool on);
    void sortOrderChangeHandler();
    // Nothing without an entry.
    void sortByMenuHandler(QAction* entry, qint64 sortBy);
    void setSortMenuCheckmark();
    // Every entry of the entry's menu unchecked, then the entry checked.
    static void checkUncheckMenu(QAction* entry);
    // The buttons' tooltips and places: 7 points from the top, 20, 60 and 100 from the right.
    void initTableButtons();
    // Edit and Delete follow the selection.
    void selectionDidChange();
    // The context menu at a point of the table: both entries need a chosen record.
    void popUpContextMenu(const QPoint& at, bool hasRecord);

    const Widgets widgets;
    LocationTabSettings settings;
    QWidget* header;
    QLineEdit* searchField;
    QCheckBox* searchAllCheck;
    QToolButton* sortOrderButton;
    QMenu* sortMenu;
    QMenu* contextMenu;
    QAction* sortByNameEntry;
    QAction* sortByDateEntry;
    QAction* editEntry;
    QAction* deleteEntry;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDirection();

    const Texts m_texts;
    int m_clickedRow = -1;
};

// One tab of a location's policies (T QNP_Insurance) or claims (T QNP_Claim): its rows rebuilt
// on each reload from the store, its cells, its editor opener and its delete confirmation.
template <class T, class Cell> class LocationRecordTab : public LocationRecordTabBase {
public:
    using Fill = std::function<Cell(const T&)>;
    using Location = std::function<std::shared_ptr<QNPAssetLocation>()>;

    LocationRecordTab(QWidget* screen, const Widgets& widgets, LocationTabSettings settings,
                      const Texts& texts, LocationRecordKind<T> kind, Fill fill, Location location)
        : LocationRecordTabBase(screen, widgets, std::move(settings), texts),
          model(new RecordTableModel<T>([](const T&) { return QString(); }, {}, this)),
          editor(new EditorOpener(screen)), m_kind(kind), m_location(std::move(location))
    {
        widgets.table->setModel(model);
        widgets.table->setItemDelegate(new RecordCellDelegate<Cell>(
            [this, fill = std::move(fill)](const QModelIndex& index) -> std::optional<Cell> {
                const auto record = model->recordAt(index.row());
                return record ? std::optional(fill(*record)) : std::nullopt;
            },
            widgets.table));
        // A reset drops the selection without telling.
        connect(model, &QAbstractItemModel::modelReset, this,
                &LocationRecordTabBase::selectionDidChange);
    }

    // No rows without a selected location.
    void reload() override
    {
        const auto location = m_location();
        const auto store = QNData::shared()->appData();
        if (!location || !store) {
            model->setRows({});
            return;
        }
        model->setRows(LocationRecordList::rows(m_kind, *store, location->ID, settings.query));
    }
    std::shared_ptr<T> selected(int* row = nullptr) const
    {
        const int r = chosenRow();
        auto record = model->recordAt(r);
        if (row)
            *row = record ? r : -1;
        return record;
    }
    QRect cellRect(int row) const { return widgets.table->visualRect(model->index(row, 0)); }

    // The editor on the chosen record, or a shown one closed; anchored to the anchor only when
    // the command comes from a view and not from a double click, else to the record's row.
    template <class Editor>
    void edit(QWidget* anchor, bool isDoubleClick, bool fromView, const EditorOpener::Owner& owner)
    {
        int row = -1;
        const auto record = selected(&row);
        if (!record)
            return;
        if (fromView && !isDoubleClick && anchor)
            editor->open<Editor>(anchor, {}, record, owner);
        else
            editor->open<Editor>(widgets.table->viewport(), cellRect(row), record, owner);
    }
    // The editor for a new record of the location, or a shown one closed.
    template <class Editor> void add(QWidget* anchor, const EditorOpener::Owner& owner)
    {
        editor->open<Editor>(anchor, {}, std::shared_ptr<T>(), owner);
    }
    // The confirmation for the chosen record, or a shown one closed; anchored to a command
    // button, else to the record's row. Only this confirmation's OK deletes, and only the
    // record it was shown for. The confirmation shows the record's name (company or title).
    void askDelete(QWidget* sender, bool fromButton,
                   std::function<void(std::shared_ptr<T>)> confirmed)
    {
        int row = -1;
        const auto record = selected(&row);
        if (!record)
            return;
        const QString name = ((*record).*m_kind.name).value_or(QString());
        const auto done = [confirmed = std::move(confirmed), record] { confirmed(record); };
        if (fromButton)
            prompt->ask(name, sender, {}, done);
        else
            prompt->ask(name, widgets.table->viewport(), cellRect(row), done);
    }

    RecordTableModel<T>* model;
    EditorOpener* editor;
    ConfirmationPrompt* prompt = nullptr;

private:
    const LocationRecordKind<T> m_kind;
    const Location m_location;
};
