#pragma once

#include <QString>

#include <optional>

// The files attached to examinations and staff records: the name the user types for a copy,
// the copy's file name, and a free name beside the files already there.
namespace AttachmentFiles {

// Why a typed name cannot name a file in the attachment folder (it would leave the folder or
// is not a file name on every system the clinic uses); none when it can. The name is taken
// as typed, without its surrounding blanks.
std::optional<QString> refusal(const QString &typedName);

// The copy's file name: the typed name and the chosen file's own extension ("rapor1" and
// "D:/tarama/lab.PDF" give "rapor1.PDF"); a chosen file without an extension gives the name
// alone.
QString copyName(const QString &typedName, const QString &chosenFile);

// fileName, or when folder already holds a file of that name the first free one of
// "name (2).ext", "name (3).ext", …: a copy never replaces another record's file.
QString freeName(const QString &folder, const QString &fileName);

// A chosen file copied into an attachment folder.
struct Copy
{
    QString copiedFile; // where the copy is
    QString chosenFile; // the file the user chose
    QString wantedName; // copyName() of the typed name
    QString usedName;   // the copy's file name: wantedName, or a free name beside it

    // What the user is told besides the copy's folder: nothing, or that the copy took another
    // name because the wanted one belongs to another file.
    QString renamedNote() const;
    // Why the copy cannot be recorded (it has gone from its folder meanwhile); none when it can.
    std::optional<QString> missing() const;
};

// Copies chosenFile into folder (made when missing) under the typed name, never over another
// file. Throws std::runtime_error with the reason, in Turkish, when the folder cannot be made or
// the copy fails; nothing is left behind then.
Copy copyInto(const QString &folder, const QString &typedName, const QString &chosenFile);

// Deletes a copy; the sentence that tells how it went ("… başarıyla silindi." or
// "… silinemedi.").
QString removeCopy(const QString &file);

} // namespace AttachmentFiles
