#pragma once

class QWidget;

// Where Tab goes within a container.
namespace FocusChain {

// The first control inside the container that Tab reaches: enabled, shown and taking Tab
// focus; none when the container holds no such control.
QWidget* firstTabStop(QWidget* container);

} // namespace FocusChain
