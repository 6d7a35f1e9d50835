/*
 * Lays a translucent panel with a bar and label over a widget and holds back input to that widget
 * for as long as the object lives. The constructor sizes itself to the target, installs the event
 * filter and takes the focus from a covered field; the destructor gives the focus back. The filter
 * does both the blocking and the resizing, while setProgress() and offerCancel() change just what
 * the panel shows. The bar's range doubles as the busy flag, so no separate state has to be kept
 * in step.
 */
#include "ProgressHud.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

bool ProgressHud::isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

ProgressHud::ProgressHud(QWidget* target, const QString& label)
    : QWidget(target), m_target(target), m_label(new QLabel(label, this)),
      m_bar(new QProgressBar(this))
{
    // Qt fills in no background of its own, so the target stays visible through the translucent
    // white of paintEvent().
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);

    m_bar->setRange(0, 0); // busy until a progress is set
    m_bar->setTextVisible(false);
    m_bar->setFixedWidth(160);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setVisible(!label.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_bar, 0, Qt::AlignHCenter);
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
    layout->addStretch();

    setGeometry(target->rect());
    target->installEventFilter(this);
    // A filter on the target alone would miss events sent to its children. This one sees the whole
    // application's events, and covers() picks out those that belong here.
    qApp->installEventFilter(this);

    // Keys typed while the HUD is up must not reach the field that had the focus.
    QWidget* focus = QApplication::focusWidget();
    // A focus outside the target is left alone, and the destructor then has nothing to restore.
    if (focus && covers(focus)) {
        m_focusBefore = focus;
        setFocus(Qt::OtherFocusReason);
    }
    raise();
}

ProgressHud::~ProgressHud()
{
    // The QPointer reads null if the field was deleted in the meantime.
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
}

QString ProgressHud::labelText() const
{
    return m_label->text();
}

void ProgressHud::setProgress(double fraction)
{
    m_bar->setRange(0, kSteps);
    // Clamped first, so 1.7 gives 1000 and -0.2 gives 0; 0.2504 becomes step 250 and reads back as
    // 0.25.
    m_bar->setValue(qRound(qBound(0.0, fraction, 1.0) * kSteps));
}

double ProgressHud::progress() const
{
    // setProgress() sets the maximum to kSteps, so a maximum of 0 means the constructor's busy
    // range still stands.
    return m_bar->maximum() == 0 ? -1.0 : double(m_bar->value()) / kSteps;
}

void ProgressHud::offerCancel(std::function<void()> cancel)
{
    // A second offer is ignored: the first callback stays, and a button already clicked stays
    // disabled.
    if (m_cancel)
        return;
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Goes in before the closing stretch: with stretch, bar, label and stretch the count is 4, so
    // the button lands at index 3, right below the label.
    column->insertWidget(column->count() - 1, m_cancel, 0, Qt::AlignHCenter);
    m_cancel->show();
    connect(m_cancel, &QPushButton::clicked, this, [this, cancel = std::move(cancel)] {
        // Disabled before the call, so a callback that runs an event loop cannot be started again
        // by another click.
        m_cancel->setEnabled(false);
        cancel();
    });
}

bool ProgressHud::covers(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    // The HUD is itself a child of the target and so counts as covered, which is how keys sent to
    // it after it took the focus get swallowed. isAncestorOf() stops at window borders, so a
    // dialog opened from the target keeps its input.
    return widget && (widget == m_target || m_target->isAncestorOf(widget));
}

bool ProgressHud::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the target handle its own resize as well.
    if (watched == m_target && event->type() == QEvent::Resize) {
        setGeometry(m_target->rect());
        return false;
    }
    // The Cancel button also lies inside the target; without this exception its clicks would be
    // swallowed with the rest.
    const bool toCancel = m_cancel && watched == m_cancel;
    if (isInput(event->type()) && covers(watched) && !toCancel) {
        // An accepted override keeps window shortcuts from firing on the swallowed key.
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProgressHud::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, 110));
    // childrenRect() leaves out hidden children, so the panel is smaller without a label and grows
    // once the Cancel button shows.
    const QRect panel = childrenRect().adjusted(-24, -18, 24, 18);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRoundedRect(panel, 10, 10);
}
