#pragma once

#include <QList>
#include <QStringList>

#include <memory>

// ID lists and record lists are shared, changeable lists, so that a row wrapper and a copy of a
// record can share an item's lists.
using IdList = std::shared_ptr<QStringList>;
template <class T> using RecordList = std::shared_ptr<QList<std::shared_ptr<T>>>;

template <class T> RecordList<T> makeRecordList()
{
    return std::make_shared<QList<std::shared_ptr<T>>>();
}

inline IdList makeIdList(QStringList ids = {})
{
    return std::make_shared<QStringList>(std::move(ids));
}
