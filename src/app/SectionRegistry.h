#pragma once

#include "Section.h"

#include <QHash>

#include <functional>

class QWidget;

// How the shell makes each section's screen. A screen library registers a factory for its
// section (see StandardSections.cpp); the shell calls it once, at the section's first show, and
// keeps the widget for the life of the window. A section without a factory gets a placeholder
// screen that names it.
//
// A screen may also implement the interfaces through which the shell talks to it after making
// it: ItemsScreen (inventory items), ChartScreen (value-history chart) and SortableListScreen
// (rooms, collections, contacts).
class SectionRegistry {
public:
    using Factory = std::function<QWidget*()>;

    // Replaces any factory the section had.
    void registerFactory(Section section, Factory factory);
    bool hasFactory(Section section) const;
    // A new screen without a parent: the factory's, or the placeholder.
    QWidget* makeScreen(Section section) const;

private:
    QHash<int, Factory> m_factories;
};

// The registry of the application: every screen built so far.
SectionRegistry standardSections();
