/*
 * Filters the given files by size and asks a single question for all the large ones together. The
 * overload for sources passes on only the paths of files, so pictures never cause a question. With
 * nothing large the answer is true and no dialog appears.
 */
#include "LargeAttachQuestion.h"

#include "ui/common/Dialogs.h"

#include <QFileInfo>
#include <QLocale>

bool LargeAttachQuestion::mayAttach(QWidget* parent, const QList<AttachSource>& sources)
{
    QStringList paths;
    for (const AttachSource& source : sources)
        if (source.kind == AttachSource::Kind::File)
            paths.append(source.path);
    return mayAttach(parent, paths);
}

bool LargeAttachQuestion::mayAttach(QWidget* parent, const QStringList& paths)
{
    const QLocale locale;
    const auto sizeText = [&locale](qint64 bytes) {
        return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
    };
    QStringList large;
    QString first;
    qint64 total = 0;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        // Missing files and folders are passed over, as is a file of exactly 300,000,000 bytes.
        if (!file.isFile() || file.size() <= largeFileSize)
            continue;
        total += file.size();
        if (first.isNull())
            first = file.fileName();
        large.append(tr("%1 (%2)").arg(locale.quoteString(file.fileName()), sizeText(file.size())));
    }
    if (large.isEmpty())
        return true;
    // One large file is named in the question itself. Several, say 400 MB and 350 MB, give a count
    // and the total of 750 MB, with their names listed above the reason.
    const QString question =
        large.size() == 1
            ? tr("Attach %1, a file of %2?").arg(locale.quoteString(first), sizeText(total))
            : tr("Attach %n large files of %1 in all?", nullptr, int(large.size()))
                  .arg(sizeText(total));
    const QString reason = tr("An attached file is copied whole into the inventory's folder, "
                              "where it takes %1 more of the disk, and into every backup.")
                               .arg(sizeText(total));
    // Cancel is the default button, and any answer but Yes refuses all the files.
    return Dialogs::alert(parent, Dialogs::Kind::Question, question,
                          large.size() == 1 ? reason
                                            : large.join(u'\n') + QStringLiteral("\n\n") + reason,
                          QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel,
                          {{QMessageBox::Yes, tr("Attach")}}) == QMessageBox::Yes;
}
