/*
 * Tests the patient's ledger through LedgerWorkflow and LedgerRepository, each test on a fresh
 * ClinicFixture database with one registered patient. A test calls charge, pay or cancel on the
 * workflow, then reads back the prompter's last message, the rows of ODEME_CIZELGESI, the stored
 * balance and the LedgerFigures. The fixture's clock stamps charge rows and cancellations, while
 * payments carry their own date and time, and every refusal is read from the fixture's prompter.
 * The *_data slots feed their matching slot through QFETCH, one run per row. One test makes
 * inserts fail through a trigger and checks the stored balance against a sum over the rows after
 * every step.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "PrintedText.h"
#include "core/MoneyInput.h"
#include "db/LedgerRepository.h"
#include "db/ServiceRepository.h"
#include "screens/accounts/LedgerWorkflow.h"

#include <QRandomGenerator>
#include <QTest>

// The patient's account: charges, payments, the balance kept with them, and the figures the
// ledger shows.
class TestLedger : public QObject
{
    Q_OBJECT

    static std::optional<Patient> patientOf(ClinicFixture &clinic)
    {
        const qint64 no = ClinicRecords::patient(clinic.db(), QStringLiteral("AYŞE"),
                                                 QStringLiteral("12345678901"));
        // The slots dereference the result without checking it, so they rely on the patient just
        // written being found by its number.
        return PatientRepository(clinic.db()).findByNo(no);
    }

    static Money balance(ClinicFixture &clinic, qint64 patientNo)
    {
        // The balance kept with the patient, not worked out from the rows; balanceKeepsToTheRows
        // compares it with fromRows.
        return LedgerRepository(clinic.db()).balance(patientNo);
    }

    // Charges less payments, summed from the rows.
    static Money fromRows(ClinicFixture &clinic, qint64 patientNo)
    {
        // A row with a non-empty ISLEM_ADI is a charge and adds its TUTAR. Every other row
        // subtracts coalesce(TUTAR, 0). A note row has a NULL ISLEM_ADI, so NULL <> '' sends it to
        // ELSE, and its NULL TUTAR subtracts 0. Example: charge 600, its note and a payment of 200
        // give 600 - 0 - 200 = 400. The outer coalesce gives 0 for a patient with no rows.
        return Money::fromUnits(
            clinic.db()
                .scalar(QStringLiteral("SELECT coalesce(sum(CASE WHEN ISLEM_ADI <> '' THEN TUTAR "
                                       "ELSE -coalesce(TUTAR, 0) END), 0) FROM ODEME_CIZELGESI "
                                       "WHERE HASTA_NO = ?"),
                        {patientNo})
                .toLongLong());
    }

    static int rowCount(ClinicFixture &clinic)
    {
        // Counts every patient's rows; it is only used where one patient has rows, so a change in
        // it means something was written.
        return clinic.db().scalar(QStringLiteral("SELECT count(*) FROM ODEME_CIZELGESI")).toInt();
    }

    // Defaults are a cash payment with the note "not" at 10.03.2026 10:30. The cancellation test
    // finds this payment by that note.
    static LedgerWorkflow::PaymentInput payment(const QString &amount,
                                                const QString &type = QStringLiteral("NAKİT"))
    {
        return {amount, type, QStringLiteral("not"), QDate(2026, 3, 10), QTime(10, 30)};
    }

private slots:
    void chargeTotals_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("total"); // empty: no total
        // Amounts are typed with a dot for thousands and a comma for decimals: 1500 - 200 gives
        // "1.300,00".
        QTest::newRow("discounted") << "1.500,00"
                                    << "200"
                                    << "1.300,00";
        // An empty discount counts as zero.
        QTest::newRow("no discount box") << "1500"
                                         << ""
                                         << "1.500,00";
        // chargeTotal alone does not refuse a discount above the price: 100 - 150,50 gives -50,50.
        // charge is what refuses it (see chargeChecks).
        QTest::newRow("discount above price") << "100"
                                              << "150,50"
                                              << "-50,50";
        // Text that is not an amount gives no total; slot 82 maps that to an empty string.
        QTest::newRow("price not an amount") << "on beş"
                                             << "0,00"
                                             << "";
        // The digits are followed by two letters, not zeros.
        QTest::newRow("discount not an amount") << "1.500,00"
                                                << "2oo"
                                                << "";
    }
    void chargeTotals()
    {
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QString, total);
        const std::optional<Money> computed = LedgerWorkflow::chargeTotal(price, discount);
        // nullopt becomes an empty QString, so one string column covers both a total and no total.
        QCOMPARE(computed ? computed->toDisplay() : QString(), total);
    }

    // A charge never lowers the balance: no sign, no discount above the price, no charge of
    // nothing; nothing is written.
    void chargeChecks_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("message");
        // The expected message is built with the same amountRefusal the workflow uses, so the row
        // checks which field label and which typed text it was given.
        QTest::newRow("negative price")
            << "-500"
            << "0,00"
            << LedgerWorkflow::amountRefusal(QStringLiteral("İşlem Tutarı"),
                                             QStringLiteral("-500"));
        QTest::newRow("negative discount")
            << "500"
            << "-100"
            << LedgerWorkflow::amountRefusal(QStringLiteral("İndirim"), QStringLiteral("-100"));
        // The over-price discount that chargeTotal allowed above is refused here.
        QTest::newRow("discount above price")
            << "100"
            << "150,50" << QStringLiteral("İndirim, İşlem Tutarından büyük olamaz.");
        // 100 - 100 = 0 is refused through MoneyInput's zero message under the "Toplam Tutar"
        // label.
        QTest::newRow("all discounted")
            << "100"
            << "100" << MoneyInput::zeroText(QStringLiteral("Toplam Tutar"));
    }
    void chargeChecks()
    {
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QString, message);
        // A fresh fixture per data row makes the row count of 0 below meaningful.
        ClinicFixture clinic;
        const std::optional<Patient> patient = patientOf(clinic);
        LedgerWorkflow ledger(clinic.context(), patient);
        // The charge input is name, price and discount, in that order.
        QVERIFY(!ledger.charge({QStringLiteral("Muayene"), price, discount}));
        QCOMPARE(clinic.prompter.lastText(), message);
        QCOMPARE(rowCount(clinic), 0);
        // A refused charge leaves the stored balance at Money(), the value it has before any
        // charge.
        QCOMPARE(balance(clinic, patient->no), Money());
    }

    // A charge writes its row and its note row and raises the balance.
    void chargeWritesTwoRowsAndRaisesTheBalance()
    {
        ClinicFixture clinic;
        const std::optional<Patient> patient = patientOf(clinic);
        LedgerWorkflow ledger(clinic.context(), patient);
        // A missing service name is refused even with a valid price, and nothing is written.
        QVERIFY(!ledger.charge({QString(), QStringLiteral("100"), QString()}));
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Lütfen İşlem Seçiniz."));
        QVERIFY(ledger.charge(
            {QStringLiteral("Detaylı USG"), QStringLiteral("1.500,00"), QStringLiteral("200")}));
        // 1.500,00 less 200.
        QCOMPARE(balance(clinic, patient->no), Money::fromLira(1300));
        // Ordering by ID puts the charge row before its note row.
        const QList<QSqlRecord> rows =
            clinic.db().records(QStringLiteral("SELECT ISLEM_ADI, TUTAR, ACIKLAMA, HASTA_ADI, "
                                               "TARIH FROM ODEME_CIZELGESI ORDER BY ID"));
        QCOMPARE(rows.size(), 2);
        // Both rows carry the formatted total but the discount as it was typed ("200", not
        // "200,00").
        const QString description =
            QStringLiteral("İşlem Adı:Detaylı USG Tutar:1.300,00 İndirim: 200");
        QCOMPARE(rows[0].value(0).toString(), QStringLiteral("Detaylı USG"));
        QCOMPARE(rows[0].value(1).toLongLong(), Money::fromLira(1300).units());
        // The note row has NULL name and amount, which is why fromRows uses coalesce and does not
        // count it as a charge.
        QVERIFY(rows[1].value(0).isNull());
        QVERIFY(rows[1].value(1).isNull());
        for (const QSqlRecord &row : rows) {
            QCOMPARE(row.value(2).toString(), description);
            QCOMPARE(row.value(3).toString(), QStringLiteral("AYŞE YILMAZ"));
            // Both rows take the fixture clock's moment.
            QCOMPARE(row.value(4).toString(), QStringLiteral("2026-03-10T10:00:00"));
        }
        const LedgerFigures figures = LedgerRepository(clinic.db()).figures(patient->no);
        QCOMPARE(figures.lastChargeName, QStringLiteral("Detaylı USG"));
        QCOMPARE(figures.lastChargeAmount, std::optional(Money::fromLira(1300)));
    }

    void paymentChecks_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        // Empty, blank and zero amounts all get the same "no amount" message, not amountRefusal.
        const QString noAmount = QStringLiteral("Lütfen Tutar Giriniz.");
        QTest::newRow("empty") << ""
                               << "NAKİT" << noAmount;
        QTest::newRow("blank") << "   "
                               << "NAKİT" << noAmount;
        QTest::newRow("zero") << "0,00"
                              << "NAKİT" << noAmount;
        QTest::newRow("negative") << "-50"
                                  << "NAKİT"
                                  << LedgerWorkflow::amountRefusal(QStringLiteral("Ödeme Tutarı"),
                                                                   QStringLiteral("-50"));
        // A third decimal is refused with amountRefusal, like a negative amount or text.
        QTest::newRow("three decimals")
            << "50,125"
            << "NAKİT"
            << LedgerWorkflow::amountRefusal(QStringLiteral("Ödeme Tutarı"),
                                             QStringLiteral("50,125"));
        QTest::newRow("not a number")
            << "yüz"
            << "NAKİT"
            << LedgerWorkflow::amountRefusal(QStringLiteral("Ödeme Tutarı"), QStringLiteral("yüz"));
        // A type made only of a blank counts as no type.
        QTest::newRow("no type") << "100"
                                 << " "
                                 << "Lütfen Ödeme Türü Giriniz.";
    }
    void paymentChecks()
    {
        QFETCH(QString, amount);
        QFETCH(QString, type);
        QFETCH(QString, message);
        ClinicFixture clinic;
        const std::optional<Patient> patient = patientOf(clinic);
        LedgerWorkflow ledger(clinic.context(), patient);
        // A charge of 600 first leaves something to pay and two rows. A refused payment must leave
        // exactly those two rows and the 600.
        QVERIFY(ledger.charge({QStringLiteral("Muayene"), QStringLiteral("600"), QString()}));
        QVERIFY(!ledger.pay(payment(amount, type)));
        QCOMPARE(clinic.prompter.lastText(), message);
        QCOMPARE(rowCount(clinic), 2);
        QCOMPARE(balance(clinic, patient->no), Money::fromLira(600));
    }

    void paymentsLowerTheBalance()
    {
        ClinicFixture clinic;
        const std::optional<Patient> patient = patientOf(clinic);
        LedgerWorkflow ledger(clinic.context(), patient);
        // Nothing owed: no payment.
        QVERIFY(!ledger.canTakePayment());
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral(
                     "Lütfen Önce İşlem girip Bekleyen Ödemenin mevcut olduğundan emin olunuz."));
        QVERIFY(ledger.charge({QStringLiteral("Muayene"), QStringLiteral("600,00"), QString()}));
        QVERIFY(ledger.canTakePayment());
        // More than is owed is taken, and leaves the patient in credit.
        QVERIFY(ledger.pay(payment(QStringLiteral("1.000,00"), QStringLiteral("KREDİ KARTI "))));
        // 600 - 1.000,00 = -400,00. The type was taken even with its trailing blank.
        QCOMPARE(balance(clinic, patient->no).toDisplay(), QStringLiteral("-400,00"));
        // With the balance below zero nothing is owed, so no payment is allowed.
        QVERIFY(!ledger.canTakePayment());

        // A payment dated the evening before sorts below today's rows.
        LedgerWorkflow::PaymentInput yesterday = payment(QStringLiteral("50"));
        yesterday.date = QDate(2026, 3, 9);
        yesterday.time = QTime(23, 30);
        // Writing 100 lira straight into the stored balance column makes something owed again
        // before the next payment.
        clinic.db().exec(QStringLiteral("UPDATE Hastalar SET BEKLEYENODEME = ? WHERE no = ?"),
                         {Money::fromLira(100).units(), patient->no});
        QVERIFY(ledger.pay(yesterday));
        // There are four rows, yet three are listed: the charge row itself is left out, and its
        // note row gives the 10:00 entry. The list runs newest first, so the previous evening
        // comes last.
        const SqlStatement listed = LedgerRepository(clinic.db()).paymentsQuery(patient->no);
        QStringList moments;
        for (const QSqlRecord &row : clinic.db().records(listed.sql, listed.params))
            moments << row.value(3).toString();
        QCOMPARE(moments, (QStringList{"2026-03-10T10:30:00", "2026-03-10T10:00:00",
                                       "2026-03-09T23:30:00"}));
        // 1.000 + 50.
        QCOMPARE(LedgerRepository(clinic.db()).figures(patient->no).paid, Money::fromLira(1050));
    }

    // Whatever happens, the stored balance is the charges less the payments: a write that
    // fails changes neither.
    void balanceKeepsToTheRows()
    {
        ClinicFixture clinic;
        const std::optional<Patient> patient = patientOf(clinic);
        // A BEFORE INSERT trigger raises "disk dolu" for any row whose ACIKLAMA contains HATA. A
        // charge named HATA carries the name into its description, and a payment carries the note.
        TestSql::failWrites(clinic.db(), QStringLiteral("BEFORE INSERT"),
                            QStringLiteral("ODEME_CIZELGESI"), QStringLiteral("disk dolu"),
                            QStringLiteral("NEW.ACIKLAMA LIKE '%HATA%'"));
        LedgerWorkflow ledger(clinic.context(), patient);
        // A fixed seed makes the 60 steps the same on every run.
        QRandomGenerator random(20260310);
        int failures = 0;
        for (int step = 0; step < 60; ++step) {
            // bounded's upper bound is exclusive, so amounts run from 1 to 1999.
            const QString amount = QString::number(random.bounded(1, 2000));
            // About one step in six is made to fail.
            const bool fails = random.bounded(6) == 0;
            try {
                if (random.bounded(2) == 0) {
                    ledger.charge({fails ? QStringLiteral("HATA") : QStringLiteral("Muayene"),
                                   amount, QString()});
                } else {
                    LedgerWorkflow::PaymentInput input = payment(amount);
                    if (fails)
                        input.note = QStringLiteral("HATA");
                    // A payment when nothing is owed may be refused without writing. The check
                    // below must hold either way.
                    ledger.pay(input);
                }
            } catch (const DatabaseError &) {
                ++failures;
            }
            // After every step, failed ones included, the stored balance must equal the sum over
            // the rows. A row written without its balance change, or the other way round, breaks
            // this.
            QCOMPARE(balance(clinic, patient->no), fromRows(clinic, patient->no));
        }
        // Without at least one failure, the loop would not test failed writes at all.
        QVERIFY(failures > 0);
    }

    void figuresOfAPatient()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        const qint64 patient =
            ClinicRecords::patient(db, QStringLiteral("AYŞE"), QStringLiteral("12345678901"));
        const qint64 other =
            ClinicRecords::patient(db, QStringLiteral("FATMA"), QStringLiteral("10000000146"));
        // 3 + 1 + 2 + 1 = 7 admissions for the patient.
        const std::pair<QString, int> admissions[] = {{Admission::Done, 3},
                                                      {Admission::Waiting, 1},
                                                      {Admission::Cancelled, 2},
                                                      {Admission::NotCome, 1}};
        int protocol = 1;
        for (const auto &[status, count] : admissions)
            for (int i = 0; i < count; ++i) {
                ClinicRecords::AdmissionRow row;
                row.patientNo = patient;
                row.day = clinic.clock.today();
                row.status = status;
                // Gives each admission its own protocol number, 7000000001 to 7000000007.
                row.protocolNo = QString::number(7000000000 + protocol++);
                ClinicRecords::admission(db, row);
            }
        // The other patient's admission must not be counted.
        ClinicRecords::AdmissionRow others;
        others.patientNo = other;
        others.status = Admission::Done;
        ClinicRecords::admission(db, others);

        // The service's list price is 2.500.
        const qint64 service = ServiceRepository(db).add(
            {0, QStringLiteral("Detaylı USG"), Money::fromLira(2500), {}, {}, {}});
        // Three examinations: one billed at 2.000, one control visit not billed, and one control
        // visit billed at 0.
        const std::tuple<qint64, int, int, qint64> examinations[] = {
            // FATURA_HIZMET_NO, KONTROL, FATURALI, FATURA_FIYATI (lira)
            {service, 0, 1, 2000},
            {service, 1, 0, 2500},
            {Service::ControlVisitNo, 1, 1, 0}};
        for (const auto &[serviceNo, control, billed, price] : examinations)
            ClinicRecords::examination(
                db, {{QStringLiteral("HASTA_NO"), patient},
                     {QStringLiteral("FATURA_HIZMET_NO"), serviceNo},
                     {QStringLiteral("KONTROL"), control},
                     {QStringLiteral("FATURALI"), billed},
                     {QStringLiteral("FATURA_FIYATI"), Money::fromLira(price).units()}});
        // The other patient's examination must not be counted.
        ClinicRecords::examination(db, {{QStringLiteral("HASTA_NO"), other}});
        // Prescriptions are matched through MusteriNo, which holds the patient number as text.
        db.insert(QStringLiteral("ANA_Receteler"),
                  {{QStringLiteral("MusteriNo"), QString::number(patient)}});

        const LedgerFigures figures = LedgerRepository(db).figures(patient);
        QCOMPARE(figures.admissions, 7);
        QCOMPARE(figures.admissionsDone, 3);
        QCOMPARE(figures.admissionsWaiting, 1);
        QCOMPARE(figures.admissionsCancelled, 2);
        QCOMPARE(figures.admissionsNotCome, 1);
        // Two have KONTROL set, two have FATURALI set, and the total is 2.000 + 2.500 + 0.
        QCOMPARE(figures.examinations, 3);
        QCOMPARE(figures.controlExaminations, 2);
        QCOMPARE(figures.billedExaminations, 2);
        QCOMPARE(figures.unbilledExaminations, 1);
        QCOMPARE(figures.examinationTotal, Money::fromLira(4500));
        // 2 × 2.500 + the control visit's list price 0, less what was billed.
        QCOMPARE(figures.discountTotal, Money::fromLira(500));
        QCOMPARE(figures.prescriptions, 1);
        // The patient has no ledger rows, so there is no last charge.
        QVERIFY(!figures.lastChargeAmount);
    }

    // "İPTAL ET" refused: what the user is told, whether the ledger must read its rows again,
    // and that nothing is written. The rows: a charge of 600 (its note row), a payment of 200,
    // and a payment of 50 cancelled before (its counter-entry).
    void cancelRefusals_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("outcome");
        // The outcome is kept as an int so the QTest column needs no registered enum type.
        const int refused = int(LedgerWorkflow::Outcome::Refused);
        const int outdated = int(LedgerWorkflow::Outcome::Outdated);
        QTest::newRow("no row chosen")
            << "none"
            << "yanlış"
            << "Lütfen iptal edilecek satırı listeden seçiniz." << refused;
        QTest::newRow("counter-entry")
            << "counter-entry"
            << "yanlış"
            << "Bu satır bir iptal kaydıdır; iptal kayıtları iptal edilemez." << refused;
        QTest::newRow("shown cancelled")
            << "cancelled"
            << "yanlış"
            << "Bu satır daha önce iptal edilmiş; bir satır yalnızca bir kez iptal edilebilir."
            << refused;
        // Outdated means the row changed in the database after it was shown. Nothing is written.
        QTest::newRow("cancelled meanwhile elsewhere")
            << "cancelled elsewhere"
            << "yanlış"
            << "Bu satır bu arada başka bir istasyonda iptal edilmiş; yeniden iptal edilmedi."
            << outdated;
        QTest::newRow("patient deleted elsewhere")
            << "patient deleted"
            << "yanlış"
            << "Hasta kaydı bulunamadı; başka bir istasyonda silinmiş olabilir. İptal "
               "kaydedilmedi."
            << outdated;
        // A note row with no ISLEM_ID has no charge to belong to.
        QTest::newRow("note of an unknown charge")
            << "unlinked note"
            << "yanlış"
            << "Bu notun ait olduğu işlem kaydı bulunamadı; not iptal edilemez." << refused;
        QTest::newRow("no reason") << "payment"
                                   << ""
                                   << "Lütfen İptal Nedenini Giriniz." << refused;
        // A reason made only of blanks and tabs counts as no reason.
        QTest::newRow("blank reason") << "note"
                                      << " \t "
                                      << "Lütfen İptal Nedenini Giriniz." << refused;
    }
    void cancelRefusals()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QFETCH(int, outcome);
        ClinicFixture clinic;
        const std::optional<Patient> patient = patientOf(clinic);
        LedgerWorkflow ledger(clinic.context(), patient);
        QVERIFY(ledger.charge({QStringLiteral("Muayene"), QStringLiteral("600"), QString()}));
        QVERIFY(ledger.pay(payment(QStringLiteral("200"))));
        QVERIFY(ledger.pay(payment(QStringLiteral("50"))));
        // Returns the newest ID that matches the condition.
        const auto id = [&](const QString &condition) {
            return clinic.db()
                .scalar(QStringLiteral("SELECT max(ID) FROM ODEME_CIZELGESI WHERE ") + condition)
                .toLongLong();
        };
        // Only note rows carry ISLEM_ID, the link to their charge.
        const qint64 note = id(QStringLiteral("ISLEM_ID IS NOT NULL"));
        // Amounts are stored at 10000 units a lira: 500000 is the payment of 50, and 2000000 is
        // the payment of 200.
        const qint64 cancelledPayment = id(QStringLiteral("TUTAR = 500000"));
        const qint64 open = id(QStringLiteral("TUTAR = 2000000"));
        // Cancelling the 50 first gives a cancelled row and its counter-entry to choose from.
        QCOMPARE(ledger.cancel({cancelledPayment, false, false}, QStringLiteral("çift giriş")),
                 LedgerWorkflow::Outcome::Done);
        // The counter-entry points back to the row it cancels through IPTAL_EDILEN_ID.
        const qint64 counterEntry = id(QStringLiteral("IPTAL_EDILEN_ID IS NOT NULL"));

        LedgerWorkflow::ShownRow row;
        if (chosen == u"counter-entry") {
            // The two flags say how the grid showed the row: as cancelled, and as a counter-entry.
            row = {counterEntry, false, true};
        } else if (chosen == u"cancelled") {
            row = {cancelledPayment, true, false};
        } else if (chosen == u"cancelled elsewhere") {
            // The row was shown open, but another connection cancels it first, so the workflow
            // must report Outdated.
            row = {open, false, false};
            LedgerRepository(*clinic.openSecondConnection())
                .cancel({open, QStringLiteral("öbür istasyon"), clinic.clock.now()});
        } else if (chosen == u"patient deleted") {
            row = {open, false, false};
            PatientRepository(*clinic.openSecondConnection()).remove(patient->no);
        } else if (chosen == u"unlinked note") {
            // A note written with no ISLEM_ID.
            row = {clinic.db().insert(QStringLiteral("ODEME_CIZELGESI"),
                                      {{QStringLiteral("HASTA_NO"), patient->no},
                                       {QStringLiteral("ACIKLAMA"), QStringLiteral("eski not")}})};
        } else if (chosen == u"payment") {
            // Only the ID is given; the row counts as shown open and not a counter-entry.
            row = {open};
        } else if (chosen == u"note") {
            row = {note};
        }
        // Taken after the setup writes, so the checks below see only what the refused cancel did.
        const int rows = rowCount(clinic);
        const Money owed = balance(clinic, patient->no);
        clinic.prompter.clear();

        QCOMPARE(int(ledger.cancel(row, reason)), outcome);
        // Exactly one message, so a refusal must not also raise a second prompt.
        QCOMPARE(clinic.prompter.texts(), QStringList{message});
        QCOMPARE(rowCount(clinic), rows);
        QCOMPARE(balance(clinic, patient->no), owed);
    }

    // A cancelled charge and a cancelled payment: the reason as typed (without the blanks
    // around it), the moment of the cancellation, the balance moved back, the figures, and the
    // printed ledger, which lists the cancellations and counts neither them nor what they
    // cancel.
    void cancellationsInTheFiguresAndThePrintedLedger()
    {
        ClinicFixture clinic;
        const std::optional<Patient> patient = patientOf(clinic);
        LedgerWorkflow ledger(clinic.context(), patient);
        QVERIFY(ledger.charge({QStringLiteral("Muayene"), QStringLiteral("600"), QString()}));
        // The second charge is then stamped 10:01, as its printed counter-entry shows.
        clinic.clock.advanceSeconds(60);
        QVERIFY(ledger.charge(
            {QStringLiteral("Detaylı USG"), QStringLiteral("1.500,00"), QStringLiteral("200")}));
        QVERIFY(ledger.pay(payment(QStringLiteral("1.000"))));
        LedgerWorkflow::PaymentInput wrong = payment(QStringLiteral("250"), QStringLiteral("ÇEK"));
        wrong.time = QTime(10, 45);
        QVERIFY(ledger.pay(wrong));
        const SqlStatement listed = LedgerRepository(clinic.db()).paymentsQuery(patient->no);
        // Column 0 holds the description and column 6 the row ID. Returns 0 when no row matches.
        const auto rowOf = [&](const QString &description) {
            for (const QSqlRecord &row : clinic.db().records(listed.sql, listed.params))
                if (row.value(0).toString().startsWith(description))
                    return row.value(6).toLongLong();
            return qint64(0);
        };
        // The cancellations are stamped 11.03.2026 09:15 and 09:16.
        clinic.clock.set(QDateTime(QDate(2026, 3, 11), QTime(9, 15)));
        // The reason is given with blanks around it; the printed line shows it trimmed.
        QCOMPARE(ledger.cancel({rowOf(QStringLiteral("İşlem Adı:Detaylı USG"))},
                               QStringLiteral("  yanlış hizmet ")),
                 LedgerWorkflow::Outcome::Done);
        clinic.clock.advanceSeconds(60);
        QCOMPARE(ledger.cancel({rowOf(QStringLiteral("not"))}, QStringLiteral("çek karşılıksız")),
                 LedgerWorkflow::Outcome::Done);
        QVERIFY(clinic.prompter.messages().isEmpty());

        // Charges 600 + 1.300 less the cancelled 1.300; payments 1.000 + 250 less the cancelled
        // 250. That leaves 600 - 1.000.
        QCOMPARE(balance(clinic, patient->no), Money::fromLira(600 - 1000));
        const LedgerFigures figures = LedgerRepository(clinic.db()).figures(patient->no);
        QCOMPARE(figures.paid, Money::fromLira(1000));
        // With Detaylı USG cancelled, the last charge falls back to Muayene.
        QCOMPARE(figures.lastChargeName, QStringLiteral("Muayene"));
        QCOMPARE(figures.lastChargeAmount, std::optional(Money::fromLira(600)));

        const ReportDocument printed = ledger.report();
        // Newest first: the two cancellations of 11.03, then the payments, then the charge notes.
        // A counter-entry names the row it cancels with that row's own moment, and a cancelled row
        // is marked (İPTAL EDİLDİ). A note has no columns, and the Muayene note ends in "İndirim:
        // " because no discount was typed.
        QCOMPARE(printedLines(printed, BandKind::Detail),
                 (QStringList{
                     "ÖDEME İPTALİ: ÇEK 250,00 (10.03.2026 10:45) - Neden: çek karşılıksız | İPTAL "
                     "| 11.03.2026 09:16 | 250,00",
                     "İŞLEM İPTALİ: Detaylı USG 1.300,00 (10.03.2026 10:01) - Neden: yanlış hizmet "
                     "| İPTAL | 11.03.2026 09:15 | 1.300,00",
                     "not (İPTAL EDİLDİ) | ÇEK | 10.03.2026 10:45 | 250,00",
                     "not | NAKİT | 10.03.2026 10:30 | 1.000,00",
                     "İşlem Adı:Detaylı USG Tutar:1.300,00 İndirim: 200 (İPTAL EDİLDİ)",
                     "İşlem Adı:Muayene Tutar:600,00 İndirim: "}));
        // The sum leaves out both the cancelled 250 and its counter-entry.
        QCOMPARE(printedLines(printed, BandKind::Summary),
                 QStringList{"TOPLAM ÖDENEN TUTAR : | 1.000,00"});
    }

    // The copy opened from the main menu has no patient until one is chosen.
    void nothingWithoutAPatient()
    {
        ClinicFixture clinic;
        const std::optional<Patient> none;
        LedgerWorkflow ledger(clinic.context(), none);
        const QString choose =
            QStringLiteral("Lütfen önce HASTA SEÇ ile çizelgesini açacağınız hastayı seçiniz.");
        QVERIFY(!ledger.canTakePayment());
        QCOMPARE(clinic.prompter.lastText(), choose);
        QVERIFY(!ledger.charge({QStringLiteral("Muayene"), QStringLiteral("100"), QString()}));
        QCOMPARE(clinic.prompter.lastText(), choose);
        // With no patient, every action is refused and no row is written.
        QVERIFY(!ledger.requirePatient());
        QCOMPARE(rowCount(clinic), 0);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestLedger)
#include "tst_ledger.moc"
