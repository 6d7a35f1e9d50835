// Opens the loan and journal editors over a stand-in screen of one item, in a throwaway
// inventory with a few contacts, so that they can be tried by hand until a screen opens them:
//
//     loan_journal_editor_opener
//
// The inventory lives under a temporary home and is removed on exit; nothing of the user's is
// touched.

#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "lists/editors/EditJournalCtl.h"
#include "lists/editors/RBLAskDeleteJournalViewController.h"
#include "people/editors/EditLoanCtl.h"
#include "people/editors/RBLAskDeleteLoanVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/SaveRunner.h"

#include <QApplication>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

namespace {

// Ties each loan and journal entry made here to the one item that main adds; both editors get it
// as their target, with the item name left empty.
const QString kOwner = QStringLiteral("ITEM-1");

// One list of records with its add, edit and delete buttons.
template <class Record, class Editor> struct Tab {
    // Dereferenced with -> and *, so removeAll and reload work on the same list that main takes
    // from the store's model.
    RecordList<Record> records;
    QListWidget* list = new QListWidget;
    QPushButton* add = new QPushButton(QStringLiteral("Add"));
    QPushButton* edit = new QPushButton(QStringLiteral("Edit"));
    QPushButton* remove = new QPushButton(QStringLiteral("Delete"));
    EditorOpener* opener;
    ConfirmationPrompt* ask;

    // Takes two grid rows, starting at row: the list spans three columns of the first and the
    // buttons share the second, which is why main places the tabs at 0 and 2. The click handlers
    // capture this, so a Tab must not be copied or moved once built.
    Tab(QWidget* screen, QGridLayout* grid, int row, RecordList<Record> list_,
        ConfirmationVC* confirmation, const QString& confirmed)
        : records(std::move(list_)), opener(new EditorOpener(screen)),
          ask(new ConfirmationPrompt(screen, confirmation, confirmed))
    {
        grid->addWidget(list, row, 0, 1, 3);
        grid->addWidget(add, row + 1, 0);
        grid->addWidget(edit, row + 1, 1);
        grid->addWidget(remove, row + 1, 2);
        QObject::connect(add, &QPushButton::clicked, screen, [this] {
            // A null record asks for a new entry. Record is named because its type cannot be
            // deduced from nullptr.
            opener->open<Editor, Record>(add, {}, nullptr, {kOwner, {}});
        });
        QObject::connect(edit, &QPushButton::clicked, screen, [this] {
            if (auto record = current())
                opener->open<Editor>(edit, {}, record, {kOwner, {}});
        });
        QObject::connect(remove, &QPushButton::clicked, screen, [this, screen] {
            auto record = current();
            if (!record)
                return;
            // The handler holds the record itself, not its row, so a selection that changes while
            // the question is open cannot redirect the deletion.
            ask->ask(record->name.value_or(QString()), remove, {}, [this, screen, record] {
                records->removeAll(record);
                // Brings the rows back in line with the shortened list, since current() uses a row
                // number as an index.
                reload();
                SaveRunner::saveScreen(screen, {});
            });
        });
    }
    std::shared_ptr<Record> current() const
    {
        // The row is -1 when nothing is selected, and that gives null. With three records, row 2
        // yields the last one and row 3 would give null.
        const int row = list->currentRow();
        return row >= 0 && row < records->size() ? records->at(row) : nullptr;
    }
    // Adds one row per record in list order, which keeps row and index equal; a record without a
    // name still gets an empty row.
    void reload()
    {
        list->clear();
        for (const auto& record : *records)
            list->addItem(record->name.value_or(QString()));
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TempInventory home;
    StoreFixture store;
    store.item(kOwner, QStringLiteral("Piano"));
    for (const auto& [id, name, email] : {std::tuple{"C1", "bob Miller", "bob@example.com"},
                                          {"C2", "Ann Bell", "ann@example.com"},
                                          {"C3", "carl Young", ""}})
        store.add(&QNP_Model::contacts, id, name)->email = QString::fromLatin1(email);

    QWidget screen;
    screen.setWindowTitle(QStringLiteral("Piano: loans and journal"));
    auto* grid = new QGridLayout(&screen);
    // Record type, editor, confirmation and notification name belong together: the name has to be
    // the one that this confirmation posts on OK.
    Tab<QNP_Loan, EditLoanCtl> loans(&screen, grid, 0, store.model().loans, new RBLAskDeleteLoanVC,
                                     NotificationNames::LoanDeleteRequest);
    Tab<QNP_Journal, EditJournalCtl> journal(&screen, grid, 2, store.model().journal,
                                             new RBLAskDeleteJournalViewController,
                                             NotificationNames::JournalDelete);
    // A finished save is heard here, and only then does a new or renamed record show in its list.
    NotificationCenter::defaultCenter()->observe(NotificationNames::LoanCategorySave, &screen,
                                                 [&](const auto&) { loans.reload(); });
    NotificationCenter::defaultCenter()->observe(NotificationNames::JournalCategorySave, &screen,
                                                 [&](const auto&) { journal.reload(); });

    screen.resize(520, 460);
    screen.show();
    return app.exec();
}
