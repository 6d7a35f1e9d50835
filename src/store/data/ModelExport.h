#pragma once

#include <QMutex>
#include <QString>
#include <QUrl>

#include <memory>

class QNP_Model;

// Writes a root record, stamped with the application's version, as a JSON file in the data
// file's own form, and suggests where: the backup file last chosen.
class ModelExport {
public:
    // The record to write; safe from any thread.
    std::shared_ptr<QNP_Model> archive() const;
    void setArchive(std::shared_ptr<QNP_Model> record);

    // Sets the record's version to the application's, then writes it compactly and atomically
    // in UTF-8. Null when written, else the reason (a file already at the path stays as it
    // was); nothing is written without a record.
    QString flushToDisk(const QString& path);
    // The "exportPath" setting while the file it names, or at least its folder, exists; else an
    // empty URL.
    static QUrl getSuggestedPath();

private:
    mutable QMutex m_mutex;
    std::shared_ptr<QNP_Model> m_archive;
};
