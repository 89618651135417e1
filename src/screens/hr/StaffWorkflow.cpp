/*
 * Holds the human resources actions the screen calls: checking and storing staff members, salary
 * payments and documents, deleting rows and building the printed lists. Each action checks its
 * input first and, through the context's prompter, tells the user why it stops. Only then does it
 * touch the database, inside SafeAction::run, so a failing read or write is reported and ends in a
 * false or empty result. Amount boxes are read by readAmount, which net reuses, so the shown net
 * and the stored net follow the same rules. Document files go through AttachmentStore, which
 * copies or removes a file together with the row callback it is given.
 */
#include "StaffWorkflow.h"

#include "core/Choosers.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/MoneyInput.h"
#include "core/PhoneNumber.h"
#include "core/Prompter.h"
#include "core/Shell.h"
#include "db/AttachmentStore.h"
#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "reports/ClinicIdentity.h"
#include "reports/StaffReports.h"

#include <QDir>

// Offered by the combo boxes after their blank first entry.
const QStringList StaffWorkflow::Genders{QStringLiteral("ERKEK"), QStringLiteral("KADIN")};
const QStringList StaffWorkflow::PayIntervals{QStringLiteral("Saatlik"), QStringLiteral("Günlük"),
                                              QStringLiteral("Haftalık"), QStringLiteral("Aylık")};
const QStringList StaffWorkflow::PaymentTypes{QStringLiteral("BANKA TRANSFER(IBAN)"),
                                              QStringLiteral("NAKİT"), QStringLiteral("ÇEK")};

namespace {

// Entries are recorded under the clinic's administrator account.
const QString RecordedBy = QStringLiteral("Admin");
// Stored with each new member and payment as the recorder's no.
const QString RecordedByNo = QStringLiteral("1");

// An amount box: none when empty; false when it holds something that is not an amount.
bool readAmount(const QString &text, std::optional<Money> &amount)
{
    // Whitespace alone counts as empty: "  " gives no amount and true.
    const QString trimmed = text.trimmed();
    // Cleared first, so a refused text never leaves an earlier amount behind.
    amount.reset();
    if (trimmed.isEmpty())
        return true;
    amount = MoneyInput::parse(trimmed);
    return amount.has_value();
}

} // namespace

std::optional<Money> StaffWorkflow::net(const QString &total, const QString &deduction)
{
    std::optional<Money> paid;
    std::optional<Money> deducted;
    // Examples: "1000" and "150" give 850; "1000" and "" give 1000; "" and "150" give -150; both
    // empty, or "abc" in either box, give none.
    if (!readAmount(total, paid) || !readAmount(deduction, deducted) || (!paid && !deducted))
        return std::nullopt;
    return paid.value_or(Money()) - deducted.value_or(Money());
}

QString StaffWorkflow::netText(const QString &total, const QString &deduction)
{
    const std::optional<Money> amount = net(total, deduction);
    // Empty while net gives none, so the net box empties along with both amount boxes.
    return amount ? amount->toDisplay() : QString();
}

bool StaffWorkflow::addMember(StaffMember member)
{
    Prompter &prompter = m_context.prompter();
    // The trimmed name is what gets stored.
    member.AdiSoyadi = member.AdiSoyadi.trimmed();
    // Nobody could find a record without a name again.
    if (member.AdiSoyadi.isEmpty()) {
        prompter.inform(QStringLiteral("Lütfen Personelin Adını Soyadını Giriniz."));
        return false;
    }
    // Both numbers are checked the same way, each paired with the caption its warning names.
    const std::pair<QString *, QString> phones[] = {{&member.tel1, QStringLiteral("TELEFON 1")},
                                                    {&member.tel2, QStringLiteral("TELEFON 2")}};
    for (const auto &[phone, label] : phones) {
        // A blank box is stored empty, not as spaces.
        if (phone->trimmed().isEmpty()) {
            phone->clear();
            continue;
        }
        const std::optional<QString> number =
            PhoneNumber::normalized(*phone, PhoneNumber::Kind::Any);
        // The first number that cannot be normalized stops the save; nothing is stored, and the
        // warning names that box and the problem found.
        if (!number) {
            prompter.warn(PhoneNumber::problemText(
                label, *phone, PhoneNumber::problem(*phone, PhoneNumber::Kind::Any)));
            return false;
        }
        *phone = *number;
    }
    // The record date is today by the context's clock, not any date on the form.
    member.KayitTarihi = m_context.clock().today();
    member.Kayiteden = RecordedBy;
    member.KayitedenNo = RecordedByNo;
    // True only when the insert succeeds; a failure is reported by SafeAction::run.
    return SafeAction::run(prompter, [&] {
        StaffRepository(m_context.db()).addMember(member);
        prompter.inform(QStringLiteral("Personel Başarıyla Kaydedildi."));
    });
}

bool StaffWorkflow::addPayment(const PaymentInput &input)
{
    Prompter &prompter = m_context.prompter();
    if (input.name.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("Lütfen Personel Seçiniz"));
        return false;
    }
    if (input.type.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("Lütfen Ödeme Tipi Seçiniz."));
        return false;
    }
    StaffPayment payment;
    // A total that is present but is not an amount gets a warning; an empty one falls through to
    // the zero check below.
    if (!readAmount(input.total, payment.ToplamTutar)) {
        prompter.warn(MoneyInput::invalidText(QStringLiteral("Toplam Ödenen"), input.total));
        return false;
    }
    // A salary payment pays something.
    if (!payment.ToplamTutar || payment.ToplamTutar->isZero()) {
        prompter.inform(MoneyInput::zeroText(QStringLiteral("Toplam Ödenen")));
        return false;
    }
    if (!readAmount(input.deduction, payment.Vergi)) {
        prompter.warn(MoneyInput::invalidText(QStringLiteral("Kesinti"), input.deduction));
        return false;
    }
    // Checked only when a deduction was typed: a total of 1000 with a deduction of 1200 is
    // refused, while 1000 with 1000 passes and nets 0.
    if (payment.Vergi && *payment.Vergi > *payment.ToplamTutar) {
        prompter.inform(QStringLiteral("Kesinti, Toplam Ödenen tutardan büyük olamaz."));
        return false;
    }
    // Both texts have already parsed and the total is present, so net yields a value here.
    payment.NetOdenen = net(input.total, input.deduction);
    payment.PersonelAdi = input.name.trimmed();
    payment.OdemeTuru = input.type;
    payment.OdenenTarih = input.date;
    payment.HesapNo = input.account;
    payment.Not = input.note;
    payment.KayitTarihi = m_context.clock().today();
    payment.Kayiteden = RecordedBy;
    payment.KayitedenNo = RecordedByNo;
    return SafeAction::run(prompter, [&] {
        // Looking up the staff no reads the database, so it sits inside SafeAction::run; a name
        // nobody has leaves it empty.
        payment.PersonelNo = memberNo(payment.PersonelAdi);
        StaffRepository(m_context.db()).addPayment(payment);
        prompter.inform(QStringLiteral("Personel Ödemesi Başarıyla Alındı ve Kaydedildi.."));
    });
}

QString StaffWorkflow::documentsFolder() const
{
    return AttachmentStore(m_context.db()).folderPath(AttachmentFiles::Folder::Staff);
}

bool StaffWorkflow::requireNames(const DocumentInput &input) const
{
    Prompter &prompter = m_context.prompter();
    if (input.name.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("Lütfen Personel Seçiniz"));
        return false;
    }
    if (input.documentName.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("Lütfen Belge Adı Giriniz."));
        return false;
    }
    // AttachmentFiles may refuse the document name; its reason is shown as it is.
    if (const std::optional<QString> refusal = AttachmentFiles::refusal(input.documentName)) {
        prompter.inform(*refusal);
        return false;
    }
    return true;
}

std::optional<QString> StaffWorkflow::chooseDocument(const DocumentInput &input)
{
    // The same checks run again when saving, since the fields can change between choosing and
    // saving.
    if (!requireNames(input))
        return std::nullopt;
    Prompter &prompter = m_context.prompter();
    // AttachmentFiles::choose receives the clinic folder and the file dialog as a callback; it may
    // stop, tell the user why and give none.
    const std::optional<QString> chosen = AttachmentFiles::choose(
        prompter, m_context.db().folder(), AttachmentFiles::Folder::Staff, input.documentName,
        [&] { return m_context.choosers().openFile(QStringLiteral("BELGE SEÇ"), QString()); });
    if (!chosen)
        return std::nullopt;
    // Only the path is kept; the message points to the folder the copy will go to on KAYDET.
    prompter.inform(QStringLiteral("Belgeniz seçildi.\r %1 klasörüne kopyalanıp veritabanına "
                                   "eklenmesi için KAYDET butonuna tıklamanız gerekir..")
                        .arg(QDir::toNativeSeparators(documentsFolder())));
    return chosen;
}

bool StaffWorkflow::saveDocument(const DocumentInput &input, const std::optional<QString> &chosen)
{
    if (!requireNames(input))
        return false;
    Prompter &prompter = m_context.prompter();
    // A file chosen by an earlier BELGE SEÇ is required.
    if (!chosen) {
        prompter.inform(QStringLiteral("Lütfen Önce Belge Seçiniz."));
        return false;
    }
    return SafeAction::run(prompter, [&] {
        Database &db = m_context.db();
        // AttachmentStore::add copies the file and hands the copy it made to the callback, which
        // records the row with both paths: the stored one and the chosen original.
        const AttachmentFiles::Copy copy =
            AttachmentStore(db).add(AttachmentFiles::Folder::Staff, input.documentName, *chosen,
                                    [&](const AttachmentFiles::Copy &made) {
                                        StaffDocument document;
                                        document.CalisanAdi = input.name.trimmed();
                                        document.CalisanNo = memberNo(document.CalisanAdi);
                                        document.DosyaAdi = input.documentName.trimmed();
                                        document.DosyaAciklamasi = input.note;
                                        document.DosyaTarihi = input.date;
                                        document.DosyaKonumu = made.stored;
                                        document.DosyaKonumu2 = *chosen;
                                        StaffRepository(db).addDocument(document);
                                    });
        // The copy's own text tells the user what was saved.
        prompter.inform(copy.savedText());
    });
}

void StaffWorkflow::openDocument(const QString &stored)
{
    // AttachmentStore turns the stored path into a file path before it is opened.
    const QString file = AttachmentStore(m_context.db()).fileOf(stored);
    if (!m_context.shell().open(file))
        m_context.prompter().warn(
            QStringLiteral("%1 açılamadı.").arg(QDir::toNativeSeparators(file)));
}

bool StaffWorkflow::remove(Register which, qint64 no, const QString &stored)
{
    // Picked by the register's integer value, so their order must follow the Register enumeration:
    // members, payments, documents.
    static const QString questions[] = {
        QStringLiteral("Seçilen Personeli silmek istediğinizden emin misiniz? ?"),
        QStringLiteral("Seçilen Personel Ödemesini silmek istediğinizden emin misiniz? ?"),
        QStringLiteral("Seçilen kaydı silmek istediğinizden emin misiniz??")};
    Prompter &prompter = m_context.prompter();
    if (!prompter.ask(questions[int(which)]))
        return false;
    return SafeAction::run(prompter, [&] {
        const auto removeRow = [&] { StaffRepository(m_context.db()).remove(which, no); };
        // A document with a stored path goes through AttachmentStore::remove, which receives the
        // row deletion as a callback and returns the text shown to the user; other rows, and a
        // document without a path, only lose the row.
        if (which == Register::Documents && !stored.isEmpty())
            prompter.inform(AttachmentStore(m_context.db()).remove(stored, removeRow));
        else
            removeRow();
    });
}

QStringList StaffWorkflow::memberNames() const
{
    QStringList names;
    // On a failed read, names stays empty and the failure is reported.
    SafeAction::run(m_context.prompter(),
                    [&] { names = StaffRepository(m_context.db()).memberNames(); });
    return names;
}

std::optional<ReportDocument> StaffWorkflow::report(Register which,
                                                    const StaffRepository::Filter &filter) const
{
    // Documents have no printed list.
    if (which == Register::Documents)
        return std::nullopt;
    std::optional<ReportDocument> document;
    SafeAction::run(m_context.prompter(), [&] {
        Database &db = m_context.db();
        const StaffRepository staff(db);
        // One timestamp for the printout, taken from the context's clock.
        const QDateTime now = m_context.clock().now();
        document =
            which == Register::Members
                ? StaffReports::members(ClinicIdentity::load(db), staff.members(filter), now)
                : StaffReports::payments(ClinicIdentity::load(db), staff.payments(filter), now);
    });
    return document;
}

QString StaffWorkflow::memberNo(const QString &name) const
{
    // Called here only inside SafeAction::run blocks, so a failing read is reported there.
    const std::optional<qint64> no = StaffRepository(m_context.db()).memberNo(name);
    return no ? QString::number(*no) : QString();
}
