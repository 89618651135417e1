#include "AttachmentFiles.h"

#include "core/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace AttachmentFiles {

namespace {

[[noreturn]] void fail(const QString &reason)
{
    throw std::runtime_error(reason.toStdString());
}

QString tooLong(const QString &stored)
{
    return QStringLiteral("Dosyanın klinik klasöründeki yolu (%1) %2 karakter olur; en fazla %3 "
                          "karakter olabilir. Lütfen daha kısa bir ad giriniz.")
        .arg(QDir::toNativeSeparators(stored))
        .arg(stored.size())
        .arg(StoredPathLimit);
}

// "name (n).ext" for "name.ext".
QString numbered(const QString &fileName, int n)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix);
}

// Takes a name in folder by creating the file; false when another file has it.
bool createNew(QFile &target, const QString &path)
{
    target.setFileName(path);
    if (target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return false;
    fail(QStringLiteral("%1 dosyası oluşturulamadı: %2")
             .arg(QDir::toNativeSeparators(path), target.errorString()));
}

void copyBytes(QFile &source, QFile &target)
{
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read < 0)
            fail(QStringLiteral("%1 dosyası okunamadı: %2")
                     .arg(QDir::toNativeSeparators(source.fileName()), source.errorString()));
        if (read == 0)
            break;
        if (target.write(buffer.constData(), read) != read)
            fail(QStringLiteral("%1 dosyası yazılamadı: %2")
                     .arg(QDir::toNativeSeparators(target.fileName()), target.errorString()));
    }
    if (!target.flush())
        fail(QStringLiteral("%1 dosyası yazılamadı: %2")
                 .arg(QDir::toNativeSeparators(target.fileName()), target.errorString()));
}

bool isDriveLetterPath(const QString &path)
{
    return path.size() > 2 && path.at(0).isLetter() && path.at(1) == u':' && path.at(2) == u'/';
}

} // namespace

QString folderName(Folder folder)
{
    switch (folder) {
    case Folder::Images:
        return QStringLiteral("HASTAMUAYENERESIMLERI");
    case Folder::Documents:
        return QStringLiteral("HASTAMUAYENEBELGELERI");
    case Folder::Staff:
        break;
    }
    return QStringLiteral("BELGE/PERSONEL");
}

std::optional<QString> refusal(const QString &typedName)
{
    const QString name = typedName.trimmed();
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    const bool control = std::any_of(name.begin(), name.end(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    if (control ||
        std::any_of(name.begin(), name.end(), [](QChar c) { return forbidden.contains(c); }))
        return QStringLiteral("Dosya adında / \\ < > : \" | ? * işaretleri ve kontrol "
                              "karakterleri kullanılamaz. Lütfen başka bir ad giriniz.");
    // A name beginning with a dot would make a hidden file.
    if (name.contains(QStringLiteral("..")) || name.startsWith(u'.'))
        return QStringLiteral("Dosya adı \"..\" içeremez ve \".\" ile başlayamaz. Lütfen başka "
                              "bir ad giriniz.");
    if (name.size() > 100)
        return QStringLiteral("Dosya adı en fazla 100 karakter olabilir (girilen: %1 karakter).")
            .arg(name.size());
    return std::nullopt;
}

QString copyName(const QString &typedName, const QString &chosenFile)
{
    const QString suffix = QFileInfo(chosenFile).suffix();
    const QString name = typedName.trimmed();
    return suffix.isEmpty() ? name : name + u'.' + suffix;
}

std::optional<QString> unreachable(const QString &clinicFolder)
{
    if (!clinicFolder.isEmpty() && QFileInfo(clinicFolder).isDir())
        return std::nullopt;
    return QStringLiteral("Klinik klasörüne (%1) ulaşılamıyor; dosya eklenmedi.")
        .arg(QDir::toNativeSeparators(clinicFolder));
}

std::optional<QString> unfit(Folder folder, const QString &typedName, const QString &chosenFile)
{
    const QFileInfo chosen(chosenFile);
    if (!chosen.isFile() || !chosen.isReadable())
        return QStringLiteral("%1 dosyası okunamıyor; kopyalanamadı.")
            .arg(QDir::toNativeSeparators(chosenFile));
    const QString stored = folderName(folder) + u'/' + copyName(typedName, chosenFile);
    if (stored.size() > StoredPathLimit)
        return tooLong(stored);
    if (chosenFile.size() > StoredPathLimit)
        return QStringLiteral("Seçilen dosyanın yolu %1 karakter; en fazla %2 karakter "
                              "kaydedilebilir. Lütfen dosyayı daha kısa yollu bir klasöre "
                              "taşıyıp yeniden seçiniz.")
            .arg(chosenFile.size())
            .arg(StoredPathLimit);
    return std::nullopt;
}

std::optional<QString> choose(Prompter &prompter, const QString &clinicFolder, Folder folder,
                              const QString &typedName, const std::function<QString()> &openDialog)
{
    if (const std::optional<QString> away = unreachable(clinicFolder)) {
        prompter.warn(*away);
        return std::nullopt;
    }
    const QString chosen = openDialog();
    if (chosen.isEmpty())
        return std::nullopt;
    if (const std::optional<QString> why = unfit(folder, typedName, chosen)) {
        prompter.warn(*why);
        return std::nullopt;
    }
    return chosen;
}

QString Copy::savedText() const
{
    const QString saved = QStringLiteral("Veritabanına başarıyla kaydedildi. ");
    if (usedName == wantedName)
        return saved;
    return saved + QStringLiteral("\r\"%1\" adında bir dosya zaten bulunduğundan bu dosya \"%2\" "
                                  "adıyla kaydedildi.")
                       .arg(wantedName, usedName);
}

Copy copyInto(const QString &clinicFolder, Folder folder, const QString &typedName,
              const QString &chosenFile)
{
    for (const std::optional<QString> &why :
         {refusal(typedName), unreachable(clinicFolder), unfit(folder, typedName, chosenFile)})
        if (why)
            fail(*why);
    const QDir clinic(clinicFolder);
    if (!clinic.mkpath(folderName(folder)))
        fail(QStringLiteral("%1 klasörü oluşturulamadı.")
                 .arg(QDir::toNativeSeparators(clinic.filePath(folderName(folder)))));
    QFile source(chosenFile);
    if (!source.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1 dosyası okunamadı: %2")
                 .arg(QDir::toNativeSeparators(chosenFile), source.errorString()));

    Copy copy;
    copy.wantedName = copyName(typedName, chosenFile);
    QFile target;
    for (int n = 1;; ++n) {
        copy.usedName = n == 1 ? copy.wantedName : numbered(copy.wantedName, n);
        copy.stored = folderName(folder) + u'/' + copy.usedName;
        if (copy.stored.size() > StoredPathLimit)
            fail(tooLong(copy.stored));
        if (createNew(target, clinic.filePath(copy.stored)))
            break;
    }
    copy.file = target.fileName();
    try {
        copyBytes(source, target);
    } catch (...) {
        target.remove();
        throw;
    }
    target.close();
    return copy;
}

std::optional<QString> resolve(const QString &clinicFolder, const QString &stored)
{
    QString path = stored.trimmed();
    path.replace(u'\\', u'/');
    const bool absolute = QDir::isAbsolutePath(path) || isDriveLetterPath(path);
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    const QString file = parts.last();
    if (file == QLatin1String(".") || file == QLatin1String(".."))
        return std::nullopt;
    for (Folder folder : {Folder::Images, Folder::Documents, Folder::Staff}) {
        const QStringList folderParts = folderName(folder).split(u'/');
        const qsizetype first = parts.size() - 1 - folderParts.size();
        // A relative path is the folder and the file alone; a full path may lie anywhere.
        if (first < 0 || (!absolute && first > 0))
            continue;
        const bool matches =
            std::equal(folderParts.begin(), folderParts.end(), parts.begin() + first,
                       [](const QString &a, const QString &b) {
                           return a.compare(b, Qt::CaseInsensitive) == 0;
                       });
        if (matches)
            return QDir(clinicFolder).filePath(folderName(folder) + u'/' + file);
    }
    return std::nullopt;
}

QString removalText(Removal removal, const QString &file)
{
    const QString shown = QDir::toNativeSeparators(file);
    switch (removal) {
    case Removal::Deleted:
        return shown + QStringLiteral(" başarıyla silindi.");
    case Removal::Failed:
        return shown + QStringLiteral(" silinemedi.");
    case Removal::Outside:
        return shown + QStringLiteral(" klinik klasörünün ek klasörlerinde olmadığından "
                                      "silinmedi; yalnız kayıt silindi.");
    case Removal::Shared:
        break;
    }
    return shown + QStringLiteral(" başka bir kayıtta da kullanıldığından silinmedi; yalnız "
                                  "kayıt silindi.");
}

} // namespace AttachmentFiles
