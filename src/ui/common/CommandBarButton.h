#pragma once

#include <QIcon>
#include <QToolButton>

// A 23 x 23 image button of a command bar. Its image is drawn for its stem in four states:
// active (N), under the pointer (R), pressed (H) and inactive (I); the light or dark form
// follows the bar.
class CommandBarButton : public QToolButton {
    Q_OBJECT

public:
    enum class Stem { Delete, Add, Edit, AddCamera };
    static constexpr int Size = 23;

    CommandBarButton(Stem stem, const QString& toolTip, QWidget* parent = nullptr);

    // Whether a command's sender is a bar button: popovers and prompts then open at the button
    // rather than at a row.
    static bool isSender(const QWidget* sender)
    {
        return qobject_cast<const CommandBarButton*>(sender) != nullptr;
    }

    Stem stem() const { return m_stem; }
    void setDark(bool dark);

    // The image shown while the button is held down.
    QIcon pressedIcon() const { return m_pressedIcon; }

private:
    Stem m_stem;
    QIcon m_icon;
    QIcon m_pressedIcon;
};
