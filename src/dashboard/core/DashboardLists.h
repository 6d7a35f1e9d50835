#pragma once

#include "ExpireWarrantyClass.h"
#include "store/mapping/RecordTypes.h"

#include <QColor>
#include <QDateTime>
#include <QList>

#include <memory>

class QNP_Event;
class QNP_Insurance;
class QNP_Model;
class QRecursiveMutex;
class SB_InventoryItem;

// The rows of the dashboard's four lists, built from the open inventory without widgets. The
// event, policy and loan lists hold the store's own records; the warranty list rows of its own.
class DashboardLists {
public:
    template <class T> using Rows = QList<std::shared_ptr<T>>;

    // Gives every event without a next date its pending instance, holding the events lock as
    // the hourly pass does, and sorts the store's events array in place by next date, stably,
    // undated first, so that the next save writes that order. Returns the events listed: all,
    // or with hideAcked only those not acknowledged.
    static Rows<QNP_Event> events(QNP_Model& model, QRecursiveMutex& eventsLock, bool hideAcked);

    // The warranties of the items (archived ones included) that end after now and no later
    // than now plus days, earliest first. The warranty ends its term in months after the
    // purchase; an item without a term or a purchase date has none.
    static QList<ExpireWarrantyClass> warranties(const RecordList<SB_InventoryItem>& items,
                                                 qint64 days, const QDateTime& now);
    // The policies whose end date lies before now plus days and, with hideExpired, after now;
    // by end date, earliest first. A policy without an end date is never listed.
    static Rows<QNP_Insurance> policies(const RecordList<QNP_Insurance>& policies, qint64 days,
                                        bool hideExpired, const QDateTime& now);

    // The colour of a one-off event's name: light grey once acknowledged and past, red while
    // past and not acknowledged, else dark grey. Invalid (the cell's own) for a repeating event
    // or one without a date.
    static QColor eventNameColor(const QNP_Event& event, const QDateTime& now);
    // "name (owner)" when the event's item or location is found, else the name alone.
    static QString eventTitle(const QNP_Event& event, const QString& ownerName);
};
