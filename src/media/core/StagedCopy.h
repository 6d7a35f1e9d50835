#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// A file on its way into the inventory's folder: first written whole under a hidden temporary
// name inside the folder, then renamed to its final name, so that a failed copy never leaves a
// part of a file, nor takes the place of the file it was meant to replace. Stored files carry
// no execute bits. The staged file is removed unless it was placed.
class StagedCopy {
public:
    StagedCopy() = default;
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    // Copies the file in pieces (never whole in memory) and syncs it to disk. Null on success,
    // else the reason. Any thread.
    QString copy(const QString& source, const QString& folder);
    // Writes the picture as PNG. Null on success, else the reason. Any thread.
    QString writePng(const QImage& picture, const QString& folder);

    // Renames the staged file to the target, which must lie inside the folder. Without replace
    // an existing target is kept and the placing fails. Null on success, else the reason.
    QString place(const QString& target, const QString& folder, bool replace);
    void discard();

    // Removes the staged files that a process cut off left in the inventories' folders: the
    // documents folder and the folders of its further inventories. Only at start, while no
    // attach runs; the paths removed.
    static QStringList removeLeftovers(const QString& documentsFolder);

private:
    QString m_path;
};
