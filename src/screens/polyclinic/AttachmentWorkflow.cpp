#include "AttachmentWorkflow.h"

#include "core/AttachmentFiles.h"
#include "core/Choosers.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/ErrorText.h"
#include "core/Prompter.h"
#include "core/Shell.h"
#include "db/ClinicContext.h"
#include "db/ExaminationRepository.h"
#include "db/SafeAction.h"
#include "screens/polyclinic/ExaminationState.h"

#include <QDir>

const AttachmentKind AttachmentKind::Images{
    AttachmentRepository::Table::Images,
    QStringLiteral("HASTAMUAYENERESIMLERI"),
    QStringLiteral("RESIM SEÇ"),
    QStringLiteral("Lürfen Önce Resim Seçiniz.."),
    QStringLiteral("Resim Adı Boş Olamaz. Adını Girip Tekrar Deneyiniz..."),
    QStringLiteral("Seçilen Resmi ve kaydı silmek istediğinizden emin misiniz??"),
    QStringLiteral("MUAYENE RESMİ SİL"),
    "P0037",
    "P0036",
    "P0034",
    "P0035",
    "P0043",
    "P0050"};

const AttachmentKind AttachmentKind::Documents{
    AttachmentRepository::Table::Documents,
    QStringLiteral("HASTAMUAYENEBELGELERI"),
    QStringLiteral("BELGE SEÇ"),
    QStringLiteral("Lürfen Önce Belge Seçiniz.."),
    QStringLiteral("Belge Adı Boş Olamaz. Adını Girip Tekrar Deneyiniz..."),
    QStringLiteral("Seçilen Belgeyi ve kaydı silmek istediğinizden emin misiniz??"),
    QStringLiteral("MUAYENE BELGESİNİ SİL"),
    "P0038",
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
    return QDir(m_context.db().folder()).filePath(m_kind.folderName);
}

std::optional<AttachmentWorkflow::Copy> AttachmentWorkflow::choose(const QString &typedName)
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
    const QString chosen = m_context.choosers().openFile(m_kind.chooseTitle, QString());
    if (chosen.isEmpty())
        return std::nullopt;
    std::optional<Copy> copy;
    SafeAction::run(prompter, QString::fromLatin1(m_kind.chooseCode), [&] {
        const QString target = folder();
        copy = AttachmentFiles::copyInto(target, typedName, chosen);
        QString told = QStringLiteral("Belgeniz başarıyla %1%2 klasörüne kaydedildi.\r "
                                      "Veritabanına eklemek için Kaydet düğmesine tıklamanız "
                                      "gerekir..")
                           .arg(QDir::toNativeSeparators(target), QString(QDir::separator()));
        if (const QString note = copy->renamedNote(); !note.isEmpty())
            told += u'\r' + note;
        prompter.inform(told);
    });
    return copy;
}

bool AttachmentWorkflow::save(const QString &typedName, const QString &note,
                              const std::optional<Copy> &copy)
{
    Prompter &prompter = m_context.prompter();
    if (!m_state.HastaSecildi) {
        prompter.inform(QStringLiteral("Lütfen Önce Hasta Seçiniz."));
        return false;
    }
    if (typedName.trimmed().isEmpty()) {
        prompter.inform(m_kind.emptyName);
        return false;
    }
    if (!copy) {
        prompter.inform(m_kind.emptyFile);
        return false;
    }
    if (const std::optional<QString> missing = copy->missing()) {
        prompter.warn(*missing);
        return false;
    }
    return SafeAction::run(prompter, QString::fromLatin1(m_kind.saveCode), [&] {
        Database &db = m_context.db();
        Attachment attachment;
        attachment.Muayene_No =
            QString::number(ExaminationRepository(db).lastListedNoPlusOne(m_state.patientNo));
        attachment.Hasta_No = QString::number(m_state.patientNo);
        attachment.DosyaAdi = typedName.trimmed();
        attachment.DosyaAciklamasi = note;
        attachment.DosyaTarihi = DateText::toText(m_context.clock().today());
        attachment.DosyaKonumu = copy->copiedFile;
        attachment.DosyaKonumu2 = copy->chosenFile;
        attachment.PROTOKOL_NO = m_state.protocolNo;
        AttachmentRepository(db, m_kind.table).add(attachment);
        prompter.inform(QStringLiteral("Veritabanına başarıyla kaydedildi. "));
    });
}

bool AttachmentWorkflow::remove(qint64 no, const QString &file)
{
    Prompter &prompter = m_context.prompter();
    if (!prompter.ask(m_kind.deleteQuestion))
        return false;
    return SafeAction::run(prompter, QStringLiteral("P0052"), [&] {
        prompter.inform(AttachmentFiles::removeCopy(file));
        AttachmentRepository(m_context.db(), m_kind.table).remove(no);
    });
}

void AttachmentWorkflow::open(const QString &file)
{
    if (!m_context.shell().open(file))
        m_context.prompter().warn(ErrorText::trapped(
            QString::fromLatin1(m_kind.openCode),
            QStringLiteral("%1 açılamadı.").arg(QDir::toNativeSeparators(file))));
}
