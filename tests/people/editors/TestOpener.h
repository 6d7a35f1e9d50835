#pragma once

#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "people/editors/EditClaimCtl.h"
#include "people/editors/EditInsuranceCtl.h"
#include "people/editors/RBLAskDeleteClaimViewController.h"
#include "people/editors/RBLAskDeleteInsuranceViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Model.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/SaveRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

// An open inventory in a temporary home, popovers without fades, US money.
struct Inventory {
    TempInventory home;
    StoreFixture store;

    Inventory()
    {
        Popover::setAnimationDuration(0);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The owners the editors' records are for: a save checks that they are there.
        store.item(QStringLiteral("ITEM-1"), QStringLiteral("Piano"));
        store.add(&QNP_Model::locationsArray, QStringLiteral("LOC-1"),
                  QStringLiteral("Lake house"));
    }

    std::shared_ptr<QNP_Insurance> policy(const QString& id, const QString& ownerID,
                                          const QString& company, const QString& number)
    {
        auto policy = store.add(&QNP_Model::insurance, id);
        policy->itemID = ownerID;
        policy->company = company;
        policy->policyNo = number;
        return policy;
    }
    std::shared_ptr<QNP_Claim> claim(const QString& id, const QString& ownerID,
                                     const QString& title, const QString& number)
    {
        auto claim = store.add(&QNP_Model::claims, id);
        claim->itemID = ownerID;
        claim->title = title;
        claim->policyNo = number;
        return claim;
    }
    QList<std::shared_ptr<QNP_Insurance>> policies() const { return *store.model().insurance; }
    QList<std::shared_ptr<QNP_Claim>> claims() const { return *store.model().claims; }
    // The records of one list in the data file as saved.
    QJsonArray saved(const char* key) const
    {
        QFile file(home.dataFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(key)).toArray();
    }
};

// A screen that opens the policy and claim editors and their confirmations as the item and
// locations screens do: for one owner, a new editor at each opening, the confirmations made
// once, and the delete of a policy saved under the HUD and followed by its post.
class TestOpener : public QWidget {
public:
    QPushButton* policyButton = new QPushButton(QStringLiteral("Policy"));
    QPushButton* claimButton = new QPushButton(QStringLiteral("Claim"));
    QPushButton* deleteButton = new QPushButton(QStringLiteral("Delete"));
    EditorOpener* policyEditor = new EditorOpener(this);
    EditorOpener* claimEditor = new EditorOpener(this);
    ConfirmationPrompt* askDeletePolicy;
    ConfirmationPrompt* askDeleteClaim;
    EditorOpener::Owner owner;

    explicit TestOpener(const QString& ownerID, const std::optional<QString>& ownerName = {})
        : askDeletePolicy(new ConfirmationPrompt(this, new RBLAskDeleteInsuranceViewController,
                                                 NotificationNames::InsuranceDelete)),
          askDeleteClaim(new ConfirmationPrompt(this, new RBLAskDeleteClaimViewController,
                                                NotificationNames::ClaimDelete)),
          owner{ownerID, ownerName}
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(policyButton);
        layout->addWidget(claimButton);
        layout->addWidget(deleteButton);
        resize(700, 600);
        show();
        QVERIFY(QTest::qWaitForWindowExposed(this));
    }

    EditInsuranceCtl* openPolicy(std::shared_ptr<QNP_Insurance> policy = nullptr)
    {
        return policyEditor->open<EditInsuranceCtl>(policyButton, {}, std::move(policy), owner);
    }
    EditClaimCtl* openClaim(std::shared_ptr<QNP_Claim> claim = nullptr)
    {
        return claimEditor->open<EditClaimCtl>(claimButton, {}, std::move(claim), owner);
    }
    void deletePolicy(std::shared_ptr<QNP_Insurance> policy)
    {
        askDeletePolicy->ask(policy->company.value_or(QString()), deleteButton, {}, [this, policy] {
            QNData::shared()->deleteInsurance(policy);
            SaveRunner::saveScreen(this, [] {
                NotificationCenter::defaultCenter()->post(
                    NotificationNames::DashboardInsuranceChange);
            });
        });
    }
    void deleteClaim(std::shared_ptr<QNP_Claim> claim)
    {
        askDeleteClaim->ask(claim->title.value_or(QString()), deleteButton, {}, [this, claim] {
            QNData::shared()->deleteClaim(claim);
            SaveRunner::saveScreen(this, {});
        });
    }
    void waitForSave() { QTRY_VERIFY(!findChild<ProgressHud*>()); }
};

// The names posted, in order.
struct Posts : QObject {
    QStringList heard;

    Posts()
    {
        for (const QString name :
             {NotificationNames::InsuranceSave, NotificationNames::ClaimSave,
              NotificationNames::DashboardInsuranceChange, NotificationNames::dataReFetched})
            NotificationCenter::defaultCenter()->observe(
                name, this,
                [this](const NotificationCenter::Notification& n) { heard.append(n.name); });
    }
};

// Saves and waits until the HUD is gone again; after a successful save the opener drops the
// editor with its popover.
inline void save(RecordEditor& editor)
{
    const QPointer<RecordEditor> shown = &editor;
    editor.saveButtonClick();
    QTRY_VERIFY(!shown || !shown->findChild<ProgressHud*>());
}
