#pragma once

#include <QStringList>

class QTabBar;
class QWidget;

// What a person would see as cut or crowded in a laid-out window, each fault named by the
// controls it concerns; empty when there is none.
namespace LayoutFaults {

// Controls placed side by side by a layout or splitter that overlap, or reach out of the
// parent that places them, in the widget and all its shown descendants; tabs whose label is
// cut or hidden behind scroll arrows.
QStringList in(const QWidget* window);
QStringList cutTabs(const QTabBar* tabs);
// Shown labels, check boxes and buttons whose text is wider than the control showing it.
QStringList cutTexts(const QWidget* window);

} // namespace LayoutFaults
