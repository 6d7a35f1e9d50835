// Opens the tag editor and the tag delete confirmation over a stand-in tags screen, in a
// throwaway inventory, so that they can be tried by hand until the tags screen opens them:
//
//     tag_editor_opener
//
// The stand-in lists the tags in their painted cells on the tags background, which draws its
// connector from the selected row, and beside them the tag selection rows of the chart
// filters. The inventory lives under a temporary home and is removed on exit.

#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "lists/QNTagCellView.h"
#include "lists/QNTagSelectionCellView.h"
#include "lists/QN_TagBgView.h"
#include "lists/TagAskDeleteControl.h"
#include "lists/TagEditControl.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/Popover.h"
#include "ui/common/SaveRunner.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// The parent owns the view, but the view does not own the model, which must be kept by the caller.
// The stretched last section lets the single column fill the width, and single row selection makes
// the current index stand for one tag.
QTableView* table(QWidget* parent, QStandardItemModel* model, const QRect& place)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->horizontalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setGeometry(place);
    return view;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // These come before the screen so that they are destroyed after it: the widgets and their
    // lambdas read the store as long as they live.
    TempInventory home;
    StoreFixture store;
    const char* const samples[][3] = {
        {"T1", "Garage", "RED"}, {"T2", "Heirlooms", "YELLOW"}, {"T3", "Electronics", "BLUE"}};
    for (const auto& [id, name, colour] : samples)
        store.add(&QNP_Model::tags, id, name)->hexColorString = colour;
    // A reference to the model's own list, not a copy, so the lambdas below see tags that are
    // added or deleted later.
    const auto& tags = store.model().tags;

    QN_TagBgView screen;
    screen.setWindowTitle(QStringLiteral("Tags"));
    screen.resize(900, 560);
    // The model holds no texts. It supplies the number of rows, and the delegate looks the tag up
    // by row number.
    QStandardItemModel rows(0, 1);
    QTableView* list = table(&screen, &rows, QRect(10, 60, 395, 480));
    list->setItemDelegate(new RecordCellDelegate<QNTagCellView>(
        [&tags](const QModelIndex& index) -> std::optional<QNTagCellView> {
            // Between a delete and the next reload the model still has one row too many. With two
            // tags left, a paint of row 2 must get no cell instead of reading past the end.
            if (index.row() >= tags->size())
                return std::nullopt;
            QNTagCellView cell = QNTagCellView::forTag(*tags->at(index.row()));
            cell.countField.text = QStringLiteral("0");
            return cell;
        },
        list));
    list->verticalHeader()->setDefaultSectionSize(QNTagCellView::rowHeight);
    QStandardItemModel filterRows(0, 1);
    QTableView* filter = table(&screen, &filterRows, QRect(500, 60, 390, 480));
    auto* checks = new QNTagSelectionCellView(filter);
    filter->setItemDelegate(checks);
    filter->verticalHeader()->setDefaultSectionSize(QNTagSelectionCellView::rowHeight);
    // The delegate just reports the click, so the change to the shared filter is made here. The
    // contains test keeps an ID from being listed twice.
    QObject::connect(checks, &QNTagSelectionCellView::tagCheckBoxToggled, checks,
                     [&tags](int row, bool on) {
                         QStringList& selected = QNData::shared()->selectedTagIDs;
                         const QString id = tags->at(row)->ID.value_or(QString());
                         if (!on)
                             selected.removeAll(id);
                         else if (!selected.contains(id))
                             selected.append(id);
                     });

    auto* add = new QPushButton(QStringLiteral("Add tag"), &screen);
    auto* edit = new QPushButton(QStringLiteral("Edit tag"), &screen);
    auto* remove = new QPushButton(QStringLiteral("Delete tag"), &screen);
    add->setGeometry(10, 15, 100, 30);
    edit->setGeometry(120, 15, 100, 30);
    remove->setGeometry(230, 15, 100, 30);
    auto* editor = new EditorOpener(&screen);
    auto* askDelete =
        new ConfirmationPrompt(&screen, new TagAskDeleteControl, NotificationNames::TagDelete);

    // Without a current index the row is -1, which gives a null pointer. Callers have to test for
    // it.
    const auto current = [&]() -> std::shared_ptr<QNP_Tags> {
        const int row = list->currentIndex().row();
        return row >= 0 && row < tags->size() ? tags->at(row) : nullptr;
    };
    // The connector leaves the selected row's middle.
    const auto placeConnector = [&] {
        // visualRect is in the list's viewport, so the list's own y is added to get to the
        // screen's coordinates. With the list at 60, a row whose middle is at 100 gives 160, less
        // detailOffset.
        const QRect row = list->visualRect(list->currentIndex());
        screen.setRecordSelected(current() != nullptr && row.isValid());
        screen.setRecordPosition(list->y() + row.center().y() - QN_TagBgView::detailOffset);
        screen.update();
    };
    // A changed name or colour alters no model data, so both viewports are repainted explicitly.
    // The connector comes last, since a new row count can change the current row.
    const auto reload = [&] {
        rows.setRowCount(int(tags->size()));
        filterRows.setRowCount(int(tags->size()));
        list->viewport()->update();
        filter->viewport()->update();
        placeConnector();
    };
    reload();
    QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, &screen,
                     placeConnector);
    // The null record leaves nothing to deduce the record type from, so it is named here; the edit
    // button below passes a tag and needs just the control's type.
    QObject::connect(add, &QPushButton::clicked, &screen,
                     [&] { editor->open<TagEditControl, QNP_Tags>(add, {}, nullptr, {}); });
    QObject::connect(edit, &QPushButton::clicked, &screen, [&] {
        if (auto tag = current())
            editor->open<TagEditControl>(edit, {}, tag, {});
    });
    QObject::connect(remove, &QPushButton::clicked, &screen, [&] {
        auto tag = current();
        if (!tag)
            return;
        // The tag is captured by value, which keeps the record alive and the same even if another
        // row is selected while the question is open. The rest is captured by reference and lives
        // until main returns.
        askDelete->ask(tag->name.value_or(QString()), remove, {}, [&, tag] {
            QNData::shared()->deleteTagRecord(tag);
            // Reloading before the save takes the deleted row off the lists at once. The post is
            // handed to saveScreen as a callback and is not made here.
            reload();
            SaveRunner::saveScreen(&screen, [] {
                NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
            });
        });
    });
    // The screen is passed as the observer, and a post of this name refreshes both lists and the
    // connector.
    NotificationCenter::defaultCenter()->observe(NotificationNames::TagRecordSave, &screen,
                                                 [&](const auto&) { reload(); });

    screen.show();
    return app.exec();
}
