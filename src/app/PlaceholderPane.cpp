/*
 * Shows the label centred in the palette's placeholder colour, at least 420 by 200 in size, and
 * hands the same label to the toolbar item.
 */
#include "PlaceholderPane.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPane::PlaceholderPane(const QString& identifier, const QString& image,
                                 const QString& label, QWidget* parent)
    : PreferencePane(parent), m_identifier(identifier), m_image(image), m_label(label)
{
    auto* text = new QLabel(label);
    text->setAlignment(Qt::AlignCenter);
    text->setForegroundRole(QPalette::PlaceholderText);
    text->setMinimumSize(420, 200);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
}
