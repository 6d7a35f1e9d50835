#pragma once

#include <QList>
#include <QObject>
#include <QString>

class AAPLImageFile;

// The image files of a folder that carry one file-system tag, sorted by name. Removals are
// told (imageFileRemoved); insertions are not. GUI thread only.
class AAPLTag : public QObject {
    Q_OBJECT

public:
    explicit AAPLTag(const QString& name, QObject* parent = nullptr);

    QString name() const { return m_name; }
    const QList<AAPLImageFile*>& imageFiles() const { return m_imageFiles; }

    // Inserts the file at its sorted place.
    void insertImageFile(AAPLImageFile* imageFile);
    void removeImageFile(AAPLImageFile* imageFile);
    QString description() const;

    // The name an image file is sorted by in the sorted lists, in the order of names.
    static QString sortKey(const AAPLImageFile* imageFile);
    // The place that keeps a list sorted by sortKey once the file is inserted there.
    static qsizetype insertionIndex(const QList<AAPLImageFile*>& list,
                                    const AAPLImageFile* imageFile);

signals:
    void imageFileRemoved(int index);

private:
    QString m_name;
    QList<AAPLImageFile*> m_imageFiles;
};
