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

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SaveRunner", text);
}

// Removes the HUD, brings a covered window to the front again and runs the follow-up.
template <class T, class FollowUp>
void whenFinished(QWidget* target, const QString& label, QFuture<T> future, FollowUp followUp)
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
    watcher->setFuture(future);
}

void save(QWidget* target, std::function<void(const QString& error)> followUp)
{
    whenFinished(target, SaveRunner::savingLabel(),
                 QNData::shared()->saveDataInBackground(false),
                 [followUp = std::move(followUp)](const QFuture<QString>& done) {
                     followUp(done.result());
                 });
}

void saveShowingAlert(QWidget* target, SaveRunner::Done saved)
{
    QPointer<QWidget> parent = target;
    save(target, [parent, saved = std::move(saved)](const QString& error) {
        if (!error.isNull()) {
            qWarning("ERROR: %s", qPrintable(error));
            Dialogs::critical(parent, tr("ERROR: %1").arg(error));
        }
        if (saved)
            saved();
    });
}

} // namespace

QString SaveRunner::savingLabel()
{
    return tr("Saving ...");
}

void SaveRunner::saveEditor(QWidget* editor, QLabel* errorLabel, Done saved)
{
    QPointer<QLabel> label = errorLabel;
    save(editor, [label, saved = std::move(saved)](const QString& error) {
        if (!error.isNull()) {
            if (label) {
                label->setText(error);
                label->show();
            }
            return;
        }
        if (saved)
            saved();
    });
}

void SaveRunner::saveScreen(QWidget* screen, Done saved)
{
    saveShowingAlert(screen, std::move(saved));
}

void SaveRunner::saveWindow(QWidget* window, Done saved)
{
    saveShowingAlert(window, std::move(saved));
}

void SaveRunner::run(QWidget* target, const QString& label, std::function<void()> work,
                     Done done)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
        work();
        promise->finish();
    });
    whenFinished(target, label, future, [done = std::move(done)](const QFuture<void>&) {
        if (done)
            done();
    });
}
