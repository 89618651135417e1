#include "AttachmentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace AttachmentFiles {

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
    if (name.contains(QStringLiteral("..")) || name == QStringLiteral("."))
        return QStringLiteral("Dosya adı \"..\" içeremez ve \".\" olamaz. Lütfen başka bir ad "
                              "giriniz.");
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

QString freeName(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(fileName)))
        return fileName;
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        if (!QFileInfo::exists(dir.filePath(candidate)))
            return candidate;
    }
}

QString Copy::renamedNote() const
{
    if (usedName == wantedName)
        return QString();
    return QStringLiteral("\"%1\" adında bir dosya zaten bulunduğundan bu dosya \"%2\" adıyla "
                          "kaydedildi.")
        .arg(wantedName, usedName);
}

std::optional<QString> Copy::missing() const
{
    if (QFileInfo::exists(copiedFile))
        return std::nullopt;
    return QStringLiteral("Seçilen dosyanın kopyası %1 bulunamadı. Lütfen dosyayı yeniden seçiniz.")
        .arg(QDir::toNativeSeparators(copiedFile));
}

Copy copyInto(const QString &folder, const QString &typedName, const QString &chosenFile)
{
    const auto fail = [](const QString &reason) { throw std::runtime_error(reason.toStdString()); };
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("%1 klasörü oluşturulamadı.").arg(QDir::toNativeSeparators(folder)));
    Copy copy;
    copy.chosenFile = chosenFile;
    copy.wantedName = copyName(typedName, chosenFile);
    copy.usedName = freeName(folder, copy.wantedName);
    copy.copiedFile = QDir(folder).filePath(copy.usedName);
    QFile source(chosenFile);
    if (!source.copy(copy.copiedFile))
        fail(QStringLiteral("%1 dosyası %2 olarak kopyalanamadı: %3")
                 .arg(QDir::toNativeSeparators(chosenFile),
                      QDir::toNativeSeparators(copy.copiedFile), source.errorString()));
    return copy;
}

QString removeCopy(const QString &file)
{
    const QString shown = QDir::toNativeSeparators(file);
    return QFile::remove(file) ? shown + QStringLiteral(" başarıyla silindi.")
                               : shown + QStringLiteral(" silinemedi.");
}

} // namespace AttachmentFiles
