/*
 * Streams a document to a print queue in pieces of at most 256 KiB, over a connection made anew
 * for each hand-over. The steps run in the order begin, write for each piece, finish; a null text
 * from a step means go on, and the first other answer ends the hand-over as refused. A refusal or
 * a stop after the connection is made withdraws the job before submit() returns. The CUPS
 * connection, used when no factory is installed, carries its HTTP connection, queue name and job
 * number from step to step.
 */
#include "PrintQueue.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cups/cups.h>

namespace {

// Small enough that Cancel and the progress bar answer at once, large enough not to slow the
// hand-over down.
constexpr qint64 kPieceSize = 256 * 1024;

PrintQueue::ConnectionFactory& factory()
{
    static PrintQueue::ConnectionFactory f;
    return f;
}

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// A job on the local CUPS scheduler, over a connection of its own: closing it in the middle of
// the document drops what was sent, so that withdrawing leaves an empty job to cancel.
class CupsConnection : public PrintQueue::Connection {
public:
    ~CupsConnection() override
    {
        if (m_http)
            httpClose(m_http);
    }

    // A queue given as "office/draft" is addressed as "office". After a failure part way, m_http
    // and m_job show how far it got, and withdraw() goes by them.
    QString begin(const PrintQueue::Job& job) override
    {
        // The queue takes its own name; an instance only names the settings it was set up with.
        m_queue = job.queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              30000, nullptr);
        if (!m_http)
            return QCoreApplication::translate("PrintQueue", "The print system is not running.");
        // cupsAddOption() may move the array and returns the new count, so both are carried from
        // call to call; a name given twice keeps its last value.
        cups_option_t* options = nullptr;
        int count = 0;
        for (const auto& [name, value] : job.options)
            count = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count,
                                  &options);
        const QByteArray title = job.title.toUtf8();
        m_job = cupsCreateJob(m_http, m_queue.constData(), title.constData(), count, options);
        cupsFreeOptions(count, options);
        if (m_job <= 0)
            return lastCupsError();
        // The job exists from here on, so a failure leaves withdraw() a number to cancel. The
        // final 1 marks this as the job's last document.
        if (cupsStartDocument(m_http, m_queue.constData(), m_job, title.constData(),
                              CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
            return lastCupsError();
        return {};
    }

    QString write(QByteArrayView piece) override
    {
        return cupsWriteRequestData(m_http, piece.data(), size_t(piece.size())) ==
                       HTTP_STATUS_CONTINUE
                   ? QString()
                   : lastCupsError();
    }

    QString finish() override
    {
        return cupsFinishDocument(m_http, m_queue.constData()) == IPP_STATUS_OK ? QString()
                                                                                : lastCupsError();
    }

    // The cancel goes over the default connection because this one is already closed. Nulling
    // m_http keeps the destructor from closing it a second time.
    void withdraw() override
    {
        if (m_http)
            httpClose(m_http);
        m_http = nullptr;
        if (m_job > 0)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, m_queue.constData(), m_job, 0);
    }

private:
    http_t* m_http = nullptr;
    QByteArray m_queue;
    int m_job = 0;
};

std::unique_ptr<PrintQueue::Connection> newConnection()
{
    return factory() ? factory()() : std::make_unique<CupsConnection>();
}

bool stopped(const std::atomic_bool* stop)
{
    return stop && stop->load();
}

} // namespace

PrintQueue::Result PrintQueue::submit(const Job& job, QIODevice& document, const Progress& progress,
                                      const std::atomic_bool* stop)
{
    // Checked before a connection is made, so a stop set beforehand never reaches the queue.
    if (stopped(stop))
        return {Outcome::Withdrawn, {}};
    const std::unique_ptr<Connection> queue = newConnection();
    const auto refused = [&queue](const QString& reason) {
        queue->withdraw();
        return Result{Outcome::Refused, reason};
    };
    if (const QString reason = queue->begin(job); !reason.isNull())
        return refused(reason);
    const qint64 start = document.pos();
    // Counts from the current position, and is at least 1 so that the division below has no zero
    // divisor. A 1 MiB document read from its start in full pieces reports 0.25, 0.5, 0.75 and 1.
    const qint64 size = std::max<qint64>(document.size() - start, 1);
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    for (;;) {
        // Looked at before each read; once a read returns 0, finish() follows without another
        // look.
        if (stopped(stop)) {
            queue->withdraw();
            return {Outcome::Withdrawn, {}};
        }
        const qint64 read = document.read(piece.data(), piece.size());
        if (read < 0)
            return refused(document.errorString());
        if (read == 0)
            break;
        if (const QString reason = queue->write(QByteArrayView(piece.constData(), read));
            !reason.isNull())
            return refused(reason);
        if (progress)
            progress(double(document.pos() - start) / double(size));
    }
    if (const QString reason = queue->finish(); !reason.isNull())
        return refused(reason);
    return {Outcome::Queued, {}};
}

void PrintQueue::setConnectionFactory(ConnectionFactory replacement)
{
    factory() = std::move(replacement);
}
