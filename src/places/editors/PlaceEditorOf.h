/*
 * Supplies the record side of the editor for a record type T, reaching the store through the
 * member pointers in Store. insertRecord() creates the record and may renumber its neighbours,
 * noting them in m_raised; withdrawal() copies that state into a function that reverses both
 * steps. writeRecord() changes the record in memory and leaves saving to the base class.
 */
#pragma once

#include "PlaceEditor.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_Model.h"
#include "ui/common/UnsavedChange.h"

#include <QList>

#include <memory>

// The editor of one kind of place record: which store operations create, renumber and delete
// it.
template <class T> class PlaceEditorOf : public PlaceEditor {
public:
    // Pointers to members, applied at each call to the current QNData and its model, so that no
    // store object is held here.
    struct Store {
        std::shared_ptr<T> (QNData::*insertNew)(const QNData::Text& name, const QNData::Text& desc);
        void (QNData::*deleteOne)(std::shared_ptr<T> record);
        RecordList<T> QNP_Model::*list;
    };

    // The record to edit; none to add one. After a successful check of a new record, the new
    // record.
    const std::shared_ptr<T>& objectRecord() const { return m_objectRecord; }
    // Does not touch the controls; setValues() has to follow for the form to show the new record.
    void setObjectRecord(std::shared_ptr<T> record) { m_objectRecord = std::move(record); }

protected:
    PlaceEditorOf(const Description& description, const Store& store, QWidget* parent)
        : PlaceEditor(description, parent), m_store(store)
    {
    }

    bool hasRecord() const override { return m_objectRecord != nullptr; }
    OpenRecord::Found findRecordAgain() override
    {
        return OpenRecord::findAgain(m_objectRecord, m_store.list);
    }
    void forgetRecord() override { m_objectRecord.reset(); }
    QString recordID() const override
    {
        return m_objectRecord ? m_objectRecord->ID.value_or(QString()) : QString();
    }
    // Dereferences the record unchecked, as does recordDesc(): call them only while hasRecord() is
    // true.
    QString recordName() const override { return m_objectRecord->name.value_or(QString()); }
    QString recordDesc() const override { return m_objectRecord->desc.value_or(QString()); }
    bool nameInUse(const QString& name) const override
    {
        // The edited record is excluded by its address, so a retry does not collide with the
        // record it inserted. Without a model no name counts as in use.
        const auto model = QNData::shared()->appData();
        return model && RecordScan::otherWith(model.get()->*m_store.list, &T::name, name,
                                              m_objectRecord.get());
    }
    void insertRecord(const QString& name, const QString& desc) override
    {
        QNData* data = QNData::shared();
        m_objectRecord = (data->*m_store.insertNew)(name, desc);
        const auto model = data->appData();
        // Cleared before the early return, so that withdrawal() cannot lower records raised by an
        // earlier insert.
        m_raised.clear();
        if (!CanReorder() || !model || !(model.get()->*m_store.list))
            return;
        // Makes room at the front: orders 0, 1, 2 become 1, 2, 3 and the new record takes 0. The
        // new record is skipped in case the list already holds it.
        for (const auto& record : std::as_const(*(model.get()->*m_store.list))) {
            if (record && record != m_objectRecord) {
                ++record->sortOrder;
                m_raised.append(record);
            }
        }
        m_objectRecord->sortOrder = 0;
    }
    std::function<void()> withdrawal() const override
    {
        // Captures copies and not the editor, which may be gone by then. The shared pointer keeps
        // the new record alive until it is removed; raised records that no longer exist are passed
        // over, and the others go from 1, 2, 3 back to 0, 1, 2.
        return [record = m_objectRecord, raised = m_raised, remove = m_store.deleteOne] {
            (QNData::shared()->*remove)(record);
            for (const auto& weak : raised)
                if (const auto moved = weak.lock())
                    --moved->sortOrder;
        };
    }
    std::function<void()> restoration() const override
    {
        return UnsavedChange::restoring(m_objectRecord);
    }
    void writeRecord(const QString& name, const QString& desc) override
    {
        m_objectRecord->name = name;
        m_objectRecord->desc = desc;
    }

private:
    // Held by reference, so the table must outlive the editor.
    const Store& m_store;
    std::shared_ptr<T> m_objectRecord;
    // The records a new one in manual order moved down by one.
    QList<std::weak_ptr<T>> m_raised;
};
