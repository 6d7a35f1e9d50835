#include "../items/editor/EditorFixture.h"
#include "support/ui/Contrast.h"

#include "app/Appearance.h"
#include "app/PasswordOverlayWindowController.h"
#include "dashboard/BigPieChartViewController.h"
#include "dashboard/LineChartHostView.h"
#include "dashboard/RizedurGraphHost.h"
#include "files/EditFileInfoVC.h"
#include "items/InventoryViewController.h"
#include "reports/ReportsViewController.h"
#include "ui/common/ChromeTableView.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/NamedColors.h"
#include "ui/common/QN_SecureTextField.h"
#include "ui/common/SegmentedControl.h"
#include "util/StringUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>

namespace {

// Where a child is painted in a grab of the ancestor.
QRect areaIn(const QWidget& ancestor, const QWidget& child)
{
    return QRect(child.mapTo(&ancestor, QPoint(0, 0)), child.size());
}

QString describe(const QString& what, double ratio)
{
    return QStringLiteral("%1: %2:1").arg(what).arg(ratio, 0, 'f', 2);
}

// How well the text painted in the area stands out from the fill behind it.
double textContrast(const QImage& shot, const QRect& area)
{
    return Contrast::strongest(shot, area, Contrast::commonest(shot, area));
}

// The shown, enabled labels of the root whose text stands out by less than 4.5:1, described;
// checked counts the labels looked at.
QStringList faintLabels(QWidget& root, int* checked)
{
    const QImage shot = root.grab().toImage();
    QStringList faint;
    *checked = 0;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&root) || !label->isEnabled() || label->text().trimmed().isEmpty())
            continue;
        ++*checked;
        const double text = textContrast(shot, areaIn(root, *label));
        if (text < 4.5)
            faint << describe(label->text(), text);
    }
    return faint;
}

} // namespace

// What the dark look paints: every choice and every text stands out by 4.5:1.
class TestDarkAppearance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setPalette(Appearance::darkPalette());
    }

    void theChosenSegmentAndEveryLabelStandOut_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::newRow("first") << 0;
        QTest::newRow("inner") << 2;
    }
    void theChosenSegmentAndEveryLabelStandOut()
    {
        QFETCH(int, chosen);
        SegmentedControl control;
        const QStringList labels{"All", "5 Years", "12 Months", "This Year"};
        control.setSegmentCount(int(labels.size()));
        for (int segment = 0; segment < labels.size(); ++segment)
            control.setLabel(labels.at(segment), segment);
        control.setSelectedSegment(chosen);
        control.show();
        const QImage shot = control.grab().toImage();
        const QList<QAbstractButton*> buttons = control.findChild<QButtonGroup*>()->buttons();
        QList<QColor> fills;
        for (const QAbstractButton* button : buttons) {
            const QRect area = areaIn(control, *button).adjusted(3, 3, -3, -3);
            fills.append(Contrast::commonest(shot, area));
            const double text = textContrast(shot, area);
            QVERIFY2(text >= 4.5, qPrintable(describe(button->text(), text)));
        }
        for (int segment = 0; segment < fills.size(); ++segment) {
            if (segment == chosen)
                continue;
            const double choice = Contrast::ratio(fills.at(chosen), fills.at(segment));
            QVERIFY2(choice >= 4.5, qPrintable(describe(labels.at(segment), choice)));
        }
    }

    // Warnings, archived names and dimmed texts such as an idle filter button's can be read on
    // windows, fields and list rows alike.
    void theDimAndRedTextsReadOnEveryGround_data()
    {
        const QPalette dark = Appearance::darkPalette();
        QTest::addColumn<QColor>("text");
        QTest::newRow("alert red") << NamedColors::named(QStringLiteral("AlertText"), dark);
        QTest::newRow("placeholder") << dark.color(QPalette::PlaceholderText);
    }
    void theDimAndRedTextsReadOnEveryGround()
    {
        QFETCH(QColor, text);
        const QPalette dark = Appearance::darkPalette();
        for (const QPalette::ColorRole role :
             {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button}) {
            const double ratio = Contrast::ratio(text, dark.color(role));
            QVERIFY2(ratio >= 4.5, qPrintable(describe(QString::number(role), ratio)));
        }
    }

    // An editor's error line, here the inventory editor's refusal of an empty name.
    void anErrorLineStandsOut()
    {
        EditFileInfoVC editor;
        editor.initFields(nullptr);
        editor.show();
        editor.saveClick();
        QVERIFY(editor.errorStr()->isVisible());
        const double text =
            textContrast(editor.grab().toImage(), areaIn(editor, *editor.errorStr()));
        QVERIFY2(text >= 4.5, qPrintable(describe(editor.errorStr()->text(), text)));
    }

    // The About box's links are the palette's light blue, not a blue lost on the dark window.
    void aLinkStandsOut()
    {
        QLabel link(StringUtils::hyperlinkFromString(QStringLiteral("stowbook.example"),
                                                     QUrl(QStringLiteral("https://example.org"))));
        link.show();
        const QImage shot = link.grab().toImage();
        const double text = textContrast(shot, shot.rect());
        QVERIFY2(text >= 4.5, qPrintable(describe(link.text(), text)));
    }

    // The value distribution is drawn on a dark ground under its light labels.
    void thePieChartsLabelsStandOut()
    {
        EditorInventory inventory;
        inventory.store.item("SOFA", "Sofa");
        inventory.store.item("LAMP", "Lamp");
        inventory.store.snapshot(2024, 5, {{"SOFA", 900}, {"LAMP", 300}});
        BigPieChartViewController chart;
        chart.resize(900, 600);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const QImage shot = chart.grab().toImage();
        const QColor ground =
            Contrast::commonest(shot, areaIn(chart, *chart.findChild<RizedurGraphHost*>()));
        QVERIFY(!chart.pieChartA()->slices().isEmpty());
        for (QPieSlice* slice : chart.pieChartA()->slices()) {
            const double text = Contrast::ratio(slice->labelColor(), ground);
            QVERIFY2(text >= 4.5, qPrintable(describe(slice->label(), text)));
        }
    }

    // The lock's panel is light in either look, and so is its password field, with a hint that
    // can be read.
    void theLockFieldIsLightWithAReadableHint()
    {
        PasswordOverlayWindowController overlay;
        const auto* field = overlay.findChild<QN_SecureTextField*>();
        QVERIFY(field);
        const QPalette palette = field->palette();
        QVERIFY(!NamedColors::isDark(QPalette(palette.color(QPalette::Base))));
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::PlaceholderText}) {
            const double text = Contrast::ratio(palette.color(role), palette.color(QPalette::Base));
            QVERIFY2(text >= 4.5, qPrintable(describe(QString::number(role), text)));
        }
    }

    // The value history stays a white panel; its title and labels are dark enough on it.
    void theValueHistorysTextsStandOut()
    {
        LineChartHostView history;
        history.resize(600, 300);
        history.show();
        QChart* chart = history.chart();
        const QImage shot = history.grab().toImage();
        const QColor white = Contrast::commonest(shot, shot.rect());
        QList<std::pair<QString, QColor>> texts{{chart->title(), chart->titleBrush().color()}};
        for (const QAbstractAxis* axis : chart->axes())
            texts.append({axis->objectName(), axis->labelsColor()});
        for (const auto& [what, colour] : texts) {
            const double text = Contrast::ratio(colour, white);
            QVERIFY2(text >= 4.5, qPrintable(describe(what, text)));
        }
    }

    // The report screen is dark behind its filters' labels, not a white panel under light texts.
    void theReportFiltersCanBeRead()
    {
        EditorInventory inventory;
        ReportsViewController reports;
        reports.resize(1100, 700);
        reports.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reports));
        int checked = 0;
        const QStringList faint = faintLabels(reports, &checked);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
        QVERIFY(checked > 0);
    }

    // The editor is dark like the window around it, and each of its texts can be read.
    void theItemEditorFollowsTheDarkLook()
    {
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Ring");
        EditAssetCategoryViewController editor;
        editor.setAssetRecord(item);
        editor.setValues();
        editor.resize(680, 520);
        editor.show();
        // Its own background, around the fields and tables.
        QCOMPARE(editor.grab().toImage().pixelColor(1, 1),
                 Appearance::darkPalette().color(QPalette::Window));
        int checked = 0;
        const QStringList faint = faintLabels(editor, &checked);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
        QVERIFY(checked > 0);
    }

    // The item screen's choice of tags is dark like the popover around it: its search field,
    // its list and the tags' names on it, not a white panel.
    void theTagSelectionFollowsTheDarkLook()
    {
        EditorInventory inventory;
        inventory.tag("T1", "Garage");
        InventoryViewController screen;
        screen.resize(1200, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.showFilterBoxClick();
        screen.didClickOnToken(nullptr);
        Popover* popover = screen.RBLSelectionTagsPopover();
        QVERIFY(popover);
        auto* picker = qobject_cast<GenericSelectionVC*>(popover->contentWidget());
        QVERIFY(picker);
        QTRY_VERIFY(picker->isVisible());

        const QImage shot = picker->grab().toImage();
        const QColor window = Appearance::darkPalette().color(QPalette::Window);
        QCOMPARE(shot.pixelColor(picker->width() / 2, 2), window);
        for (const QWidget* part : {static_cast<QWidget*>(picker->searchField()),
                                    static_cast<QWidget*>(picker->mainTableView())}) {
            const QRect area = areaIn(*picker, *part);
            QVERIFY2(NamedColors::isDark(QPalette(Contrast::commonest(shot, area))),
                     qPrintable(part->metaObject()->className()));
        }
        const QRect row =
            picker->mainTableView()->visualRect(picker->mainTableView()->model()->index(0, 0));
        const QRect rowArea(picker->mainTableView()->viewport()->mapTo(picker, row.topLeft()),
                            row.size());
        const double name = textContrast(shot, rowArea);
        QVERIFY2(name >= 4.5, qPrintable(describe(QStringLiteral("Garage"), name)));
        int checked = 0;
        const QStringList faint = faintLabels(*picker, &checked);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
        QVERIFY(checked > 0);
    }
};

QTEST_MAIN(TestDarkAppearance)
#include "tst_darkappearance.moc"
