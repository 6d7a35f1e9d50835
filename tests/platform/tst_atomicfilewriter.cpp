#include "platform/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAtomicFileWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replacesTheFileAndLeavesNoTemporary()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Stowbook.json"));
        QVERIFY(AtomicFileWriter::write(path, "old").isNull());
        QVERIFY(AtomicFileWriter::write(path, "new").isNull());
        QCOMPARE(contents(path), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Stowbook.json"});
    }

    void createsAMissingFolder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ABC-1/Stowbook.json"));
        QVERIFY(AtomicFileWriter::write(path, "{}").isNull());
        QCOMPARE(contents(path), QByteArray("{}"));
    }

    void folderThatIsAFileGivesTheReason()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        QVERIFY(AtomicFileWriter::write(blocker, "x").isNull());
        const QString error =
            AtomicFileWriter::write(blocker + QStringLiteral("/Stowbook.json"), "{}");
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(QStringLiteral("blocker")), qPrintable(error));
    }

    void hookFailureLeavesTheTargetAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Stowbook.json"));
        QVERIFY(AtomicFileWriter::write(path, "kept").isNull());
        AtomicFileWriter::setHook([](const QString&) { return QStringLiteral("disk full"); });
        const QString error = AtomicFileWriter::write(path, "lost");
        AtomicFileWriter::setHook({});
        QVERIFY(error.contains(QStringLiteral("disk full")));
        QCOMPARE(contents(path), QByteArray("kept"));
    }
};

QTEST_GUILESS_MAIN(TestAtomicFileWriter)
#include "tst_atomicfilewriter.moc"
