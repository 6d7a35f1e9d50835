/*
 * Runs ItemScreenSettings against the user defaults of a temporary inventory home. Each test
 * creates the home first, puts values into the defaults where it needs them, then builds the
 * settings object and, except in the key-name test, calls loadFlags() before it looks at flags.
 * kFlags holds the expected keys and first values, and flagsOf() reads the same thirteen flags
 * from the object, so the two lists can be compared whole.
 */
#include "support/TempInventory.h"

#include "items/core/ItemScreenSettings.h"
#include "platform/UserDefaults.h"

#include <QTest>

namespace {

const QString kScreen = QStringLiteral("InventoryViewController");
using Tab = ItemScreenSettings::Tab;

// The thirteen flags kept per screen, with their first-run values.
const QList<QPair<QString, bool>> kFlags = {
    {"InventoryViewController_itemsSortOrderKey", true},
    {"InventoryViewController_socumentsSortOrderKey", true},
    {"InventoryViewController_journalSortOrderKey", true},
    {"InventoryViewController_insuranceSortOrderKey", false},
    {"InventoryViewController_claimSortOrderKey", false},
    {"InventoryViewController_eventsSortOrderKey", true},
    {"InventoryViewController_loansSortOrderKey", true},
    {"InventoryViewController_journalSearchAllKey", false},
    {"InventoryViewController_insuranceSearchAllKey", false},
    {"InventoryViewController_claimSearchAllKey", false},
    {"InventoryViewController_eventsSearchAllKey", false},
    {"InventoryViewController_loansSearchAllKey", false},
    {"InventoryViewController_loansHideReturnedKey", false},
};

// The order must match kFlags entry by entry, because the tests compare the lists by position:
// first the seven directions, then the five search-all flags, then hideReturned. Documents is left
// out of the second loop because kFlags has no search-all key for it.
QList<bool> flagsOf(const ItemScreenSettings& s)
{
    QList<bool> flags{s.itemsSortOrderAscending};
    for (const Tab tab :
         {Tab::Documents, Tab::Journal, Tab::Insurance, Tab::Claims, Tab::Events, Tab::Loans})
        flags << s.tab(tab).ascending;
    for (const Tab tab : {Tab::Journal, Tab::Insurance, Tab::Claims, Tab::Events, Tab::Loans})
        flags << s.tab(tab).searchAll;
    return flags << s.tab(Tab::Loans).hideReturned;
}

} // namespace

class TestItemScreenSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstRunWritesEveryFlagOnceWithItsInitialValue()
    {
        TempInventory home;
        ItemScreenSettings settings(kScreen);
        QList<bool> initial;
        for (const auto& [key, value] : kFlags) {
            // Checked after construction and before loadFlags(), so this shows both that the home
            // starts empty and that the constructor stores no flag.
            QVERIFY2(!UserDefaults::contains(key), qPrintable(key));
            initial << value;
        }
        settings.loadFlags();
        QCOMPARE(flagsOf(settings), initial);
        for (const auto& [key, value] : kFlags) {
            QVERIFY2(UserDefaults::contains(key), qPrintable(key));
            QCOMPARE(UserDefaults::boolForKey(key), value);
        }
        // The sort fields are read, not written.
        QVERIFY(!UserDefaults::contains("sortInventoryBy"));
        QCOMPARE(settings.sortInventoryBy, 0);
    }

    void storedValuesAreReadBack()
    {
        TempInventory home;
        // Each flag is stored as the opposite of its first value, for example false for
        // itemsSortOrderKey and true for claimSearchAllKey. A flag that fell back to its first
        // value instead of being read would then differ from the expected list.
        for (const auto& [key, value] : kFlags)
            UserDefaults::setValue(key, !value);
        UserDefaults::setValue("sortInsuranceBy", 1);
        UserDefaults::setValue("sortClaimBy", 1);
        UserDefaults::setValue("sortInventoryBy", 4);
        UserDefaults::setValue("showArchived", true);
        UserDefaults::setValue("filterTagID", "T1,T2");

        ItemScreenSettings settings(kScreen);
        settings.loadFlags();
        QList<bool> flipped;
        for (const auto& flag : kFlags)
            flipped << !flag.second;
        QCOMPARE(flagsOf(settings), flipped);
        QCOMPARE(settings.tab(Tab::Insurance).sortBy, 1);
        QCOMPARE(settings.tab(Tab::Claims).sortBy, 1);
        QCOMPARE(settings.sortInventoryBy, 4);
        QVERIFY(settings.filter.showArchived);
        // The stored text comes back as one string and is not split at the comma. A filter without
        // a stored value stays nullopt, which is not the same as an empty string.
        QCOMPARE(settings.filter.filterTagID, std::optional<QString>("T1,T2"));
        QCOMPARE(settings.filter.filterRoomID, std::nullopt);
    }

    // The first letter of "socuments" is part of the stored key, so respelling it would leave
    // directions that are already saved unread. The test stores false under the "documents"
    // spelling; loadFlags() must ignore that, take the first value true, write it under the
    // "socuments" key and leave the other entry at false.
    void documentsDirectionIsKeptOnlyUnderItsStoredSpelling()
    {
        TempInventory home;
        const QString correct = "InventoryViewController_documentsSortOrderKey";
        UserDefaults::setValue(correct, false);
        ItemScreenSettings settings(kScreen);
        QCOMPARE(settings.tab(Tab::Documents).directionKey,
                 QString("InventoryViewController_socumentsSortOrderKey"));
        settings.loadFlags();
        QVERIFY(settings.tab(Tab::Documents).ascending);
        QVERIFY(UserDefaults::boolForKey(settings.tab(Tab::Documents).directionKey));
        QCOMPARE(UserDefaults::boolForKey(correct), false);
    }

    // The keys are complete after construction; loadFlags() is not needed for them.
    void keysFollowTheClassName()
    {
        TempInventory home;
        const ItemScreenSettings settings("OtherScreen");
        QCOMPARE(settings.itemsSortOrderKey, QString("OtherScreen_itemsSortOrderKey"));
        QCOMPARE(settings.tab(Tab::Loans).hideReturnedKey,
                 QString("OtherScreen_loansHideReturnedKey"));
    }
};

QTEST_GUILESS_MAIN(TestItemScreenSettings)
#include "tst_itemscreensettings.moc"
