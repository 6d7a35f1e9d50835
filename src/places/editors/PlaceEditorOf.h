#pragma once

#include "PlaceEditor.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"

#include <memory>

// The editor of one kind of place record: which store operations test, create and renumber it.
template <class T> class PlaceEditorOf : public PlaceEditor {
public:
    struct Store {
        bool (QNData::*haveWithName)(const QNData::Text& name) const;
        std::shared_ptr<T> (QNData::*insertNew)(const QNData::Text& name, const QNData::Text& desc);
        RecordList<T> QNP_Model::*list;
    };

    // The record to edit; none to add one. After a successful check of a new record, the new
    // record.
    const std::shared_ptr<T>& objectRecord() const { return m_objectRecord; }
    void setObjectRecord(std::shared_ptr<T> record) { m_objectRecord = std::move(record); }

protected:
    PlaceEditorOf(const Description& description, const Store& store, QWidget* parent)
        : PlaceEditor(description, parent), m_store(store)
    {
    }

    bool hasRecord() const override { return m_objectRecord != nullptr; }
    QString recordName() const override { return m_objectRecord->name.value_or(QString()); }
    QString recordDesc() const override { return m_objectRecord->desc.value_or(QString()); }
    bool nameInUse(const QString& name) const override
    {
        return (QNData::shared()->*m_store.haveWithName)(name);
    }
    void insertRecord(const QString& name, const QString& desc) override
    {
        QNData* data = QNData::shared();
        m_objectRecord = (data->*m_store.insertNew)(name, desc);
        const auto model = data->appData();
        if (!CanReorder() || !model || !(model.get()->*m_store.list))
            return;
        for (const auto& record : std::as_const(*(model.get()->*m_store.list)))
            if (record)
                ++record->sortOrder;
        m_objectRecord->sortOrder = 0;
    }
    void writeRecord(const QString& name, const QString& desc) override
    {
        m_objectRecord->name = name;
        m_objectRecord->desc = desc;
    }

private:
    const Store& m_store;
    std::shared_ptr<T> m_objectRecord;
};
