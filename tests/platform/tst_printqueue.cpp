// The hand-over of a PDF to a print queue: streamed in pieces with its progress, withdrawn when
// stopped or refused on the way, so that the queue is left either a whole job or nothing to
// print.
#include "platform/PrintQueue.h"

#include <QBuffer>
#include <QTest>

namespace {

// What one queue saw of the hand-over; it refuses at the step named, if any.
struct Seen {
    // Empty means that no step is refused, as no step has an empty name.
    QString refuseAt;
    QStringList steps;
    QByteArray document;
    PrintQueue::Job job;
};

// Stands in for a real queue and writes what it is told into a Seen that the test owns, so the
// record outlives the connection handed to PrintQueue.
class RecordingConnection : public PrintQueue::Connection {
public:
    explicit RecordingConnection(Seen& seen) : m_seen(seen) {}
    QString begin(const PrintQueue::Job& job) override
    {
        m_seen.job = job;
        return step(QStringLiteral("begin"));
    }
    QString write(QByteArrayView piece) override
    {
        // The piece is a view of bytes owned elsewhere, so they are copied. This happens before
        // the step may be refused, so a refused piece is recorded too.
        m_seen.document.append(piece);
        return step(QStringLiteral("write"));
    }
    QString finish() override { return step(QStringLiteral("finish")); }
    // Bypasses step(): it cannot be refused, and a second withdrawal would show as a second entry.
    void withdraw() override { m_seen.steps.append(QStringLiteral("withdraw")); }

private:
    QString step(const QString& name)
    {
        // Repeats in a row are merged: begin, write, write, write, finish is kept as begin, write,
        // finish. The expected lists therefore do not depend on the number of pieces.
        if (m_seen.steps.isEmpty() || m_seen.steps.last() != name)
            m_seen.steps.append(name);
        // An empty answer means the step was accepted; other text is the reason for refusal, which
        // submit() passes on in its result.
        return name == m_seen.refuseAt ? QStringLiteral("refused at %1").arg(name) : QString();
    }
    Seen& m_seen;
};

// Big enough to go in several pieces.
QByteArray documentBytes()
{
    QByteArray bytes;
    // Stops at the first line that reaches 700 * 1024 = 716800 bytes. The lines are numbered, so a
    // lost or swapped piece changes the document and fails the comparison.
    for (int line = 0; bytes.size() < 700 * 1024; ++line)
        bytes.append(QByteArray::number(line) + '\n');
    return bytes;
}

} // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT

    Seen m_seen;

private Q_SLOTS:
    void init()
    {
        // Cleared in place, because the connections made by the factory refer to this very member.
        m_seen = {};
        PrintQueue::setConnectionFactory(
            [this] { return std::make_unique<RecordingConnection>(m_seen); });
    }
    // The factory holds a pointer to this test object, so it is not left installed after a test.
    void cleanup() { PrintQueue::setConnectionFactory({}); }

    void handsOverTheWholeDocumentAsOneJob()
    {
        QByteArray bytes = documentBytes();
        QBuffer document(&bytes);
        QVERIFY(document.open(QIODevice::ReadOnly));
        const PrintQueue::Job job{QStringLiteral("PDF"),
                                  QStringLiteral("Stowbook Loan Report"),
                                  {{QStringLiteral("page-ranges"), QStringLiteral("2-3")}}};
        QList<double> progress;
        const PrintQueue::Result result =
            PrintQueue::submit(job, document, [&](double done) { progress.append(done); });
        QCOMPARE(result.outcome, PrintQueue::Outcome::Queued);
        QCOMPARE(m_seen.steps, (QStringList{"begin", "write", "finish"}));
        QCOMPARE(m_seen.document, bytes);
        QCOMPARE(m_seen.job.title, job.title);
        QCOMPARE(m_seen.job.options, job.options);
        // More than one report shows that the document went in pieces; the values may not fall and
        // must end at exactly 1.
        QVERIFY(progress.size() > 1);
        QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
        QCOMPARE(progress.last(), 1.0);
    }

    void aRefusalOnTheWayTakesTheJobBack_data()
    {
        QTest::addColumn<QString>("refuseAt");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("at its start") << "begin" << QStringList{"begin", "withdraw"};
        QTest::newRow("while sent") << "write" << QStringList{"begin", "write", "withdraw"};
        // The whole document has arrived by then, yet a refused finish must still be followed by a
        // withdrawal.
        QTest::newRow("once whole")
            << "finish" << QStringList{"begin", "write", "finish", "withdraw"};
    }
    void aRefusalOnTheWayTakesTheJobBack()
    {
        QFETCH(QString, refuseAt);
        QFETCH(QStringList, steps);
        // Set after init() has cleared the record and before submit(), which is when the
        // connection reads it.
        m_seen.refuseAt = refuseAt;
        QByteArray bytes = documentBytes();
        QBuffer document(&bytes);
        QVERIFY(document.open(QIODevice::ReadOnly));
        const PrintQueue::Result result = PrintQueue::submit({"PDF", "T", {}}, document);
        QCOMPARE(result.outcome, PrintQueue::Outcome::Refused);
        QCOMPARE(result.reason, QStringLiteral("refused at %1").arg(refuseAt));
        QCOMPARE(m_seen.steps, steps);
    }

    // Stopped before it began, the queue hears nothing; stopped on the way, the job is taken
    // back before its document is whole.
    void aStoppedHandOverLeavesNothingToPrint()
    {
        QByteArray bytes = documentBytes();
        QBuffer document(&bytes);
        QVERIFY(document.open(QIODevice::ReadOnly));
        std::atomic_bool stop = true;
        // The flag is already set, so not even begin may reach the queue.
        QCOMPARE(PrintQueue::submit({"PDF", "T", {}}, document, {}, &stop).outcome,
                 PrintQueue::Outcome::Withdrawn);
        QVERIFY(m_seen.steps.isEmpty());

        stop = false;
        // The first progress report sets the flag, so submit() has to look at it again between
        // pieces.
        const PrintQueue::Result result = PrintQueue::submit(
            {"PDF", "T", {}}, document, [&stop](double) { stop = true; }, &stop);
        QCOMPARE(result.outcome, PrintQueue::Outcome::Withdrawn);
        QCOMPARE(m_seen.steps, (QStringList{"begin", "write", "withdraw"}));
        // Holds because the document is too big for one piece: the first report comes while bytes
        // are still unsent.
        QVERIFY(m_seen.document.size() < bytes.size());
    }
};

QTEST_GUILESS_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
