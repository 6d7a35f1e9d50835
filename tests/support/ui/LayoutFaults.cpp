/*
 * Measures a laid-out widget tree and reports its geometry faults as readable strings. in() runs
 * overlapsIn() on the window and each shown descendant, adds cutTabs() for tab bars and drops
 * repeated messages, while cutTexts() is a separate pass that compares text widths with control
 * widths. Visibility and geometry are read as they stand, so the window must be shown and laid out
 * first.
 */
#include "LayoutFaults.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>

namespace {

QString nameOf(const QWidget* widget)
{
    // Reading the text as a property lets any kind of widget be named; one without it gives an
    // empty string and loses the quoted part.
    const QString text = widget->property("text").toString();
    return QStringLiteral("%1 %2%3").arg(
        QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
        text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text));
}

// The shown controls a layout places, nested layouts included.
void placedBy(const QLayout* layout, QList<QWidget*>& placed)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget()) {
            if (widget->isVisible())
                placed.append(widget);
        } else if (const QLayout* inner = item->layout()) {
            placedBy(inner, placed);
        }
    }
}

// The shown controls the widget's layout or splitter places side by side.
QList<QWidget*> placedIn(const QWidget* parent)
{
    QList<QWidget*> placed;
    if (const auto* splitter = qobject_cast<const QSplitter*>(parent)) {
        // A collapsed pane stays in the splitter with size 0, so visibility alone would not
        // exclude it.
        for (int i = 0; i < splitter->count(); ++i)
            if (splitter->widget(i)->isVisible() && splitter->sizes().at(i) > 0)
                placed.append(splitter->widget(i));
    } else if (parent->layout()) {
        placedBy(parent->layout(), placed);
    }
    return placed;
}

QStringList overlapsIn(const QWidget* parent)
{
    QStringList faults;
    const QList<QWidget*> placed = placedIn(parent);
    for (qsizetype i = 0; i < placed.size(); ++i) {
        // A child's geometry is in its parent's coordinates, hence the comparison with the
        // parent's rect().
        const QRect here = placed.at(i)->geometry();
        if (!parent->rect().contains(here))
            faults.append(QStringLiteral("%1 reaches out of %2 (%3 wide, needs %4)")
                              .arg(nameOf(placed.at(i)), nameOf(parent))
                              .arg(parent->width())
                              .arg(parent->minimumSizeHint().width()));
        // Starting at i + 1 reports a pair once. Neighbours that merely touch, such as x 0 to 49
        // and 50 to 99, share no pixel and do not intersect.
        for (qsizetype j = i + 1; j < placed.size(); ++j)
            if (here.intersects(placed.at(j)->geometry()))
                faults.append(QStringLiteral("%1 overlaps %2")
                                  .arg(nameOf(placed.at(i)), nameOf(placed.at(j))));
    }
    return faults;
}

// The width the control's text needs beside its indicator or padding.
int neededWidth(const QWidget* control, const QString& text)
{
    const int advance = control->fontMetrics().horizontalAdvance(text);
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return advance + box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box) +
               box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
    }
    return advance;
}

} // namespace

QStringList LayoutFaults::cutTabs(const QTabBar* tabs)
{
    QStringList faults;
    // The scroll arrows are tool buttons inside the tab bar; two shown arrows give the same
    // message twice, which in() reduces to one.
    for (const QToolButton* arrow : tabs->findChildren<QToolButton*>())
        if (arrow->isVisible())
            faults.append(QStringLiteral("%1 scrolls its tabs").arg(nameOf(tabs->parentWidget())));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        const QRect area = tabs->tabRect(tab);
        const int needed = tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab));
        // A tab 60 pixels wide with a 72-pixel label is cut even when it lies wholly inside the
        // bar.
        if (!tabs->rect().contains(area) || area.width() < needed)
            faults.append(QStringLiteral("tab \"%1\" of %2 is cut")
                              .arg(tabs->tabText(tab), nameOf(tabs->parentWidget())));
    }
    return faults;
}

QStringList LayoutFaults::in(const QWidget* window)
{
    QStringList faults = overlapsIn(window);
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        faults += overlapsIn(widget);
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            faults += cutTabs(tabs);
    }
    faults.removeDuplicates();
    return faults;
}

QStringList LayoutFaults::cutTexts(const QWidget* window)
{
    QStringList faults;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        // Stays empty, and so unchecked, for wrapping or rich-text labels, whose width does not
        // follow from one line of plain text. Button texts lose their mnemonic marks, which are
        // not drawn as characters.
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(control);
            label && !label->wordWrap() && !Qt::mightBeRichText(label->text()))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            text = button->text().remove(QLatin1Char('&'));
        if (!text.isEmpty() && control->width() < neededWidth(control, text))
            faults.append(QStringLiteral("%1 is cut").arg(nameOf(control)));
    }
    return faults;
}
