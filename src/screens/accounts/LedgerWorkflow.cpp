/*
 * Checks and carries out ledger actions for the patient chosen on the screen: payments, charges,
 * cancellations and the printed ledger. Each action first tests its input and tells the user
 * through the Prompter why it stops. Only input that passes reaches a LedgerRepository made on the
 * context's database for that call. A cancellation is checked twice: canCancel first looks at the
 * flags of the row as shown, then asks the repository about the row as it is now. cancel repeats
 * that check before writing, and refusal turns every repository answer into a message and an
 * Outcome.
 */
#include "LedgerWorkflow.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/MoneyInput.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/LedgerRepository.h"
#include "reports/ClinicIdentity.h"
#include "reports/LedgerReport.h"

#include <QSqlRecord>

// The payment types offered for choice.
const QStringList LedgerWorkflow::PaymentTypes{
    QStringLiteral("NAKİT"), QStringLiteral("KREDİ KARTI "), QStringLiteral("HAVALE/EFT"),
    QStringLiteral("ÇEK"),   QStringLiteral("SENET"),        QStringLiteral("AVANS")};

LedgerWorkflow::LedgerWorkflow(ClinicContext &context, const std::optional<Patient> &patient)
    : m_context(context)
    , m_patient(patient)
{
}

// A signed amount is refused with an extra hint: a wrong entry is corrected by cancelling it, not
// by booking a negative one.
QString LedgerWorkflow::amountRefusal(const QString &what, const QString &text)
{
    QString refusal = MoneyInput::invalidText(what, text);
    if (MoneyInput::isSigned(text))
        refusal += QStringLiteral("\r\nYanlış girilmiş bir kaydı düzeltmek için o kaydı listede "
                                  "seçip İPTAL ET ile iptal ediniz.");
    return refusal;
}

// Every payment and charge passes through this check first; without a patient the user is told to
// choose one and nothing is written.
bool LedgerWorkflow::requirePatient()
{
    if (m_patient)
        return true;
    m_context.prompter().inform(
        QStringLiteral("Lütfen önce HASTA SEÇ ile çizelgesini açacağınız hastayı seçiniz."));
    return false;
}

// In the shown code this is called only after requirePatient has returned true.
QString LedgerWorkflow::patientName() const
{
    return m_patient->Adi + u' ' + m_patient->Soyadi;
}

bool LedgerWorkflow::canTakePayment()
{
    if (!requirePatient())
        return false;
    // A payment is allowed only while the patient's balance is above zero.
    if (LedgerRepository(m_context.db()).balance(m_patient->no) > Money())
        return true;
    m_context.prompter().inform(
        QStringLiteral("Lütfen Önce İşlem girip Bekleyen Ödemenin mevcut olduğundan emin olunuz."));
    return false;
}

bool LedgerWorkflow::pay(const PaymentInput &input)
{
    if (!requirePatient())
        return false;
    Prompter &prompter = m_context.prompter();
    // An empty amount and a zero or negative amount both get the same request for an amount. Only
    // text that cannot be parsed gets the warning from amountRefusal.
    if (input.amount.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("Lütfen Tutar Giriniz."));
        return false;
    }
    const std::optional<Money> amount = MoneyInput::parse(input.amount);
    if (!amount) {
        prompter.warn(amountRefusal(QStringLiteral("Ödeme Tutarı"), input.amount));
        return false;
    }
    if (*amount <= Money()) {
        prompter.inform(QStringLiteral("Lütfen Tutar Giriniz."));
        return false;
    }
    if (input.type.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("Lütfen Ödeme Türü Giriniz."));
        return false;
    }
    LedgerRepository(m_context.db())
        .pay({m_patient->no, patientName(), *amount, input.type, input.note,
              QDateTime(input.date, QTime(input.time.hour(), input.time.minute()))});
    return true;
}

// A blank discount counts as zero, and a price or discount that cannot be parsed gives no total.
// For example, 500 with 50 off gives 450, and 500 with no discount gives 500.
std::optional<Money> LedgerWorkflow::chargeTotal(const QString &price, const QString &discount)
{
    const std::optional<Money> listed = MoneyInput::parse(price);
    const std::optional<Money> off =
        discount.trimmed().isEmpty() ? std::optional<Money>(Money()) : MoneyInput::parse(discount);
    if (!listed || !off)
        return std::nullopt;
    return *listed - *off;
}

bool LedgerWorkflow::charge(const ChargeInput &input)
{
    if (!requirePatient())
        return false;
    Prompter &prompter = m_context.prompter();
    if (input.service.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("Lütfen İşlem Seçiniz."));
        return false;
    }
    // The price is checked on its own first, so that when chargeTotal then fails the fault can
    // only lie in the discount.
    if (!MoneyInput::parse(input.price)) {
        prompter.warn(amountRefusal(QStringLiteral("İşlem Tutarı"), input.price));
        return false;
    }
    const std::optional<Money> total = chargeTotal(input.price, input.discount);
    if (!total) {
        prompter.warn(amountRefusal(QStringLiteral("İndirim"), input.discount));
        return false;
    }
    // A discount above the price would book a negative charge; a charge of nothing moves no
    // balance.
    if (*total < Money()) {
        prompter.inform(QStringLiteral("İndirim, İşlem Tutarından büyük olamaz."));
        return false;
    }
    if (total->isZero()) {
        prompter.inform(MoneyInput::zeroText(QStringLiteral("Toplam Tutar")));
        return false;
    }
    // The description repeats the service's name, which the charge row keeps whole: a name
    // too long for the description field is shortened there.
    constexpr qsizetype DescriptionLimit = 255;
    const QString head = QStringLiteral("İşlem Adı:");
    const QString tail = QStringLiteral(" Tutar:") + total->toDisplay() +
                         QStringLiteral(" İndirim: ") + input.discount.trimmed();
    // Only the service name is shortened, so the head and tail stay whole. With a 10-character
    // head and a 30-character tail, at most 215 characters of the name are kept.
    const QString description =
        head + input.service.left(DescriptionLimit - head.size() - tail.size()) + tail;
    LedgerRepository(m_context.db())
        .charge({m_patient->no, patientName(), input.service, *total, description,
                 m_context.clock().now()});
    return true;
}

// Maps the repository's answer to an Outcome and a message. Cancellable gives Done with no
// message. A note with no charge is Refused. The other cases mean the row changed elsewhere and
// give Outdated. NoSuchRow, and any value not listed, falls through to the final message.
LedgerWorkflow::Outcome LedgerWorkflow::refusal(LedgerRepository::CancelOutcome outcome)
{
    using Cancel = LedgerRepository::CancelOutcome;
    Prompter &prompter = m_context.prompter();
    switch (outcome) {
    case Cancel::Cancellable:
        return Outcome::Done;
    case Cancel::IsCancellation:
        prompter.inform(QStringLiteral("Bu satır bir iptal kaydıdır; iptal kayıtları iptal "
                                       "edilemez."));
        return Outcome::Outdated;
    case Cancel::AlreadyCancelled:
        prompter.inform(QStringLiteral("Bu satır bu arada başka bir istasyonda iptal edilmiş; "
                                       "yeniden iptal edilmedi."));
        return Outcome::Outdated;
    case Cancel::NoCharge:
        prompter.inform(
            QStringLiteral("Bu notun ait olduğu işlem kaydı bulunamadı; not iptal edilemez."));
        return Outcome::Refused;
    case Cancel::NoPatient:
        prompter.inform(QStringLiteral("Hasta kaydı bulunamadı; başka bir istasyonda silinmiş "
                                       "olabilir. İptal kaydedilmedi."));
        return Outcome::Outdated;
    case Cancel::NoSuchRow:
        break;
    }
    prompter.inform(QStringLiteral("Seçilen satır bulunamadı; başka bir istasyonda silinmiş "
                                   "olabilir. İptal kaydedilmedi."));
    return Outcome::Outdated;
}

LedgerWorkflow::Outcome LedgerWorkflow::canCancel(const ShownRow &row)
{
    Prompter &prompter = m_context.prompter();
    // An id of 0 means no row is selected.
    if (row.id == 0) {
        prompter.inform(QStringLiteral("Lütfen iptal edilecek satırı listeden seçiniz."));
        return Outcome::Refused;
    }
    // These checks use the row as shown and touch no database; the repository check after them
    // catches changes made by another station since the list was loaded.
    if (row.cancellation) {
        prompter.inform(QStringLiteral("Bu satır bir iptal kaydıdır; iptal kayıtları iptal "
                                       "edilemez."));
        return Outcome::Refused;
    }
    if (row.cancelled) {
        prompter.inform(QStringLiteral("Bu satır daha önce iptal edilmiş; bir satır yalnızca "
                                       "bir kez iptal edilebilir."));
        return Outcome::Refused;
    }
    return refusal(LedgerRepository(m_context.db()).cancellable(row.id));
}

LedgerWorkflow::Outcome LedgerWorkflow::cancel(const ShownRow &row, const QString &reason)
{
    // The checks run again before the reason is asked for, so a row that is no longer cancellable
    // is reported first.
    if (const Outcome shown = canCancel(row); shown != Outcome::Done)
        return shown;
    if (reason.trimmed().isEmpty()) {
        m_context.prompter().inform(QStringLiteral("Lütfen İptal Nedenini Giriniz."));
        return Outcome::Refused;
    }
    // The repository's cancel gives its own answer, because the row may change between the check
    // and the write. The reason is stored trimmed.
    return refusal(LedgerRepository(m_context.db())
                       .cancel({row.id, reason.trimmed(), m_context.clock().now()}));
}

// Without a patient a default Patient is used, and its number is passed to the payments query.
ReportDocument LedgerWorkflow::report() const
{
    QList<LedgerPrintRow> rows;
    const Patient patient = m_patient.value_or(Patient());
    const SqlStatement payments = LedgerRepository(m_context.db()).paymentsQuery(patient.no);
    // Fields are read by position: 0 description, 1 amount in units (NULL means no amount), 2
    // type, 3 moment, 4 the cancelling entry, 7 the entry it cancels. A row that is both cancelled
    // and a counter-entry counts as cancelled, as in LedgerModel.
    for (const QSqlRecord &row : m_context.db().records(payments.sql, payments.params))
        rows.append({row.value(0).toString(),
                     row.isNull(1) ? std::nullopt
                                   : std::optional(Money::fromUnits(row.value(1).toLongLong())),
                     row.value(2).toString(), DateText::fromSqlStamp(row.value(3)),
                     !row.isNull(4)   ? LedgerPrintRow::State::Cancelled
                     : !row.isNull(7) ? LedgerPrintRow::State::Cancellation
                                      : LedgerPrintRow::State::Standing});
    return LedgerReport::build(ClinicIdentity::load(m_context.db()), patient, rows,
                               m_context.clock().now());
}
