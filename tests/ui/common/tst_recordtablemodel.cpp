/*
 * Takes a RecordTableModel from empty to two rows and back to empty. Two callables turn a record
 * into its display and tooltip text; the model is asked for both, for the record behind a row and
 * for rows out of range, while Qt's model tester watches the same steps.
 */
#include "store/records/QNP_Journal.h"
#include "ui/common/RecordTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

class TestRecordTableModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsComeOnlyFromSetRows()
    {
        using Model = RecordTableModel<QNP_Journal>;
        Model model([](const QNP_Journal& j) { return j.name.value_or(QString()); },
                    [](const QNP_Journal& j) { return j.desc.value_or(QString()); });
        // Attached before the first setRows, so the reset signals of both calls are checked too;
        // in QtTest mode a broken model rule fails the test.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);

        auto first = std::make_shared<QNP_Journal>();
        first->name = "Repair";
        first->desc = "New strings";
        // Has no name, so the display callable falls back to an empty string.
        auto second = std::make_shared<QNP_Journal>();
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setRows({first, second});
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 1);
        QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QString("Repair"));
        QCOMPARE(model.data(model.index(0, 0), Qt::ToolTipRole).toString(), QString("New strings"));
        QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QString());
        QCOMPARE(
            model.data(model.index(1, 0), Model::RecordRole).value<std::shared_ptr<QNP_Journal>>(),
            second);
        // One past the end and below zero both give a null record.
        QCOMPARE(model.recordAt(2), nullptr);
        QCOMPARE(model.recordAt(-1), nullptr);

        // A record changed in place shows its new text without a rebuild of the rows.
        first->name = "Tuning";
        QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QString("Tuning"));
        model.setRows({});
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_MAIN(TestRecordTableModel)
#include "tst_recordtablemodel.moc"
