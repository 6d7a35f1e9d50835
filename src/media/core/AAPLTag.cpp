/*
 * Keeps a tag's image files sorted by a binary search on insertion, and finds a file by its
 * pointer on removal. Keys are read from the files during the search, so a listed file whose name
 * changes must be removed and inserted again, or later searches run on an unsorted list.
 */
#include "AAPLTag.h"

#include "AAPLImageFile.h"
#include "util/NameOrder.h"

#include <algorithm>

AAPLTag::AAPLTag(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

void AAPLTag::insertImageFile(AAPLImageFile* imageFile)
{
    m_imageFiles.insert(insertionIndex(m_imageFiles, imageFile), imageFile);
}

void AAPLTag::removeImageFile(AAPLImageFile* imageFile)
{
    const qsizetype index = m_imageFiles.indexOf(imageFile);
    if (index < 0)
        return;
    m_imageFiles.removeAt(index);
    // The index is the place the file had; the list is already without it here.
    emit imageFileRemoved(int(index));
}

QString AAPLTag::description() const
{
    return QStringLiteral("{Tag: %1}").arg(m_name);
}

QString AAPLTag::sortKey(const AAPLImageFile* imageFile)
{
    // Files of a folder have no document name: their own name stands in.
    const QString name = imageFile->filenameWithoutExtension();
    if (!name.isEmpty())
        return name;
    const QString filename = imageFile->filename();
    const qsizetype dot = filename.lastIndexOf(QLatin1Char('.'));
    // A leading dot counts as part of the name: "a.b.jpg" gives "a.b", while ".jpg" stays whole.
    return dot > 0 ? filename.left(dot) : filename;
}

qsizetype AAPLTag::insertionIndex(const QList<AAPLImageFile*>& list, const AAPLImageFile* imageFile)
{
    const QString key = sortKey(imageFile);
    const auto place = std::lower_bound(list.cbegin(), list.cend(), key,
                                        [](const AAPLImageFile* entry, const QString& wanted) {
                                            return NameOrder::lessThan(sortKey(entry), wanted);
                                        });
    return place - list.cbegin();
}
