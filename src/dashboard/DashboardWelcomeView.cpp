/*
 * Builds the welcome panel in its constructor and keeps one user setting, the showStartFormKey
 * value in UserDefaults. The setting is read once, to preset the box, and written back each time
 * the user clicks it. Closing only hides the widget, so the same instance can be shown again.
 */
#include "DashboardWelcomeView.h"

#include "platform/UserDefaults.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DashboardWelcomeView::DashboardWelcomeView(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("welcomeView"));
    setFrameShape(QFrame::StyledPanel);
    auto* title = new QLabel(tr("Welcome to your dashboard"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* text = new QLabel(
        tr("Here you see what your inventory is worth today and how its value has changed "
           "month by month, with the events, warranties, insurance policies and loans that "
           "need your attention."));
    text->setWordWrap(true);
    m_showAtStartBox = new QCheckBox(tr("Show at start"));
    m_showAtStartBox->setObjectName(QStringLiteral("showAtStartBox"));
    m_showAtStartBox->setChecked(showsAtStart());
    // Bound to clicked, which setChecked does not emit: presetting the box from code stores
    // nothing, and the key stays absent until the user decides.
    connect(m_showAtStartBox, &QCheckBox::clicked, this, &DashboardWelcomeView::showAtStartChanged);
    m_closeButton = new QPushButton(tr("Close"));
    m_closeButton->setObjectName(QStringLiteral("closeWelcomeButton"));
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::hide);

    auto* lines = new QVBoxLayout;
    lines->addWidget(title);
    lines->addWidget(text);
    auto* controls = new QVBoxLayout;
    controls->addWidget(m_closeButton);
    controls->addWidget(m_showAtStartBox);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->addLayout(lines, 1);
    row->addSpacing(12);
    row->addLayout(controls);
}

bool DashboardWelcomeView::showsAtStart()
{
    // The absent key is tested first, so a fresh profile gets the welcome and only a stored NO
    // suppresses it.
    return !UserDefaults::contains(showStartFormKey) || UserDefaults::boolForKey(showStartFormKey);
}

void DashboardWelcomeView::showAtStartChanged()
{
    UserDefaults::setValue(showStartFormKey, m_showAtStartBox->isChecked());
}
