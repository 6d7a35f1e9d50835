#include "SaveRunner.h"

#include "Dialogs.h"
#include "Popover.h"
#include "ProgressHud.h"
#include "SaveInputHold.h"
#include "UnsavedChangeQuestion.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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
// covered window to the front again and runs the follow-up. The start may itself work on the
// GUI thread for a while: the HUD is painted before it runs. The start and the follow-up change
// records, so both wait while a save reads them; input meanwhile is held (SaveInputHold).
template <class T, class FollowUp>
void underHud(QWidget* target, const QString& label, std::function<QFuture<T>()> start,
              FollowUp followUp)
{
    SaveInputHold::install();
    QPointer<ProgressHud> hud = new ProgressHud(target, label);
    hud->show();
    QPointer<QWidget> covered = target;
    auto* watcher = new QFutureWatcher<T>();
    const auto finish = [watcher, hud, covered, followUp = std::move(followUp)] {
        watcher->deleteLater();
        delete hud.data();
        // A sheet shown meanwhile keeps the keyboard it blocks the window for.
        if (covered && covered->isWindow() && !QApplication::activeModalWidget()) {
            covered->activateWindow();
            covered->raise();
        }
        followUp(watcher->future());
    };
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, finish] { QNData::shared()->whenRecordsFree(watcher, finish); });
    // The watcher, not the HUD, carries the start: the work must run even if the target goes.
    QTimer::singleShot(0, watcher, [watcher, hud, start = std::move(start)] {
        if (hud)
            hud->repaint();
        QNData::shared()->whenRecordsFree(watcher,
                                          [watcher, start] { watcher->setFuture(start()); });
    });
}

// What became of a save that another program's change to the data file refused: the user was
// told, or chose to reload the data file. A refused save the user overruled is a save like any
// other.
enum class Choice { NoConflict, Told, Reload };

// The refused save put the user's version beside the data file; the user keeps it, which makes
// it the data file, or has the shell load the data file as the other program left it, or
// decides later.
enum class Answer { Keep, Reload, Later };

Answer askAboutChangedDataFile(QWidget* parent, const QNData::DataFileConflict& conflict)
{
    const QString title =
        Messages::tr("The data file was changed by another program since it was opened.");
    if (conflict.ownVersionFile.isEmpty()) {
        Dialogs::critical(parent, title,
                          Messages::tr("Nothing was written over it, but your version could not "
                                       "be saved beside it either: %1")
                              .arg(conflict.ownVersionError));
        return Answer::Later;
    }
    const QMessageBox::StandardButton answer = Dialogs::alert(
        parent, Dialogs::Kind::Warning, title,
        Messages::tr("Nothing was written over it. Your version is saved beside it as \"%1\".\n\n"
                     "Reload the data file to go on with the other program's changes, or keep "
                     "your version: it becomes the data file, and the other program's version is "
                     "kept beside it.")
            .arg(QDir::toNativeSeparators(conflict.ownVersionFile)),
        QMessageBox::Discard | QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save,
        {{QMessageBox::Discard, Messages::tr("Reload")},
         {QMessageBox::Save, Messages::tr("Keep My Version")}});
    if (answer == QMessageBox::Save)
        return Answer::Keep;
    // The editor whose save asked holds the very version the user drops; any other asks first.
    if (answer != QMessageBox::Discard ||
        !UnsavedChangeQuestion::mayReplaceInventory(parent, Popover::enclosing(parent)))
        return Answer::Later;
    NotificationCenter::defaultCenter()->post(NotificationNames::openInventoryFile);
    return Answer::Reload;
}

using Finished = std::function<void(const QString& error, Choice choice)>;

// The user's version written as the data file, under the HUD; the user is told where each
// version went. A failure is the caller's to show.
void saveOverChangedDataFile(QWidget* target, Finished finished)
{
    QPointer<QWidget> parent = target;
    underHud<QNData::SaveResult>(
        target, SaveRunner::savingLabel(),
        [] { return QNData::shared()->saveOverChangedDataFile(false); },
        [parent, finished = std::move(finished)](const QFuture<QNData::SaveResult>& done) {
            const QNData::SaveResult result = done.result();
            if (result.error.isNull()) {
                const QString dataFile = QDir::toNativeSeparators(QNData::shared()->dataFilePath());
                Dialogs::information(
                    parent, Messages::tr("Your version is the data file now."),
                    result.otherVersionFile.isEmpty()
                        ? Messages::tr("It is saved as \"%1\". The other program had removed "
                                       "the data file.")
                              .arg(dataFile)
                        : Messages::tr("It is saved as \"%1\". The other program's version is "
                                       "kept beside it as \"%2\".")
                              .arg(dataFile, QFileInfo(result.otherVersionFile).fileName()));
            }
            finished(result.error, Choice::NoConflict);
        });
}

using Start = std::function<QFuture<QNData::SaveResult>()>;

QFuture<QNData::SaveResult> plainSave()
{
    return QNData::shared()->saveInBackground(false);
}

// The save that start() begins under the HUD, a plain one unless given; a refused one is asked
// about before finished() runs, and one the user keeps their version for is saved again over
// the data file.
void saveAsking(QWidget* target, Finished finished, Start start = plainSave)
{
    QPointer<QWidget> parent = target;
    underHud<QNData::SaveResult>(
        target, SaveRunner::savingLabel(), std::move(start),
        [parent, finished = std::move(finished)](const QFuture<QNData::SaveResult>& done) {
            const QNData::SaveResult result = done.result();
            if (!result.conflict) {
                finished(result.error, Choice::NoConflict);
                return;
            }
            switch (askAboutChangedDataFile(parent, *result.conflict)) {
            case Answer::Keep:
                if (parent) {
                    saveOverChangedDataFile(parent, finished);
                    return;
                }
                finished(result.error, Choice::Told);
                return;
            case Answer::Reload:
                finished(result.error, Choice::Reload);
                return;
            case Answer::Later:
                finished(result.error, Choice::Told);
                return;
            }
        });
}

// An editor's follow-up: a failed save shows its reason in the error label and leaves the
// editor open.
Finished editorFollowUp(QWidget* editor, QLabel* errorLabel, SaveRunner::Done saved,
                        SaveRunner::Done failed)
{
    QPointer<QLabel> label = errorLabel;
    QPointer<QWidget> shown = editor;
    return [label, shown, saved = std::move(saved),
            failed = std::move(failed)](const QString& error, Choice choice) {
        if (!error.isNull()) {
            if (label) {
                label->setText(error);
                label->show();
            }
            if (failed)
                failed();
            // The record being edited goes with the inventory the reload replaces.
            if (choice == Choice::Reload && shown)
                shown->window()->close();
            return;
        }
        if (saved)
            saved();
    };
}

// A screen's follow-up: a failed save is logged and, unless its question told of it already,
// shown.
Finished screenFollowUp(QWidget* screen, SaveRunner::Done saved, SaveRunner::Done failed)
{
    QPointer<QWidget> parent = screen;
    return [parent, saved = std::move(saved), failed = std::move(failed)](const QString& error,
                                                                          Choice choice) {
        const SaveRunner::Done& next = error.isNull() ? saved : failed;
        if (!error.isNull()) {
            qWarning("ERROR: %s", qPrintable(error));
            if (choice == Choice::NoConflict)
                Dialogs::critical(parent, Messages::tr("ERROR: %1").arg(error));
        }
        if (next)
            next();
    };
}

// A command's change, made after the store kept a checkpoint. A follow-up wrapped by
// takingBack() puts everything back first when the save failed, and has every screen show the
// records as they are again.
class CommandCheckpoint {
public:
    // The checkpoint is kept on a worker while the HUD holds the window, which goes on painting;
    // the change and the save follow on the GUI thread.
    Start changing(SaveRunner::Done change) const
    {
        return [takeBack = m_takeBack, change = std::move(change)] {
            auto saved = std::make_shared<QPromise<QNData::SaveResult>>();
            saved->start();
            QNData::shared()->checkpointInBackground(
                QCoreApplication::instance(),
                [takeBack, change, saved](std::function<void()> kept) {
                    *takeBack = std::move(kept);
                    if (change)
                        change();
                    forward(QNData::shared()->saveInBackground(false), saved);
                });
            return saved->future();
        };
    }
    Finished takingBack(Finished followUp) const
    {
        return [takeBack = m_takeBack, followUp = std::move(followUp)](const QString& error,
                                                                       Choice choice) {
            if (!error.isNull() && *takeBack) {
                std::exchange(*takeBack, {})();
                NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
            }
            followUp(error, choice);
        };
    }

private:
    static void forward(const QFuture<QNData::SaveResult>& save,
                        std::shared_ptr<QPromise<QNData::SaveResult>> to)
    {
        auto* watcher = new QFutureWatcher<QNData::SaveResult>();
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, to] {
            watcher->deleteLater();
            to->addResult(watcher->result());
            to->finish();
        });
        watcher->setFuture(save);
    }

    std::shared_ptr<SaveRunner::Done> m_takeBack = std::make_shared<SaveRunner::Done>();
};

} // namespace

QString SaveRunner::savingLabel()
{
    return Messages::tr("Saving ...");
}

void SaveRunner::saveEditor(QWidget* editor, QLabel* errorLabel, Done saved, Done failed)
{
    saveAsking(editor, editorFollowUp(editor, errorLabel, std::move(saved), std::move(failed)));
}

void SaveRunner::saveScreen(QWidget* screen, Done saved)
{
    saveAsking(screen, screenFollowUp(screen, saved, saved));
}

void SaveRunner::saveCommand(QWidget* screen, Done change, Done saved, Done failed)
{
    const CommandCheckpoint checkpoint;
    saveAsking(screen,
               checkpoint.takingBack(screenFollowUp(screen, std::move(saved), std::move(failed))),
               checkpoint.changing(std::move(change)));
}

void SaveRunner::saveEditorCommand(QWidget* editor, QLabel* errorLabel, Done change, Done saved,
                                   Done failed)
{
    const CommandCheckpoint checkpoint;
    saveAsking(editor,
               checkpoint.takingBack(
                   editorFollowUp(editor, errorLabel, std::move(saved), std::move(failed))),
               checkpoint.changing(std::move(change)));
}

void SaveRunner::save(QWidget* target, std::function<void(const QString& error)> finished)
{
    saveAsking(target,
               [finished = std::move(finished)](const QString& error, Choice) { finished(error); });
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
