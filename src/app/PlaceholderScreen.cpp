/*
 * Shows the section's name in the placeholder colour at 1.6 times the label's own font size, so a
 * 10 point font becomes 16 point.
 */
#include "PlaceholderScreen.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString& sectionName, QWidget* parent)
    : QWidget(parent), m_sectionName(sectionName)
{
    auto* label = new QLabel(sectionName, this);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}
