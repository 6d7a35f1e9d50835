#include "AskSampleData.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"

AskSampleData::AskSampleData(QWidget* parent)
    : QuestionContent(
          tr("Start with the sample inventory?"),
          tr("The sample inventory takes the place of your primary inventory, so that you can "
             "try every screen on real-looking records. If the primary inventory holds any "
             "records, its data file \"%1\" is first copied aside, with \".before-sample-\" and "
             "the date and time added to its name, in the same folder, so nothing is lost.")
              .arg(QLatin1String(QNData::DataFileName)),
          tr("Load Sample Data"), parent)
{
}

void AskSampleData::okActionClick()
{
    NotificationCenter::defaultCenter()->post(NotificationNames::LoadSampleData);
    QuestionContent::okActionClick();
}
