#pragma once

class QWidget;

// Where Tab goes within a container.
namespace FocusChain {

// The first control inside the container that Tab reaches: enabled, shown and taking Tab
// focus; none when the container holds no such control.
QWidget* firstTabStop(QWidget* container);
// The first such control that takes typing: a field, a text area, a spin box, an editable
// pop-up; none when there is no such control.
QWidget* firstTextField(QWidget* container);
// Whether the control takes typing, so that Space types a space in it.
bool takesTyping(const QWidget* control);

} // namespace FocusChain
