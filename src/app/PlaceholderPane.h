#pragma once

#include "ui/common/PreferencePane.h"

// A pane that stands in for one not built yet, showing only its label.
class PlaceholderPane : public PreferencePane {
    Q_OBJECT

public:
    PlaceholderPane(const QString& identifier, const QString& image, const QString& label,
                    QWidget* parent = nullptr);

    QString identifier() const override { return m_identifier; }
    QString toolbarItemImage() const override { return m_image; }
    QString toolbarItemLabel() const override { return m_label; }

private:
    QString m_identifier;
    QString m_image;
    QString m_label;
};
