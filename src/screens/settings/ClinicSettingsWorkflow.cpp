/*
 * Reads and stores the clinic identity and changes the three logos, turning each database or file
 * failure into a message instead of an exception. A logo change follows a fixed order: the user
 * picks a file, the file must open as an image, it is copied into the clinic folder under a fixed
 * base name, and the copy's path is written to the settings row. Only then is logosChanged
 * emitted. A failed step stops the chain, so the stored path is written only after the copy step
 * reported success.
 */
#include "ClinicSettingsWorkflow.h"

#include "core/Choosers.h"
#include "core/ClinicPaths.h"
#include "core/ErrorText.h"
#include "core/Log.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The error codes the logo actions report under.
QString errorCode(ClinicSettingsRepository::Logo logo)
{
    // MainMenu and Output both report under A002; only the login logo has its own code.
    return logo == ClinicSettingsRepository::Logo::Login ? QStringLiteral("A001")
                                                         : QStringLiteral("A002");
}

QString dialogTitle(ClinicSettingsRepository::Logo logo)
{
    switch (logo) {
    case ClinicSettingsRepository::Logo::Login:
        return QStringLiteral("Giriş Logo Seçiniz");
    case ClinicSettingsRepository::Logo::MainMenu:
        return QStringLiteral("Anasayfa Logo Seçiniz");
    case ClinicSettingsRepository::Logo::Output:
        return QStringLiteral("Çıktı Üst Logo Seçiniz");
    }
    Q_UNREACHABLE();
}

QString doneText(ClinicSettingsRepository::Logo logo)
{
    switch (logo) {
    case ClinicSettingsRepository::Logo::Login:
        return QStringLiteral("Giriş logonuz başarılı bir şekilde değiştirilmiştir.");
    case ClinicSettingsRepository::Logo::MainMenu:
        return QStringLiteral("Anasayfa logonuz başarılı bir şekilde değiştirilmiştir.");
    case ClinicSettingsRepository::Logo::Output:
        return QStringLiteral("Çıktı üst logonuz başarılı bir şekilde değiştirilmiştir.");
    }
    Q_UNREACHABLE();
}

// Copies source over target through a temporary file beside it, so a failed copy leaves the
// old picture in place. Returns the reason of a failure, in Turkish (the file system's own
// words go to the log); empty on success.
QString copyPicture(const QString &source, const QString &target)
{
    // Logs the file's own error text, then returns the Turkish reason with the target path
    // appended.
    const auto failed = [&](const QFile &file, const QString &reason) {
        qCWarning(lcUi).noquote() << "logo copy failed:" << file.fileName() << file.errorString();
        return QStringLiteral("%1 (%2)").arg(reason, QDir::toNativeSeparators(target));
    };
    const QFileInfo targetInfo(target);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(targetInfo.absolutePath()))
        return QStringLiteral("Klasör oluşturulamadı: ") +
               QDir::toNativeSeparators(targetInfo.absolutePath());
    // Choosing the copy itself again must not delete it.
    if (targetInfo.exists() &&
        QFileInfo(source).canonicalFilePath() == targetInfo.canonicalFilePath())
        return QString();
    // The temporary file sits beside the target so the final rename stays within one folder. Any
    // leftover from an earlier failed run is removed first, because QFile::copy does not overwrite
    // an existing file.
    const QString temporary = target + QStringLiteral(".yeni");
    QFile::remove(temporary);
    QFile file(source);
    if (!file.copy(temporary))
        return failed(file, QStringLiteral("klasöre yazılamadı ya da diskte yer kalmadı"));
    QFile old(target);
    // The old picture has to be removed before the rename, because QFile::rename fails when the
    // target exists. If removal fails, the old picture is kept and the temporary file is dropped.
    if (old.exists() && !old.remove()) {
        QFile::remove(temporary);
        return failed(old, QStringLiteral("eski resim silinemedi; başka bir program "
                                          "kullanıyor olabilir"));
    }
    QFile copy(temporary);
    if (!copy.rename(target)) {
        // The reason is built before the temporary file is removed, so errorString still describes
        // the rename.
        const QString reason = failed(copy, QStringLiteral("yeni resim yerine konulamadı"));
        QFile::remove(temporary);
        return reason;
    }
    return QString();
}

} // namespace

QString ClinicSettingsWorkflow::fileBaseName(Logo logo)
{
    switch (logo) {
    case Logo::Login:
        return QStringLiteral("GIRIS_LOGO");
    case Logo::MainMenu:
        return QStringLiteral("ANASAYFA_LOGO");
    case Logo::Output:
        return QStringLiteral("CIKTI_LOGO");
    }
    Q_UNREACHABLE();
}

ClinicSettingsWorkflow::Identity ClinicSettingsWorkflow::identity() const
{
    try {
        // A repository is built on the current database handle for each call; nothing is cached
        // between calls.
        return ClinicSettingsRepository(m_ctx.db()).identity();
    } catch (const DatabaseError &error) {
        m_ctx.prompter().warn(QStringLiteral("Klinik bilgileri okunamadı: ") + error.message());
        // A default Identity, so the tab shows empty fields.
        return {};
    }
}

bool ClinicSettingsWorkflow::saveIdentity(const Identity &identity)
{
    try {
        ClinicSettingsRepository(m_ctx.db()).saveIdentity(identity);
    } catch (const DatabaseError &error) {
        m_ctx.prompter().warn(QStringLiteral("Klinik bilgileri kaydedilemedi: ") + error.message());
        return false;
    }
    m_ctx.prompter().inform(QStringLiteral("İşleminiz başarılı bir şekilde gerçekleştirilmiştir."));
    return true;
}

QString ClinicSettingsWorkflow::logoPath(Logo logo) const
{
    try {
        return ClinicSettingsRepository(m_ctx.db()).logoPath(logo);
    } catch (const DatabaseError &) {
        return QString(); // the tab then shows no picture
    }
}

bool ClinicSettingsWorkflow::changeLogo(Logo logo)
{
    const QString source = m_ctx.choosers().openFile(dialogTitle(logo), PictureFilter);
    // An empty path means the chooser was cancelled, so no message is shown.
    if (source.isEmpty())
        return false;
    const QString code = errorCode(logo);
    Prompter &prompter = m_ctx.prompter();
    // The file has to be readable as a picture by its content, not only by its name.
    if (!QImageReader(source).canRead()) {
        prompter.warn(ErrorText::trappedSpaced(
            code, QStringLiteral("Seçilen dosya bir resim olarak açılamadı: ") +
                      QDir::toNativeSeparators(source)));
        return false;
    }
    const QString suffix = QFileInfo(source).suffix();
    // Example: source "logo.PNG" for the main menu gives ANASAYFA_LOGO.PNG in the clinic folder,
    // while a file with no suffix gives plain ANASAYFA_LOGO.
    const QString target =
        QDir(ClinicPaths::clinicFolder())
            .filePath(fileBaseName(logo) + (suffix.isEmpty() ? QString() : u'.' + suffix));
    const QString failure = copyPicture(source, target);
    if (!failure.isEmpty()) {
        prompter.warn(
            ErrorText::trappedSpaced(code, QStringLiteral("Dosya kopyalanamadı: ") + failure));
        return false;
    }
    try {
        // The path is stored with native separators, as it is shown to the user.
        ClinicSettingsRepository(m_ctx.db()).setLogoPath(logo, QDir::toNativeSeparators(target));
    } catch (const DatabaseError &error) {
        prompter.warn(ErrorText::trappedSpaced(code, error.message()));
        return false;
    }
    // This is emitted only after the path is stored, so a listener that reads the path gets the
    // new picture.
    emit m_ctx.events().logosChanged();
    prompter.inform(doneText(logo));
    return true;
}
