/*
 * Words the question about loading sample data and guards against an accidental yes. The inventory
 * count decides both the message and which button is the default. Accepting posts a notification;
 * the replacement itself is done by whoever handles that.
 */
#include "AskSampleData.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "ui/common/ItemCountText.h"

#include <QPushButton>

namespace {

QString messageFor(const DeletionCounts::Inventory& primaryItems)
{
    const QString dataFile = QLatin1String(QNData::DataFileName);
    // A total of zero, which is also the constructor's default argument, gets the conditional
    // wording below, which claims nothing about what the inventory holds.
    if (primaryItems.total() > 0)
        return AskSampleData::tr("The sample inventory takes the place of your primary "
                                 "inventory, which holds %1. Its data file \"%2\" is first "
                                 "copied aside, with \".before-sample-\" and the date and time "
                                 "added to its name, in the same folder, so nothing is lost.")
            .arg(ItemCountText::of(primaryItems), dataFile);
    return AskSampleData::tr(
               "The sample inventory takes the place of your primary inventory, so that you can "
               "try every screen on real-looking records. If the primary inventory holds any "
               "records, its data file \"%1\" is first copied aside, with \".before-sample-\" and "
               "the date and time added to its name, in the same folder, so nothing is lost.")
        .arg(dataFile);
}

} // namespace

AskSampleData::AskSampleData(const DeletionCounts::Inventory& primaryItems, QWidget* parent)
    : QuestionContent(tr("Start with the sample inventory?"), messageFor(primaryItems),
                      tr("Load Sample Data"), parent)
{
    // With items at stake, Enter must not start the replacement. The focus moves along with the
    // default, because in a dialog a focused push button can take Enter itself; the tab order then
    // begins at Cancel.
    if (primaryItems.total() > 0) {
        okButton()->setDefault(false);
        cancelButton()->setDefault(true);
        setTabOrder(cancelButton(), okButton());
        cancelButton()->setFocus();
    }
}

// The question closes before the load, which runs in the post and ends with its own message.
void AskSampleData::okActionClick()
{
    QuestionContent::okActionClick();
    NotificationCenter::defaultCenter()->post(NotificationNames::LoadSampleData);
}
