#pragma once

#include <QWidget>

// The screen of a section whose own screen is not built yet: its name, centred.
class PlaceholderScreen : public QWidget {
    Q_OBJECT

public:
    explicit PlaceholderScreen(const QString& sectionName, QWidget* parent = nullptr);

    QString sectionName() const { return m_sectionName; }

private:
    QString m_sectionName;
};
