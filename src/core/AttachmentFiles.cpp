#include "AttachmentFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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

} // namespace AttachmentFiles
