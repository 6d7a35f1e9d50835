/*
 * Builds a column with one button for each entry of allSections() and reports clicks as
 * sectionPressed, with the section and its button. The constructor creates and wires the buttons;
 * setupSidebar() must follow to give them images and titles. A click clears no other button here,
 * so that is left to callers through clearAllSidebarButtons().
 */
#include "Sidebar.h"

#include "WindowButton.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

const QSize kButtonSize(40, 40);
} // namespace

Sidebar::Sidebar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(Width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(6);
    for (const SectionInfo& info : allSections()) {
        auto* button = new WindowButton(kButtonSize, this);
        button->setObjectName(QStringLiteral("sideBarBtn_%1").arg(info.number()));
        layout->addWidget(button, 0, Qt::AlignHCenter);
        connect(button, &QAbstractButton::clicked, this,
                [this, button, section = info.section] { emit sectionPressed(section, button); });
        m_buttons.append(button);
    }
    layout->addStretch();
}

void Sidebar::setupSidebar()
{
    for (const SectionInfo& info : allSections()) {
        const QString stem = QLatin1String(info.imageStem);
        button(info.section)
            ->setUp(WindowButton::Type::Toggle, stem + QLatin1Char('N'), stem + QLatin1Char('H'),
                    stem + QLatin1Char('S'), stem + QLatin1Char('N'), info.title());
    }
    button(Section::Dashboard)->setChecked(true);
}

WindowButton* Sidebar::button(Section section) const
{
    // The list follows allSections(), so this lookup holds only while the sections are numbered
    // from 1 in that same order: section 3 is at index 2.
    return m_buttons.at(int(section) - 1);
}

void Sidebar::clearAllSidebarButtons()
{
    for (WindowButton* button : std::as_const(m_buttons))
        button->setChecked(false);
}

void Sidebar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(106));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(width() - 1, 0, width() - 1, height());
}
