#pragma once

#include "reports/ReportsViewController.h"

#include <QSaveFile>
#include <QSemaphore>
#include <QTest>

#include <memory>

// Keeps the report screen's runs from finishing until release(), as a long report would: each
// run's file waits at its first write, on the run's worker. Released at the latest when it goes.
class HeldReportRun {
public:
    HeldReportRun()
    {
        ReportsViewController::setReportFileFactory(
            [writing = m_writing, gate = m_gate](const QString& path) {
                return std::make_unique<HeldFile>(path, writing, gate);
            });
    }
    ~HeldReportRun()
    {
        release();
        ReportsViewController::setReportFileFactory({});
    }
    HeldReportRun(const HeldReportRun&) = delete;
    HeldReportRun& operator=(const HeldReportRun&) = delete;

    // A run has begun writing within five seconds, the event loop running meanwhile.
    bool waitUntilWriting()
    {
        return QTest::qWaitFor([this] { return m_writing->tryAcquire(); }, 5000);
    }
    // Lets this run and every later one through.
    void release()
    {
        if (!m_released)
            m_gate->release(1000);
        m_released = true;
    }

private:
    class HeldFile : public QSaveFile {
    public:
        HeldFile(const QString& path, std::shared_ptr<QSemaphore> writing,
                 std::shared_ptr<QSemaphore> gate)
            : QSaveFile(path), m_writing(std::move(writing)), m_gate(std::move(gate))
        {
        }

    protected:
        qint64 writeData(const char* data, qint64 size) override
        {
            if (!m_passed) {
                m_writing->release();
                m_gate->acquire();
                m_passed = true;
            }
            return QSaveFile::writeData(data, size);
        }

    private:
        std::shared_ptr<QSemaphore> m_writing;
        std::shared_ptr<QSemaphore> m_gate;
        bool m_passed = false;
    };

    std::shared_ptr<QSemaphore> m_writing = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    bool m_released = false;
};
