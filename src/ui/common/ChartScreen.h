#pragma once

// What the shell asks of the value-history chart screen each time it shows it.
class ChartScreen {
public:
    virtual ~ChartScreen() = default;

    // Distance of the chart's top edge from the top of the content area.
    virtual void setTopConstraint(int constant) = 0;
    // Draws the chart again, or loads its data the first time.
    virtual void refreshView() = 0;
};
