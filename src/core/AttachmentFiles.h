#pragma once

#include <QString>

#include <functional>
#include <optional>

class Prompter;

// The files attached to examinations and staff records. They live in the attachment folders of
// the clinic folder, and a row names its file relative to the clinic folder
// ("HASTAMUAYENEBELGELERI/rapor1.pdf"), so every workstation finds it wherever it reaches that
// folder. Older rows name the full path the file had then.
namespace AttachmentFiles {

enum class Folder
{
    Images,
    Documents,
    Staff
};

// The folder's path relative to the clinic folder, with "/" between its parts.
QString folderName(Folder folder);

// The longest text a row keeps for a path (DosyaKonumu, DosyaKonumu2).
constexpr int StoredPathLimit = 255;

// Why a typed name cannot name a file in the attachment folder (it would leave the folder, be
// hidden, or is not a file name on every system the clinic uses); none when it can. The name is
// taken as typed, without its surrounding blanks.
std::optional<QString> refusal(const QString &typedName);

// The copy's file name: the typed name and the chosen file's own extension ("rapor1" and
// "D:/tarama/lab.PDF" give "rapor1.PDF"); a chosen file without an extension gives the name
// alone.
QString copyName(const QString &typedName, const QString &chosenFile);

// Why nothing can be attached now: the clinic folder cannot be reached (a network folder that
// is not there); none when it can. Its attachment folders are made on demand, never the clinic
// folder itself: that would put the files where no other workstation looks.
std::optional<QString> unreachable(const QString &clinicFolder);

// Why chosenFile cannot be recorded under the typed name in folder (it cannot be read, or a
// path its row keeps would be longer than the row holds); none when it can.
std::optional<QString> unfit(Folder folder, const QString &typedName, const QString &chosenFile);

// The file to attach under the typed name in folder of clinicFolder, as openDialog asks for it
// (empty when cancelled); none when the clinic folder cannot be reached (said before asking),
// the dialog is cancelled or the file cannot be recorded (the user was told why).
std::optional<QString> choose(Prompter &prompter, const QString &clinicFolder, Folder folder,
                              const QString &typedName, const std::function<QString()> &openDialog);

// A chosen file copied into an attachment folder.
struct Copy
{
    QString file;       // the copy
    QString stored;     // what its row keeps: the copy's path relative to the clinic folder
    QString wantedName; // copyName() of the typed name
    QString usedName;   // the copy's file name: wantedName, or a free name beside it

    // What the user is told once the copy and its row are saved, with the name the copy took
    // when the wanted one belonged to another file.
    QString savedText() const;
};

// Copies chosenFile into folder of clinicFolder under copyName() or, when a file has that name,
// the first free one of "name (2).ext", "name (3).ext", …. Each name is taken by creating the
// file, never over an existing one, so two workstations copying at once each get a file of
// their own. Throws std::runtime_error with the reason, in Turkish, when the clinic folder is
// not reachable, the file is unfit or the copy fails; nothing is left behind then.
Copy copyInto(const QString &clinicFolder, Folder folder, const QString &typedName,
              const QString &chosenFile);

// The file a row's stored path names in the clinic folder in use: a path relative to the
// clinic folder, or the full path of an older location of it (another drive, share or mount)
// that ends in an attachment folder and a file name. None when it names no file of the
// attachment folders.
std::optional<QString> resolve(const QString &clinicFolder, const QString &stored);

// What became of a row's file when the row was deleted.
enum class Removal
{
    Deleted,
    Failed,
    Outside, // kept: not in the attachment folders of the clinic folder in use
    Shared   // kept: another row names it too
};

// The sentence that tells it ("… başarıyla silindi.", "… silinemedi.", or why it was kept).
QString removalText(Removal removal, const QString &file);

} // namespace AttachmentFiles
