/*
 * Checks the command bar's look in light and dark, and the order in which Tab walks its buttons.
 * The look test reads the bar's colours and the glyph colour out of a button's icon, without
 * showing anything. The Tab test needs a shown, active window, since it follows the real keyboard
 * focus from a field above the bar through the buttons.
 */
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"

#include "RenderedWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The colour the button's image is drawn in, in that mode.
QColor drawnColour(const CommandBarButton& button, QIcon::Mode mode)
{
    // The edges of a glyph are blended and partly transparent, so its most opaque pixel is the one
    // that gives the drawing colour.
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
        // Pinned before the appearance changes, so the glyph has to follow the bar.
        bar.pinRight(button, 20, 8);
        // Going to the opposite look first makes the next call a real change in both rows,
        // whichever look the bar starts with.
        bar.setDark(!dark);
        bar.setDark(dark);
        QCOMPARE(bar.background(), background);
        QCOMPARE(bar.alternate(), alternate);
        QCOMPARE(bar.noiseOpacity(), noise);
        // rgb() leaves the alpha out of the comparison.
        QCOMPARE(drawnColour(*button, QIcon::Normal).rgb(), glyph.rgb());
    }

    // The screens pin the delete button first, rightmost; Tab from the list above the bar
    // still goes left to right, the delete button last.
    void tabRunsThroughTheButtonsLeftToRight()
    {
        QWidget screen;
        auto* layout = new QVBoxLayout(&screen);
        auto* list = new QLineEdit;
        auto* bar = new CommandBarView;
        layout->addWidget(list);
        layout->addWidget(bar);
        using Stem = CommandBarButton::Stem;
        QList<CommandBarButton*> buttons;
        for (Stem stem : {Stem::Delete, Stem::AddCamera, Stem::Add, Stem::Edit}) {
            auto* button = new CommandBarButton(stem, QString());
            // The index counts from the right: 0 is Delete at the right edge, 3 is Edit at the
            // left.
            bar->pinFramed(button, int(buttons.size()));
            buttons.append(button);
        }
        screen.resize(400, 200);
        screen.show();
        // Keyboard focus moves only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        list->setFocus();
        QList<QWidget*> reached;
        for (int i = 0; i < 4; ++i) {
            // Each Tab goes to the widget the last one reached, so the four presses walk the
            // chain.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        const QList<QWidget*> leftToRight = {buttons[3], buttons[2], buttons[1], buttons[0]};
        QCOMPARE(reached, leftToRight);
        QCOMPARE(bar->leftToRight(), leftToRight);
        // Compares the real positions too, so that the expected order is truly the one on screen.
        for (qsizetype i = 1; i < leftToRight.size(); ++i)
            QVERIFY(leftToRight[i - 1]->x() < leftToRight[i]->x());
    }
};

QTEST_MAIN(TestCommandBar)
#include "tst_commandbar.moc"
