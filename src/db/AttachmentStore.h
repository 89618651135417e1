#pragma once

#include "core/AttachmentFiles.h"

#include <QString>

#include <functional>

class Database;

// The files the clinic's rows name in the attachment folders of the clinic folder in use, kept
// in step with those rows (examination images and documents, staff documents): a copy is made
// as the row naming it is written, and deleted with the last row naming it.
class AttachmentStore
{
public:
    explicit AttachmentStore(Database &db)
        : m_db(db)
    {
    }

    // The folder's place in the clinic folder in use.
    QString folderPath(AttachmentFiles::Folder folder) const;

    // Copies chosenFile into folder under the typed name (AttachmentFiles::copyInto), then
    // writes the row naming the copy with writeRow in one transaction. Throws with the reason
    // when either fails; then neither the copy nor the row is there.
    AttachmentFiles::Copy add(AttachmentFiles::Folder folder, const QString &typedName,
                              const QString &chosenFile,
                              const std::function<void(const AttachmentFiles::Copy &)> &writeRow);

    // Deletes a row with deleteRow, then the file its stored path names when that lies in an
    // attachment folder of the clinic folder in use and no other row names it; the sentence
    // that says what became of the file. Throws when the row could not be deleted (its file is
    // left then).
    QString remove(const QString &stored, const std::function<void()> &deleteRow);

    // The file to open for a row's stored path: its place in the clinic folder in use, or the
    // stored path as it is when that names no attachment file.
    QString fileOf(const QString &stored) const;

private:
    // Whether a row names file, letter case aside (as many workstations' file systems take it).
    bool named(const QString &file) const;

    Database &m_db;
};
