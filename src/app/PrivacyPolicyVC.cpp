/*
 * Supplies the fixed texts to QuestionContent and overrides neither button action, so both buttons
 * keep the base behaviour of closing the window.
 */
#include "PrivacyPolicyVC.h"

PrivacyPolicyVC::PrivacyPolicyVC(QWidget* parent)
    : QuestionContent(
          tr("Usage and crash reports"),
          tr("This setting would let Stowbook send anonymous reports of how its screens are used "
             "and of crashes, never your records, photos or documents. This version for Linux "
             "has no reporting service built in: it sends nothing, whichever way the setting "
             "is. Your choice is kept for a version that has one."),
          tr("OK"), parent)
{
}
