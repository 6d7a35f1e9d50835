#include "QNP_Event.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_Event>;

const KeyTable<QNP_Event>& QNP_Event::keyTable()
{
    using R = QNP_Event;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("itemID", "item_id", &R::itemID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("date", "date", &R::date),
        field("repeats", "repeats", &R::repeats),
        field("repeatPeriod", "repeat_period", &R::repeatPeriod),
        field("numRepeats", "num_repeats", &R::numRepeats),
        field("repeatDefID", "repeat_def_id", &R::repeatDefID),
        field("createNotification", "create_notif", &R::createNotification),
        field("acked", "acked", &R::acked),
        runtimeField("nextDate", &R::nextDate),
    });
    return table;
}
