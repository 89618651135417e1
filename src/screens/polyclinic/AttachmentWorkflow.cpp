/*
 * Carries out the attachment actions for one kind, images or documents, as a short-lived object
 * built per action from the clinic context, the examination state and an AttachmentKind. choose
 * runs the checks and the file dialog and only returns a path. save later copies the file and
 * records it inside one SafeAction. remove asks first, then lets AttachmentStore handle the file
 * around the record's deletion. open hands the stored file to the desktop shell. The two
 * AttachmentKind constants supply every table, folder, text and error code that differs between
 * the tabs.
 */
#include "AttachmentWorkflow.h"

#include "core/AttachmentFiles.h"
#include "core/Choosers.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/ErrorText.h"
#include "core/Prompter.h"
#include "core/Shell.h"
#include "db/AttachmentStore.h"
#include "db/ClinicContext.h"
#include "db/ExaminationRepository.h"
#include "db/SafeAction.h"
#include "screens/polyclinic/ExaminationState.h"

#include <QDir>

// The five codes fill saveCode, nameFilterCode, allCode, dateFilterCode and openCode, in that
// order.
const AttachmentKind AttachmentKind::Images{
    AttachmentRepository::Table::Images,
    AttachmentFiles::Folder::Images,
    QStringLiteral("RESIM SEÇ"),
    QStringLiteral("Lürfen Önce Resim Seçiniz.."),
    QStringLiteral("Resim Adı Boş Olamaz. Adını Girip Tekrar Deneyiniz..."),
    QStringLiteral("Seçilen Resmi ve kaydı silmek istediğinizden emin misiniz??"),
    QStringLiteral("MUAYENE RESMİ SİL"),
    "P0036",
    "P0034",
    "P0035",
    "P0043",
    "P0050"};

const AttachmentKind AttachmentKind::Documents{
    AttachmentRepository::Table::Documents,
    AttachmentFiles::Folder::Documents,
    QStringLiteral("BELGE SEÇ"),
    QStringLiteral("Lürfen Önce Belge Seçiniz.."),
    QStringLiteral("Belge Adı Boş Olamaz. Adını Girip Tekrar Deneyiniz..."),
    QStringLiteral("Seçilen Belgeyi ve kaydı silmek istediğinizden emin misiniz??"),
    QStringLiteral("MUAYENE BELGESİNİ SİL"),
    "P0039",
    "P0040",
    "P0041",
    "P0042",
    "P0051"};

AttachmentWorkflow::AttachmentWorkflow(ClinicContext &context, const ExaminationState &state,
                                       const AttachmentKind &kind)
    : m_context(context)
    , m_state(state)
    , m_kind(kind)
{
}

QString AttachmentWorkflow::folder() const
{
    return AttachmentStore(m_context.db()).folderPath(m_kind.folder);
}

// The checks run in order: a called patient, a non-blank name, then AttachmentFiles' refusal of
// the name. The first failure informs the user and stops without opening a dialog.
std::optional<QString> AttachmentWorkflow::choose(const QString &typedName)
{
    Prompter &prompter = m_context.prompter();
    if (!m_state.HastaSecildi) {
        prompter.inform(QStringLiteral("Lütfen Önce Hasta Seçin."));
        return std::nullopt;
    }
    if (typedName.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("Lütfen Belge Adı Giriniz."));
        return std::nullopt;
    }
    if (const std::optional<QString> refusal = AttachmentFiles::refusal(typedName)) {
        prompter.inform(*refusal);
        return std::nullopt;
    }
    // The dialog is passed as a callback, so AttachmentFiles::choose decides whether and when it
    // opens; a cancelled dialog comes back as none.
    const std::optional<QString> chosen =
        AttachmentFiles::choose(prompter, m_context.db().folder(), m_kind.folder, typedName, [&] {
            return m_context.choosers().openFile(m_kind.chooseTitle, QString());
        });
    if (!chosen)
        return std::nullopt;
    // The message names the destination folder in native form, with a separator after it.
    prompter.inform(QStringLiteral("Belgeniz seçildi.\r %1%2 klasörüne kopyalanıp veritabanına "
                                   "eklenmesi için Kaydet düğmesine tıklamanız gerekir..")
                        .arg(QDir::toNativeSeparators(folder()), QString(QDir::separator())));
    return chosen;
}

bool AttachmentWorkflow::save(const QString &typedName, const QString &note,
                              const std::optional<QString> &chosen)
{
    Prompter &prompter = m_context.prompter();
    // The three checks run before anything touches the disk or the database.
    if (!m_state.HastaSecildi) {
        prompter.inform(QStringLiteral("Lütfen Önce Hasta Seçiniz."));
        return false;
    }
    if (typedName.trimmed().isEmpty()) {
        prompter.inform(m_kind.emptyName);
        return false;
    }
    if (!chosen) {
        prompter.inform(m_kind.emptyFile);
        return false;
    }
    // SafeAction's result is returned, so false also covers a copy or insert that threw.
    return SafeAction::run(prompter, QString::fromLatin1(m_kind.saveCode), [&] {
        Database &db = m_context.db();
        const AttachmentFiles::Copy copy = AttachmentStore(db).add(
            m_kind.folder, typedName, *chosen, [&](const AttachmentFiles::Copy &made) {
                Attachment attachment;
                attachment.Muayene_No = QString::number(
                    ExaminationRepository(db).lastListedNoPlusOne(m_state.patientNo));
                attachment.Hasta_No = QString::number(m_state.patientNo);
                // The name is stored trimmed, so surrounding spaces typed in the box are not kept.
                attachment.DosyaAdi = typedName.trimmed();
                attachment.DosyaAciklamasi = note;
                attachment.DosyaTarihi = DateText::toText(m_context.clock().today());
                // DosyaKonumu holds where the copy was stored, DosyaKonumu2 the original path
                // chosen, and PROTOKOL_NO ties the file to the visit.
                attachment.DosyaKonumu = made.stored;
                attachment.DosyaKonumu2 = *chosen;
                attachment.PROTOKOL_NO = m_state.protocolNo;
                AttachmentRepository(db, m_kind.table).add(attachment);
            });
        prompter.inform(copy.savedText());
    });
}

bool AttachmentWorkflow::remove(qint64 no, const QString &stored)
{
    Prompter &prompter = m_context.prompter();
    // Declining returns false before any database work.
    if (!prompter.ask(m_kind.deleteQuestion))
        return false;
    // The delete error code is shared by both kinds. The record's deletion is handed to
    // AttachmentStore as a callback, and the text it returns about the file is shown to the user.
    return SafeAction::run(prompter, QStringLiteral("P0052"), [&] {
        Database &db = m_context.db();
        prompter.inform(AttachmentStore(db).remove(
            stored, [&] { AttachmentRepository(db, m_kind.table).remove(no); }));
    });
}

void AttachmentWorkflow::open(const QString &stored)
{
    // The stored path is resolved to a file first, and the same resolved path appears in the
    // warning.
    const QString file = AttachmentStore(m_context.db()).fileOf(stored);
    if (!m_context.shell().open(file))
        m_context.prompter().warn(ErrorText::trapped(
            QString::fromLatin1(m_kind.openCode),
            QStringLiteral("%1 açılamadı.").arg(QDir::toNativeSeparators(file))));
}
