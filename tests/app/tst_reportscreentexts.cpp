// The report screen in the application's own window at its default size, in English and in
// German as the application loads its translation: every text of every options page, the
// filters, the tiles and the viewer's buttons shows whole, in a control at least as wide as it.
#include "ShellTesting.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "reports/ReportsViewController.h"
#include "ui/common/Popover.h"
#include "ui/common/SegmentedControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTranslator>

namespace {

// The control's name, else that of the nearest named widget around it.
QString nameOf(const QWidget* control)
{
    QString name = control->objectName();
    for (const QWidget* up = control->parentWidget(); name.isEmpty() && up; up = up->parentWidget())
        name = up->objectName();
    return name;
}

QString describe(const QWidget* control, const QString& text)
{
    return QStringLiteral("%1 \"%2\" (%3 wide)").arg(nameOf(control), text).arg(control->width());
}

// The text a control shows and the width it has for it; an empty text for a control without.
std::pair<QString, int> shownText(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap() || label->text().isEmpty())
            return {};
        return {label->text(), control->width() - label->sizeHint().width()};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return {button->text(), control->width() - button->sizeHint().width()};
    if (const auto* box = qobject_cast<const QComboBox*>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        return {box->currentText(),
                field.width() - box->fontMetrics().horizontalAdvance(box->currentText())};
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
        const QString text = field->text().isEmpty() ? field->placeholderText() : field->text();
        const QMargins margins = field->textMargins();
        // The field's frame and the two points of margin it keeps on each side of its text.
        const int room = field->contentsRect().width() - margins.left() - margins.right() - 4 -
                         2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        return {text, room - field->fontMetrics().horizontalAdvance(text)};
    }
    return {};
}

// Each shown control whose text is wider than it, or that its neighbours or its page cut; and
// each group of controls given less room than its layout needs, which squeezes the gaps between
// them away and lays them over one another.
QStringList cutTexts(const QWidget* screen)
{
    QStringList cut;
    for (const QWidget* control : screen->findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        if (const QLayout* layout = control->layout()) {
            const QSize needed = layout->totalMinimumSize();
            if (control->width() < needed.width() || control->height() < needed.height())
                cut.append(QStringLiteral("%1 of %2 x %3 needs %4 x %5")
                               .arg(nameOf(control))
                               .arg(control->width())
                               .arg(control->height())
                               .arg(needed.width())
                               .arg(needed.height()));
        }
        const auto [text, spare] = shownText(control);
        if (text.isEmpty())
            continue;
        if (spare < 0)
            cut.append(describe(control, text) + QStringLiteral(" lacks %1").arg(-spare));
        else if (control->visibleRegion() != QRegion(control->rect()))
            cut.append(describe(control, text) + QStringLiteral(" is partly hidden"));
    }
    return cut;
}

void removeTranslators()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

class TestReportScreenTexts : public QObject {
    Q_OBJECT

    std::unique_ptr<TempInventory> m_home;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<AppDelegate> m_delegate;
    ReportsViewController* m_screen = nullptr;

    void open(const QString& language)
    {
        m_home = std::make_unique<TempInventory>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{language});
        QCOMPARE(AppLanguage::install(qApp), language == QLatin1String("de"));
        m_delegate = std::make_unique<AppDelegate>(standardSections());
        launch(*m_delegate);
        QVERIFY(QTest::qWaitForWindowExposed(m_delegate->window()));
        QTest::mouseClick(m_delegate->window()->sidebar()->button(Section::Reports),
                          Qt::LeftButton);
        m_screen = qobject_cast<ReportsViewController*>(m_delegate->currentContentViewController());
        QVERIFY(m_screen);
        QTRY_VERIFY(m_screen->tile(1)->isVisible());
    }

    // Shows what the segment or box reveals, as a click would.
    void click(const QString& name, int segment = 0)
    {
        if (auto* segments = m_screen->findChild<SegmentedControl*>(name)) {
            segments->setSelectedSegment(segment);
            emit segments->segmentClicked(segment);
        } else {
            QVERIFY2(m_screen->findChild<QCheckBox*>(name), qPrintable(name));
            m_screen->findChild<QCheckBox*>(name)->click();
        }
    }

    void verifyEveryTextFits(const QString& state)
    {
        QCoreApplication::sendPostedEvents();
        QTest::qWait(20); // layouts settle from the event loop
        const QStringList cut = cutTexts(m_screen);
        QVERIFY2(cut.isEmpty(), qPrintable(state + QStringLiteral(": ") + cut.join("; ")));
    }

private Q_SLOTS:
    void initTestCase() { Popover::setAnimationDuration(0); }

    void cleanup()
    {
        m_delegate.reset();
        m_dialogs.reset();
        m_home.reset();
        removeTranslators();
    }

    void everyTextFitsItsControl_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("German") << "de";
    }
    void everyTextFitsItsControl()
    {
        QFETCH(QString, language);
        open(language);
        QCOMPARE(m_delegate->window()->size(), QSize(1100, 720));
        // The controls that options reveal are shown too.
        click(QStringLiteral("r1_SerialOrValue"), 2);
        click(QStringLiteral("r1_includeImage"));
        click(QStringLiteral("filterByDateCtl"));
        for (int reportID = 1; reportID <= ReportsViewController::kReportCount; ++reportID) {
            QTest::mouseClick(m_screen->tile(reportID), Qt::LeftButton);
            verifyEveryTextFits(QStringLiteral("report %1").arg(reportID));
        }
        for (int form = 1; form <= 2; ++form) {
            click(QStringLiteral("r6_documentTypeCtl"), form);
            verifyEveryTextFits(QStringLiteral("estate form %1").arg(form));
        }
        click(QStringLiteral("R8_typeCtl"), 1);
        QTest::mouseClick(m_screen->tile(7), Qt::LeftButton);
        verifyEveryTextFits(QStringLiteral("claims"));
    }
};

QTEST_MAIN(TestReportScreenTexts)
#include "tst_reportscreentexts.moc"
