/*
 * Builds the delete question out of one fixed sentence and one more for each kind of record with a
 * count above zero, and posts the confirmation on OK. The text is put together anew on each call,
 * so sentences from an earlier selection do not remain.
 */
#include "LocAskDeleteControl.h"

#include "platform/NotificationNames.h"

#include <QLabel>

LocAskDeleteControl::LocAskDeleteControl(QWidget* parent)
    : ConfirmationVC(tr("Confirm deleting selected location/partition"), {}, parent)
{
    showCounts({});
}

void LocAskDeleteControl::showCounts(const DeletionCounts::Location& counts)
{
    QStringList sentences{
        tr("Please confirm that you want to delete the selected location/partition.")};
    // With 3 items, 1 claim and no other records the message has three sentences. The count also
    // picks the plural form.
    if (counts.items > 0)
        sentences << tr("%Ln item(s) keep their records but lose their location.", nullptr,
                        int(counts.items));
    if (counts.liabilities > 0)
        sentences << tr("%Ln liability(ies) keep their records but lose their location.", nullptr,
                        int(counts.liabilities));
    if (counts.documents > 0)
        sentences << tr("Its %Ln photo(s) and document(s) are deleted with their files.", nullptr,
                        int(counts.documents));
    if (counts.policies > 0)
        sentences << tr("Its %Ln insurance policy(ies) are deleted.", nullptr,
                        int(counts.policies));
    if (counts.claims > 0)
        sentences << tr("Its %Ln claim(s) are deleted.", nullptr, int(counts.claims));
    m_messageLabel->setText(sentences.join(QLatin1Char(' ')));
}

void LocAskDeleteControl::okButtonClick()
{
    postConfirmation(NotificationNames::LocDelete);
}
