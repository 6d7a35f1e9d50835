#pragma once

#include "BackgroundView.h"

#include <QObject>
#include <QPointer>

// Presents the image editor over a screen: a backdrop (BackgroundView) over the screen but for
// a 40-point strip at its top, the editor centred on it 25 points smaller each way, the two
// fading in over 0.25 s; once shown, the editor loads its picture. The dismissal fades them out
// while the editor slides 100 points down, then takes the backdrop away and gives the editor
// back to the screen, hidden.
//
// A new animator for each presentation; it belongs to its backdrop from then on:
//
//     auto* animator = new ImageEditorAnimator;
//     animator->animatePresentationOfViewController(m_editImageVC, this);
//     // later, from the editor: ImageEditorAnimator::presenting(editor)->
//     //     animateDismissalOfViewController(editor, screen);
class ImageEditorAnimator : public QObject {
    Q_OBJECT
    // The editor's centre below the backdrop's.
    Q_PROPERTY(qreal centerYConstant READ centerYConstant WRITE setCenterYConstant)

public:
    ImageEditorAnimator();
    ~ImageEditorAnimator() override;

    BackgroundView* backgroundView() const { return m_backgroundView; }
    qreal centerYConstant() const { return m_centerYConstant; }
    void setCenterYConstant(qreal constant);

    void animatePresentationOfViewController(QWidget* presented, QWidget* from);
    void animateDismissalOfViewController(QWidget* presented, QWidget* from);

    // The animator that presented the widget, while it is presented.
    static ImageEditorAnimator* presenting(const QWidget* presented);
    QWidget* presentingWidget() const { return m_from; }

    // Length of the fades in milliseconds; 0 presents and dismisses at once (tests).
    static int animationDuration();
    static void setAnimationDuration(int milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void coverScreen();
    void layOut();
    void presentationDidEnd();
    void dismissalDidEnd();

    QPointer<BackgroundView> m_backgroundView;
    QPointer<QWidget> m_presented;
    QPointer<QWidget> m_from;
    qreal m_centerYConstant = 0;
    bool m_dismissing = false;
};
