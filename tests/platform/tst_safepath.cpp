/*
 * Checks the rules that keep file paths within one folder. The setup builds a temporary tree with
 * an inventory folder, a sibling, a file outside and several links; the tables then name paths
 * relative to that tree's base. SafePath::isInside judges paths whether or not they exist,
 * regularFileInside also wants an existing plain file, and isPlainName looks at a name without
 * touching the disk.
 */
#include "platform/SafePath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSafePath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void isInside_data();
    void isInside();
    void regularFileInside_data();
    void regularFileInside();
    void plainNames_data();
    void plainNames();

private:
    QTemporaryDir m_dir;
    QString m_root; // m_dir/inventory, the folder everything must stay in
};

void TestSafePath::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.path();
    m_root = base + QStringLiteral("/inventory");
    QVERIFY(QDir().mkpath(m_root + QStringLiteral("/sub")));
    // Its path begins with the text of the root's path, so comparing prefixes without a separator
    // would wrongly accept what lies in it.
    QVERIFY(QDir().mkpath(base + QStringLiteral("/inventoryx")));
    QFile inside(m_root + QStringLiteral("/photo.jpg"));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    QFile outside(base + QStringLiteral("/secret.txt"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(base + QStringLiteral("/secret.txt"), m_root + QStringLiteral("/out.lnk")));
    // Leads from within the folder back to its parent, so inventory/up/secret.txt looks inside but
    // is the file outside.
    QVERIFY(QFile::link(base, m_root + QStringLiteral("/up")));
    // The target is never created; the link can still be made, and it points outside.
    QVERIFY(QFile::link(base + QStringLiteral("/nowhere"), m_root + QStringLiteral("/dangling")));
    QVERIFY(QFile::link(m_root + QStringLiteral("/photo.jpg"), m_root + QStringLiteral("/in.lnk")));
}

void TestSafePath::isInside_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("inside");
    QTest::newRow("file") << "inventory/photo.jpg" << true;
    // A file yet to be created must be accepted, so the answer cannot rest on the file being
    // there.
    QTest::newRow("missing file") << "inventory/new.jpg" << true;
    QTest::newRow("missing nested") << "inventory/a/b/c.jpg" << true;
    // Inside means strictly below the root.
    QTest::newRow("the folder itself") << "inventory" << false;
    QTest::newRow("sibling with the same prefix") << "inventoryx/file" << false;
    QTest::newRow("dot-dot out") << "inventory/../secret.txt" << false;
    QTest::newRow("dot-dot out of a missing part") << "inventory/missing/../../secret.txt" << false;
    QTest::newRow("dot-dot staying in") << "inventory/sub/../photo.jpg" << true;
    QTest::newRow("link to a file outside") << "inventory/out.lnk" << false;
    QTest::newRow("through a linked folder") << "inventory/up/secret.txt" << false;
    QTest::newRow("dangling link") << "inventory/dangling" << false;
    QTest::newRow("below a dangling link") << "inventory/dangling/x" << false;
    // Being a link is no reason for refusal; what counts is where it ends.
    QTest::newRow("link staying in") << "inventory/in.lnk" << true;
}

void TestSafePath::isInside()
{
    QFETCH(QString, relative);
    QFETCH(bool, inside);
    QCOMPARE(SafePath::isInside(m_dir.path() + u'/' + relative, m_root), inside);
}

void TestSafePath::regularFileInside_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("found");
    QTest::newRow("file") << "inventory/photo.jpg" << true;
    // Here the file must exist, while isInside accepts this same path.
    QTest::newRow("missing") << "inventory/new.jpg" << false;
    QTest::newRow("folder") << "inventory/sub" << false;
    QTest::newRow("outside") << "secret.txt" << false;
    QTest::newRow("link outside") << "inventory/out.lnk" << false;
}

void TestSafePath::regularFileInside()
{
    QFETCH(QString, relative);
    QFETCH(bool, found);
    // Only whether a path comes back is compared, not its text.
    QCOMPARE(!SafePath::regularFileInside(m_dir.path() + u'/' + relative, m_root).isEmpty(), found);
    // An empty path must give an empty result; it does not depend on the row and is simply
    // repeated for each.
    QVERIFY(SafePath::regularFileInside(QString(), m_root).isEmpty());
}

void TestSafePath::plainNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    // Letters, digits and hyphens pass; the rows below show that separators, blanks, dots alone
    // and accented letters do not.
    QTest::newRow("uuid") << "0F8FAD5B-D9CB-469F-A165-70867728950E" << true;
    QTest::newRow("primary") << "1" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot-dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("blank") << "a b" << false;
    QTest::newRow("accent") << QString::fromUtf8("café") << false;
}

void TestSafePath::plainNames()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    // The name is passed as it stands, with no folder added.
    QCOMPARE(SafePath::isPlainName(name), plain);
}

QTEST_GUILESS_MAIN(TestSafePath)
#include "tst_safepath.moc"
