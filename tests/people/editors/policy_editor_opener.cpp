// Opens the policy and claim editors over a stand-in screen of one item, in a throwaway
// inventory, so that they can be tried by hand until a screen opens them:
//
//     policy_editor_opener
//
// The inventory lives under a temporary home and is removed on exit; nothing of the user's is
// touched.

#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "people/editors/EditClaimCtl.h"
#include "people/editors/EditInsuranceCtl.h"
#include "people/editors/RBLAskDeleteClaimViewController.h"
#include "people/editors/RBLAskDeleteInsuranceViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Model.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/SaveRunner.h"

#include <QApplication>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

namespace {

// The seeded policy and both editors use this one owner ID, so everything shown or made here
// belongs to the same item.
const QString kOwner = QStringLiteral("ITEM-1");

// Maps the selected row to the record at the same index. That holds only while a list shows its
// records one row each in store order, which is how reload fills it.
template <class T> std::shared_ptr<T> current(QListWidget* list, const RecordList<T>& records)
{
    const int row = list->currentRow();
    // currentRow is -1 when nothing is selected, and the upper bound covers records that went away
    // since the list was filled. With one policy, row 0 gives it, while -1 and 1 give null.
    return row >= 0 && row < records->size() ? records->at(row) : nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    // Locals are destroyed in reverse order: the screen with its child widgets goes first, then
    // the store, then the temporary home, and the application last, since no widget may outlive
    // it.
    QApplication app(argc, argv);
    TempInventory home;
    StoreFixture store;
    // One policy with a limit gives Edit and Delete a record to work on from the start, and the
    // claim editor a policy to choose.
    auto policy = store.add(&QNP_Model::insurance, QStringLiteral("P1"));
    policy->itemID = kOwner;
    policy->company = QStringLiteral("Acme Mutual");
    policy->policyNo = QStringLiteral("HM-1001");
    policy->policyLimit = 25000;

    QWidget screen;
    screen.setWindowTitle(QStringLiteral("Piano: policies and claims"));
    auto* policies = new QListWidget;
    auto* claims = new QListWidget;
    auto* addPolicy = new QPushButton(QStringLiteral("Add policy"));
    auto* editPolicy = new QPushButton(QStringLiteral("Edit policy"));
    auto* deletePolicy = new QPushButton(QStringLiteral("Delete policy"));
    auto* addClaim = new QPushButton(QStringLiteral("Add claim"));
    auto* editClaim = new QPushButton(QStringLiteral("Edit claim"));
    auto* deleteClaim = new QPushButton(QStringLiteral("Delete claim"));
    auto* grid = new QGridLayout(&screen);
    grid->addWidget(policies, 0, 0, 1, 3);
    grid->addWidget(addPolicy, 1, 0);
    grid->addWidget(editPolicy, 1, 1);
    grid->addWidget(deletePolicy, 1, 2);
    grid->addWidget(claims, 2, 0, 1, 3);
    grid->addWidget(addClaim, 3, 0);
    grid->addWidget(editClaim, 3, 1);
    grid->addWidget(deleteClaim, 3, 2);

    // Rebuilds both lists from the store. Clearing them also drops the current row, so a row has
    // to be chosen again before the next edit or delete.
    const auto reload = [&] {
        policies->clear();
        for (const auto& record : *store.model().insurance)
            policies->addItem(record->company.value_or(QString()) + ": " +
                              record->policyNo.value_or(QString()));
        claims->clear();
        for (const auto& record : *store.model().claims)
            claims->addItem(record->title.value_or(QString()) + ": " +
                            record->policyNo.value_or(QString()));
    };
    reload();
    // Saves made in the editors reach the lists through these posts. No delete name is among them,
    // which is why the delete handlers below call reload themselves.
    for (const QString name : {NotificationNames::InsuranceSave, NotificationNames::ClaimSave,
                               NotificationNames::DashboardInsuranceChange})
        NotificationCenter::defaultCenter()->observe(name, &screen, [&](const auto&) { reload(); });

    const EditorOpener::Owner owner{kOwner, QStringLiteral("Piano")};
    auto* policyEditor = new EditorOpener(&screen);
    auto* claimEditor = new EditorOpener(&screen);
    auto* askPolicy = new ConfirmationPrompt(&screen, new RBLAskDeleteInsuranceViewController,
                                             NotificationNames::InsuranceDelete);
    auto* askClaim = new ConfirmationPrompt(&screen, new RBLAskDeleteClaimViewController,
                                            NotificationNames::ClaimDelete);
    QObject::connect(addPolicy, &QPushButton::clicked, &screen, [&] {
        // The record type is spelled out because it cannot be deduced from nullptr; the edit
        // handlers pass a typed pointer and leave it out.
        policyEditor->open<EditInsuranceCtl, QNP_Insurance>(addPolicy, {}, nullptr, owner);
    });
    QObject::connect(editPolicy, &QPushButton::clicked, &screen, [&] {
        if (auto record = current(policies, store.model().insurance))
            policyEditor->open<EditInsuranceCtl>(editPolicy, {}, record, owner);
    });
    QObject::connect(addClaim, &QPushButton::clicked, &screen, [&] {
        claimEditor->open<EditClaimCtl, QNP_Claim>(addClaim, {}, nullptr, owner);
    });
    QObject::connect(editClaim, &QPushButton::clicked, &screen, [&] {
        if (auto record = current(claims, store.model().claims))
            claimEditor->open<EditClaimCtl>(editClaim, {}, record, owner);
    });
    QObject::connect(deletePolicy, &QPushButton::clicked, &screen, [&] {
        auto record = current(policies, store.model().insurance);
        if (!record)
            return;
        // The record is captured by value, so the shared pointer keeps it alive after this handler
        // returns and after it leaves the store's list. The rest are references to locals of main,
        // which last until exec returns.
        askPolicy->ask(record->company.value_or(QString()), deletePolicy, {}, [&, record] {
            QNData::shared()->deleteInsurance(record);
            // Takes the row away before the save starts; the post that follows the save then
            // reloads the lists once more.
            reload();
            SaveRunner::saveScreen(&screen, [] {
                NotificationCenter::defaultCenter()->post(
                    NotificationNames::DashboardInsuranceChange);
            });
        });
    });
    QObject::connect(deleteClaim, &QPushButton::clicked, &screen, [&] {
        auto record = current(claims, store.model().claims);
        if (!record)
            return;
        askClaim->ask(record->title.value_or(QString()), deleteClaim, {}, [&, record] {
            QNData::shared()->deleteClaim(record);
            reload();
            // The callback is empty, so nothing is posted after a claim's delete and the reload
            // above is the only refresh on this path.
            SaveRunner::saveScreen(&screen, {});
        });
    });

    screen.resize(520, 460);
    screen.show();
    return app.exec();
}
