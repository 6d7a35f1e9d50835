#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"

#include "RenderedWidget.h"

#include <QTest>

namespace {

// The colour the button's image is drawn in, in that mode.
QColor drawnColour(const CommandBarButton& button, QIcon::Mode mode)
{
    return mostOpaqueColour(button.icon().pixmap(button.iconSize(), mode).toImage());
}

} // namespace

class TestCommandBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lookFollowsTheAppearance_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("alternate");
        QTest::addColumn<qreal>("noise");
        QTest::addColumn<QColor>("glyph");
        QTest::newRow("light") << false << QColor::fromRgbF(0.878f, 0.878f, 0.878f)
                               << QColor::fromRgbF(0.694f, 0.694f, 0.694f) << 0.03
                               << QColor(0x4a, 0x4a, 0x4a);
        QTest::newRow("dark") << true << QColor(0x3c, 0x3c, 0x3e) << QColor(0x2a, 0x2a, 0x2c) << 0.3
                              << QColor(0xd8, 0xd8, 0xd8);
    }
    void lookFollowsTheAppearance()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, background);
        QFETCH(QColor, alternate);
        QFETCH(qreal, noise);
        QFETCH(QColor, glyph);
        CommandBarView bar;
        auto* button = new CommandBarButton(CommandBarButton::Stem::Add, QStringLiteral("Add"));
        bar.pinRight(button, 20, 8);
        bar.setDark(!dark);
        bar.setDark(dark);
        QCOMPARE(bar.background(), background);
        QCOMPARE(bar.alternate(), alternate);
        QCOMPARE(bar.noiseOpacity(), noise);
        QCOMPARE(drawnColour(*button, QIcon::Normal).rgb(), glyph.rgb());
    }
};

QTEST_MAIN(TestCommandBar)
#include "tst_commandbar.moc"
