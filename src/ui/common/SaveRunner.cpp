#include "SaveRunner.h"

#include "Dialogs.h"
#include "ProgressHud.h"
#include "store/data/QNData.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(SaveRunner)
};

// Shows the HUD, starts the work once the HUD has been drawn, then removes the HUD, brings a
// covered window to the front again and runs the follow-up.
template <class T, class FollowUp>
void underHud(QWidget* target, const QString& label, std::function<QFuture<T>()> start,
              FollowUp followUp)
{
    QPointer<ProgressHud> hud = new ProgressHud(target, label);
    hud->show();
    QPointer<QWidget> covered = target;
    auto* watcher = new QFutureWatcher<T>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, hud, covered, followUp = std::move(followUp)] {
                         watcher->deleteLater();
                         delete hud.data();
                         if (covered && covered->isWindow()) {
                             covered->activateWindow();
                             covered->raise();
                         }
                         followUp(watcher->future());
                     });
    // The watcher, not the HUD, carries the start: the work must run even if the target goes.
    QTimer::singleShot(0, watcher,
                       [watcher, start = std::move(start)] { watcher->setFuture(start()); });
}

} // namespace

QString SaveRunner::savingLabel()
{
    return Messages::tr("Saving ...");
}

void SaveRunner::saveEditor(QWidget* editor, QLabel* errorLabel, Done saved, Done failed)
{
    QPointer<QLabel> label = errorLabel;
    save(editor,
         [label, saved = std::move(saved), failed = std::move(failed)](const QString& error) {
             if (!error.isNull()) {
                 if (label) {
                     label->setText(error);
                     label->show();
                 }
                 if (failed)
                     failed();
                 return;
             }
             if (saved)
                 saved();
         });
}

void SaveRunner::saveScreen(QWidget* screen, Done saved)
{
    saveScreenChecked(screen, saved, saved);
}

void SaveRunner::saveScreenChecked(QWidget* screen, Done saved, Done failed)
{
    QPointer<QWidget> parent = screen;
    save(screen,
         [parent, saved = std::move(saved), failed = std::move(failed)](const QString& error) {
             const Done& next = error.isNull() ? saved : failed;
             if (!error.isNull()) {
                 qWarning("ERROR: %s", qPrintable(error));
                 Dialogs::critical(parent, Messages::tr("ERROR: %1").arg(error));
             }
             if (next)
                 next();
         });
}

void SaveRunner::save(QWidget* target, std::function<void(const QString& error)> finished)
{
    underHud<QString>(
        target, savingLabel(), [] { return QNData::shared()->saveDataInBackground(false); },
        [finished = std::move(finished)](const QFuture<QString>& done) {
            finished(done.result());
        });
}

void SaveRunner::run(QWidget* target, const QString& label, std::function<void()> work, Done done)
{
    const auto start = [work = std::move(work)] {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        QThreadPool::globalInstance()->start([promise, work] {
            work();
            promise->finish();
        });
        return promise->future();
    };
    underHud<void>(target, label, start, [done = std::move(done)](const QFuture<void>&) {
        if (done)
            done();
    });
}
