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

} // namespace AttachmentFiles
