/*
 * Moves an editor widget into a backdrop laid over a screen, fades the backdrop, and later returns
 * the editor to the screen. Presentation builds the chain screen, backdrop, editor and makes the
 * animator a child of the backdrop, so deleting the backdrop ends the animator too. An event
 * filter on screen and backdrop passes size changes down that chain. Dismissal has to name the
 * same two widgets as the presentation.
 */
#include "ImageEditorAnimator.h"

#include "AGImageEditor.h"
#include "BackgroundView.h"

#include <QEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <algorithm>

namespace {

constexpr int topStrip = 40;
constexpr int editorInset = 25;
constexpr qreal slideDown = 100;

// One value for all animators, read whenever an animation is made.
int& duration()
{
    static int milliseconds = 250;
    return milliseconds;
}

// Sets no start value, so the animation begins at whatever the property holds when it starts.
QPropertyAnimation* animation(QObject* target, const char* property, qreal to)
{
    auto* animation = new QPropertyAnimation(target, property);
    animation->setDuration(duration());
    animation->setEndValue(to);
    return animation;
}

} // namespace

ImageEditorAnimator::ImageEditorAnimator() : m_backgroundView(new BackgroundView) {}

ImageEditorAnimator::~ImageEditorAnimator()
{
    // Never presented: the backdrop is still the animator's own. Once presented, the animator
    // is the backdrop's and goes while the backdrop is destroyed, which it must not touch then.
    if (!parent())
        delete m_backgroundView.data();
}

void ImageEditorAnimator::setCenterYConstant(qreal constant)
{
    m_centerYConstant = constant;
    layOut();
}

int ImageEditorAnimator::animationDuration()
{
    return duration();
}

void ImageEditorAnimator::setAnimationDuration(int milliseconds)
{
    duration() = milliseconds;
}

// Finds the animator through the parent chain that the presentation set up. Once the editor is
// back with its screen, its parent is no backdrop and the result is null.
ImageEditorAnimator* ImageEditorAnimator::presenting(const QWidget* presented)
{
    auto* backdrop = presented ? qobject_cast<BackgroundView*>(presented->parentWidget()) : nullptr;
    return backdrop ? backdrop->findChild<ImageEditorAnimator*>({}, Qt::FindDirectChildrenOnly)
                    : nullptr;
}

void ImageEditorAnimator::animatePresentationOfViewController(QWidget* presented, QWidget* from)
{
    m_presented = presented;
    m_from = from;
    setParent(m_backgroundView);
    m_backgroundView->setParent(from);
    coverScreen();
    from->installEventFilter(this);
    m_backgroundView->installEventFilter(this);
    presented->setParent(m_backgroundView);
    m_centerYConstant = 0;
    // Works only after the editor has become the backdrop's child; layOut() returns early before
    // that.
    layOut();
    presented->show();
    m_backgroundView->show();
    m_backgroundView->raise();
    if (duration() == 0) {
        m_backgroundView->setAlphaValue(1);
        presentationDidEnd();
        return;
    }
    auto* fade = animation(m_backgroundView, "alphaValue", 1);
    connect(fade, &QAbstractAnimation::finished, this, [this] { presentationDidEnd(); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ImageEditorAnimator::animateDismissalOfViewController(QWidget* presented, QWidget* from)
{
    // Ignores a repeated dismissal and one for widgets this animator did not present.
    if (m_dismissing || presented != m_presented || from != m_from)
        return;
    m_dismissing = true;
    if (duration() == 0) {
        dismissalDidEnd();
        return;
    }
    auto* group = new QParallelAnimationGroup(this);
    group->addAnimation(animation(m_backgroundView, "alphaValue", 0));
    // Each step goes through setCenterYConstant(), which lays the editor out again.
    group->addAnimation(animation(this, "centerYConstant", slideDown));
    connect(group, &QAbstractAnimation::finished, this, [this] { dismissalDidEnd(); });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void ImageEditorAnimator::presentationDidEnd()
{
    // A dismissal begun during the fade-in keeps the picture from being loaded.
    if (auto* editor = qobject_cast<AGImageEditor*>(m_presented.data()); editor && !m_dismissing)
        editor->showImage();
}

void ImageEditorAnimator::dismissalDidEnd()
{
    // The editor is the screen's, kept for the next picture.
    if (m_presented) {
        // The editor has to leave the backdrop first, or it would be destroyed with it.
        m_presented->hide();
        m_presented->setParent(m_from);
    }
    if (m_from)
        m_from->removeEventFilter(this);
    // Deferred, because the backdrop owns this animator, whose method is still running.
    m_backgroundView->deleteLater();
}

bool ImageEditorAnimator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_from)
            coverScreen();
        else if (watched == m_backgroundView)
            layOut();
    }
    return QObject::eventFilter(watched, event);
}

// A screen of 800 x 600 gets a backdrop of 800 x 560 placed at y = 40.
void ImageEditorAnimator::coverScreen()
{
    if (m_from)
        m_backgroundView->setGeometry(0, topStrip, m_from->width(),
                                      std::max(0, m_from->height() - topStrip));
}

// In a backdrop of 800 x 560 the editor measures 775 x 535 around (400, 280); at the end of the
// slide its centre is at y = 380.
void ImageEditorAnimator::layOut()
{
    if (!m_presented || m_presented->parentWidget() != m_backgroundView)
        return;
    const QSize area = m_backgroundView->size();
    QRect frame(0, 0, std::max(0, area.width() - editorInset),
                std::max(0, area.height() - editorInset));
    frame.moveCenter(QPoint(area.width() / 2, area.height() / 2 + qRound(m_centerYConstant)));
    m_presented->setGeometry(frame);
}
