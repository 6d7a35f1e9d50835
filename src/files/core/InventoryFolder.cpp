/*
 * Decides whether an inventory's folder may be deleted, and deletes it. The two are separate
 * steps: remove() repeats none of the checks in refusal(), so a caller has to get a null text from
 * refusal() for the same folder and ID first. A hook set through setRemoveHook() takes the place
 * of the deletion alone.
 */
#include "InventoryFolder.h"

#include "platform/SafePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(InventoryFolder)
};

InventoryFolder::Hook& removeHook()
{
    static InventoryFolder::Hook hook;
    return hook;
}

} // namespace

QString InventoryFolder::path(const QString& documentsFolder, const QString& id)
{
    return documentsFolder + QLatin1Char('/') + id;
}

QString InventoryFolder::refusal(const QString& documentsFolder, const QString& id,
                                 const QString& openID)
{
    // Comes first because the ID is joined into a path below, where a separator or ".." could name
    // another folder.
    if (!SafePath::isPlainName(id))
        return Messages::tr("\"%1\" is not the name of an inventory folder.").arg(id);
    if (id == QLatin1String("1"))
        return Messages::tr("The primary inventory cannot be deleted.");
    if (id == openID)
        return Messages::tr("The open inventory cannot be deleted.");
    const QString folder = path(documentsFolder, id);
    const QFileInfo info(folder);
    if (info.isSymLink())
        return Messages::tr("\"%1\" is a link, not an inventory folder.").arg(id);
    const QString resolved = SafePath::resolved(folder);
    // Both sides are resolved, so a documents folder that is itself reached through a link still
    // compares equal.
    if (resolved.isEmpty() ||
        QFileInfo(resolved).dir().absolutePath() != SafePath::resolved(documentsFolder))
        return Messages::tr("\"%1\" does not lie in the documents folder.").arg(id);
    return {};
}

InventoryFolder::Result InventoryFolder::remove(const QString& documentsFolder, const QString& id)
{
    const QString folder = path(documentsFolder, id);
    if (!QFileInfo(folder).exists() && !QFileInfo(folder).isSymLink())
        return {Removal::Missing, {}};
    if (const Hook& hook = removeHook()) {
        const QString error = hook(folder);
        return error.isNull() ? Result{Removal::Removed, {}} : Result{Removal::Failed, error};
    }
    // isDir() follows links, so this relies on refusal() having turned a link away.
    // removeRecursively() goes on past what it cannot delete, so after Failed a part of the folder
    // may be gone already.
    const bool removed =
        QFileInfo(folder).isDir() ? QDir(folder).removeRecursively() : QFile::remove(folder);
    if (!removed)
        return {Removal::Failed,
                Messages::tr("The folder \"%1\" could not be removed completely.").arg(folder)};
    return {Removal::Removed, {}};
}

void InventoryFolder::setRemoveHook(Hook hook)
{
    removeHook() = std::move(hook);
}
