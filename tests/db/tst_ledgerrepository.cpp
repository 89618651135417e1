/*
 * Tests how LedgerRepository cancels ledger rows, using a fresh clinic database for every test.
 * Helpers write charges and payments through the repository and read the new row IDs back with
 * plain SQL. Each test then cancels rows and checks three things: the rows in ODEME_CIZELGESI,
 * what the patient's grid query lists, and the stored balance. The cases cover the counter-entry
 * itself, each refusal outcome, a seeded random mix with injected write failures, two threads
 * cancelling the same rows at once, and the migration that links old note rows to their charges.
 * Helpers find new rows by the highest matching ID, so they rely on IDs growing with each insert.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "db/LedgerRepository.h"
#include "db/Migrations.h"

#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <barrier>
#include <map>

using Outcome = LedgerRepository::CancelOutcome;

namespace QTest {
// Lets QCOMPARE print a CancelOutcome by name when a comparison fails. QTest takes ownership of
// the returned string and deletes it, which is why the name is copied with qstrdup.
template <>
char *toString(const Outcome &outcome)
{
    // Indexed by the outcome's integer value, so the order here must follow the order in which the
    // enum declares its values.
    static const char *const names[] = {"Cancellable",      "NoSuchRow", "IsCancellation",
                                        "AlreadyCancelled", "NoCharge",  "NoPatient"};
    return qstrdup(names[int(outcome)]);
}
} // namespace QTest

// Cancelling ledger rows by counter-entries: what is written, what is refused, and the balance
// that always equals the charges less the payments not cancelled, also when two workstations
// cancel the same row at once.
class TestLedgerRepository : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;

    Database &db() { return m_clinic->db(); }
    // Builds a new repository on the shared database at each call. Everything the tests check
    // lives in the database, not in a repository object.
    LedgerRepository ledger() { return LedgerRepository(db()); }

    qint64 patient(const QString &name, const QString &tc)
    {
        return ClinicRecords::patient(db(), name, tc);
    }

    // Charges lira to the patient; the charge row's and its note row's IDs.
    std::pair<qint64, qint64> charge(qint64 patientNo, const QString &service, qint64 lira)
    {
        // Every row gets the same fixed patient name whatever patientNo is. The tests check
        // patients only by HASTA_NO, and compare the name only on the counter-entry.
        ledger().charge({patientNo, QStringLiteral("AYŞE YILMAZ"), service, Money::fromLira(lira),
                         QStringLiteral("İşlem Adı:") + service, m_clinic->clock.now()});
        // The newest row with a service name is the charge just written. Its note row is the one
        // whose ISLEM_ID points back at it.
        const qint64 chargeRow = lastId(QStringLiteral("ISLEM_ADI <> ''"));
        return {chargeRow, db().scalar(QStringLiteral("SELECT ID FROM ODEME_CIZELGESI WHERE "
                                                      "ISLEM_ID = ?"),
                                       {chargeRow})
                               .toLongLong()};
    }

    qint64 pay(qint64 patientNo, qint64 lira, const QString &note = QStringLiteral("not"))
    {
        ledger().pay({patientNo, QStringLiteral("AYŞE YILMAZ"), Money::fromLira(lira),
                      QStringLiteral("KREDİ KARTI "), note, m_clinic->clock.now()});
        // Payments and counter-entries both carry a payment type. The payment just written still
        // has the highest ID among them, because it was the last row inserted.
        return lastId(QStringLiteral("ODEME_TURU <> ''"));
    }

    // The condition is pasted into the SQL as text, so callers pass only literal conditions
    // written in this file.
    qint64 lastId(const QString &condition)
    {
        return db()
            .scalar(QStringLiteral("SELECT max(ID) FROM ODEME_CIZELGESI WHERE ") + condition)
            .toLongLong();
    }

    Outcome cancel(qint64 rowId, const QString &reason = QStringLiteral("yanlış hasta"))
    {
        return ledger().cancel({rowId, reason, m_clinic->clock.now()});
    }

    int rowCount()
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ODEME_CIZELGESI")).toInt();
    }

    // The grid's rows of the patient: ID, whether shown cancelled, whether a counter-entry.
    QStringList shown(qint64 patientNo)
    {
        QStringList rows;
        const SqlStatement listed = ledger().paymentsQuery(patientNo);
        // Reads the grid query's columns by position: 6 is the row's ID, and a non-null 4 or 7
        // marks the row as cancelled or as a counter-entry.
        for (const QSqlRecord &row : db().records(listed.sql, listed.params))
            rows << QStringLiteral("%1%2%3")
                        .arg(row.value(6).toLongLong())
                        .arg(row.isNull(4) ? QString() : QStringLiteral(" iptal edildi"))
                        .arg(row.isNull(7) ? QString() : QStringLiteral(" iptal kaydı"));
        return rows;
    }

private slots:
    // QTest runs init and cleanup around each test function and around each data row of a
    // data-driven one. Row IDs, balances and the clock therefore never carry over between cases.
    void init() { m_clinic = new ClinicFixture; }
    void cleanup()
    {
        delete m_clinic;
        m_clinic = nullptr;
    }

    // A charge is cancelled through its note row (as the patient's grid lists it) or its own
    // row (as the list of every row does), a payment through its row: one counter-entry with
    // the same positive amount, naming the row it takes back, and the balance moved back.
    void cancelWritesACounterEntry_data()
    {
        // chosen picks the row to cancel. The other columns are the expected counter-entry
        // description and the first patient's balance, paid total and last charge name afterwards.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("description");
        QTest::addColumn<qint64>("balanceLira");
        QTest::addColumn<qint64>("paidLira");
        QTest::addColumn<QString>("lastCharge");
        // The first patient is charged 500 and 1300 and pays 400. Cancelling the 1300 charge
        // leaves 500 − 400 = 100 owed and 400 paid, so the last standing charge is the 500 one.
        QTest::newRow("charge by its note")
            << "note"
            << "İŞLEM İPTALİ: Detaylı USG 1.300,00 (10.03.2026 10:00)" << qint64(100) << qint64(400)
            << "Muayene";
        QTest::newRow("charge by its row")
            << "charge"
            << "İŞLEM İPTALİ: Detaylı USG 1.300,00 (10.03.2026 10:00)" << qint64(100) << qint64(400)
            << "Muayene";
        // Cancelling the 400 payment leaves 500 + 1300 = 1800 owed and nothing paid, while the
        // 1300 charge stays the last one.
        QTest::newRow("payment") << "payment"
                                 << "ÖDEME İPTALİ: KREDİ KARTI 400,00 (10.03.2026 10:00)"
                                 << qint64(1800) << qint64(0) << "Detaylı USG";
    }
    void cancelWritesACounterEntry()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, description);
        QFETCH(qint64, balanceLira);
        QFETCH(qint64, paidLira);
        QFETCH(QString, lastCharge);
        const qint64 ayse = patient(QStringLiteral("AYŞE"), QStringLiteral("12345678901"));
        // The second patient's 500 charge shows that cancelling touches only the first patient's
        // balance.
        const qint64 fatma = patient(QStringLiteral("FATMA"), QStringLiteral("10000000146"));
        charge(ayse, QStringLiteral("Muayene"), 500);
        const auto [usg, usgNote] = charge(ayse, QStringLiteral("Detaylı USG"), 1300);
        const qint64 payment = pay(ayse, 400);
        charge(fatma, QStringLiteral("Muayene"), 500);
        const qint64 row = chosen == u"note" ? usgNote : chosen == u"charge" ? usg : payment;
        // IPTAL_EDILEN_ID always names the charge row itself, even when the cancellation was asked
        // for through its note row.
        const qint64 cancelled = chosen == u"payment" ? payment : usg;

        // Moving the clock an hour on separates the counter-entry's own TARIH from the cancelled
        // row's moment, which its description carries.
        m_clinic->clock.advanceSeconds(3600);
        // cancellable reports, without writing anything, the same outcome that cancel then
        // returns.
        QCOMPARE(ledger().cancellable(row), Outcome::Cancellable);
        QCOMPARE(cancel(row, QStringLiteral("yanlış hasta")), Outcome::Cancellable);

        const QList<QSqlRecord> written = db().records(
            QStringLiteral("SELECT HASTA_NO, HASTA_ADI, ISLEM_ADI, TUTAR, ODEME_TURU, ACIKLAMA, "
                           "TARIH, IPTAL_EDILEN_ID, IPTAL_NEDENI, ISLEM_ID FROM ODEME_CIZELGESI "
                           "WHERE IPTAL_EDILEN_ID IS NOT NULL"));
        // Exactly one counter-entry is written. The rows written by charge and pay have a null
        // IPTAL_EDILEN_ID.
        QCOMPARE(written.size(), 1);
        const QSqlRecord &entry = written.first();
        QCOMPARE(entry.value(0).toLongLong(), ayse);
        QCOMPARE(entry.value(1).toString(), QStringLiteral("AYŞE YILMAZ"));
        // The counter-entry has no service name, the same positive amount as the row it takes
        // back, İPTAL as its type and no ISLEM_ID. It is an entry of its own, not a charge or a
        // note.
        QVERIFY(entry.value(2).toString().isEmpty());
        const Money amount = Money::fromLira(chosen == u"payment" ? 400 : 1300);
        QCOMPARE(entry.value(3).toLongLong(), amount.units());
        QCOMPARE(entry.value(4).toString(), QStringLiteral("İPTAL"));
        QCOMPARE(entry.value(5).toString(), description);
        QCOMPARE(entry.value(6).toString(), QStringLiteral("2026-03-10T11:00:00"));
        QCOMPARE(entry.value(7).toLongLong(), cancelled);
        QCOMPARE(entry.value(8).toString(), QStringLiteral("yanlış hasta"));
        QVERIFY(entry.value(9).isNull());

        // The stored balance moves back by exactly the cancelled amount, and the second patient's
        // 500 stays as it was.
        QCOMPARE(ledger().balance(ayse), Money::fromLira(balanceLira));
        QCOMPARE(ledger().balance(fatma), Money::fromLira(500));
        const LedgerFigures figures = ledger().figures(ayse);
        QCOMPARE(figures.paid, Money::fromLira(paidLira));
        QCOMPARE(figures.lastChargeName, lastCharge);

        // The grid: the counter-entry on top with its reason, the row it cancels marked.
        const SqlStatement listed = ledger().paymentsQuery(ayse);
        const QList<QSqlRecord> grid = db().records(listed.sql, listed.params);
        // The grid lists the two note rows, the payment and the counter-entry. Charge rows
        // themselves are not listed.
        QCOMPARE(grid.size(), 4);
        QCOMPARE(grid.first().value(0).toString(),
                 description + QStringLiteral(" - Neden: yanlış hasta"));
        QVERIFY(!grid.first().isNull(7));
        // For a charge, the row marked cancelled in the grid is its note row, whichever of the two
        // rows was used to cancel it.
        const QStringList expectedCancelled{
            QString::number(chosen == u"payment" ? payment : usgNote)};
        QStringList markedCancelled;
        for (const QSqlRecord &row : grid)
            if (!row.isNull(4))
                markedCancelled << row.value(6).toString();
        QCOMPARE(markedCancelled, expectedCancelled);
    }

    // What cannot be cancelled is refused with nothing written: a counter-entry, a row
    // cancelled before (also through the other row of its charge), a note row whose charge is
    // unknown, a row of a patient deleted meanwhile, a row that is not there.
    void refusals_data()
    {
        // case_ picks which prepared row to cancel, and outcome is what both cancellable and
        // cancel must return for it.
        QTest::addColumn<QString>("case_");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("counter-entry") << "counter-entry" << Outcome::IsCancellation;
        QTest::newRow("cancelled payment") << "cancelled payment" << Outcome::AlreadyCancelled;
        QTest::newRow("charge cancelled by its note")
            << "charge cancelled by its note" << Outcome::AlreadyCancelled;
        QTest::newRow("note of an unknown charge") << "unlinked note" << Outcome::NoCharge;
        QTest::newRow("patient deleted") << "patient deleted" << Outcome::NoPatient;
        QTest::newRow("no such row") << "no such row" << Outcome::NoSuchRow;
    }
    void refusals()
    {
        QFETCH(QString, case_);
        QFETCH(Outcome, outcome);
        const qint64 ayse = patient(QStringLiteral("AYŞE"), QStringLiteral("12345678901"));
        const auto [muayene, muayeneNote] = charge(ayse, QStringLiteral("Muayene"), 500);
        const qint64 payment = pay(ayse, 200);
        // Prepares one row for each refusal: the cancelled 200 payment, a 500 charge cancelled
        // through its note, and that charge's counter-entry.
        QCOMPARE(cancel(payment), Outcome::Cancellable);
        QCOMPARE(cancel(muayeneNote), Outcome::Cancellable);
        const qint64 counterEntry = lastId(QStringLiteral("IPTAL_EDILEN_ID IS NOT NULL"));
        // The open 100 payment is still cancellable, so only the deleted patient can make it
        // refused.
        const qint64 open = pay(ayse, 100);
        // A bare row carrying only the patient and a description, with no ISLEM_ID. It stands as a
        // note whose charge is unknown.
        const qint64 unlinked =
            db().insert(QStringLiteral("ODEME_CIZELGESI"),
                        {{QStringLiteral("HASTA_NO"), ayse},
                         {QStringLiteral("ACIKLAMA"), QStringLiteral("eski not")}});
        if (case_ == u"patient deleted")
            PatientRepository(db()).remove(ayse);
        // "charge cancelled by its note" cancels the charge row itself after its note took it
        // back. unlinked + 100 lies above the newest row's ID, so no row has that ID.
        const qint64 row = case_ == u"counter-entry"       ? counterEntry
                           : case_ == u"cancelled payment" ? payment
                           : case_.startsWith(u"charge")   ? muayene
                           : case_ == u"unlinked note"     ? unlinked
                           : case_ == u"patient deleted"   ? open
                                                           : unlinked + 100;
        // The row count and the balance are taken just before the refused call, so any write or
        // any balance change would show.
        const int rows = rowCount();
        const Money balance = ledger().balance(ayse);

        QCOMPARE(ledger().cancellable(row), outcome);
        QCOMPARE(cancel(row), outcome);
        QCOMPARE(rowCount(), rows);
        QCOMPARE(ledger().balance(ayse), balance);
    }

    // Whatever mix of charges, payments and cancellations (refused ones and failed writes
    // among them), the stored balance is the charges less the payments not cancelled, and the
    // figures count the payments not cancelled.
    void balanceIsTheChargesLessThePaymentsNotCancelled()
    {
        const qint64 patients[] = {patient(QStringLiteral("AYŞE"), QStringLiteral("12345678901")),
                                   patient(QStringLiteral("FATMA"), QStringLiteral("10000000146"))};
        // Makes the database reject, with the message "disk dolu", every insert into the ledger
        // whose IPTAL_NEDENI is HATA. Only cancellations given that reason can fail; charges and
        // payments never do.
        TestSql::failWrites(db(), QStringLiteral("BEFORE INSERT"),
                            QStringLiteral("ODEME_CIZELGESI"), QStringLiteral("disk dolu"),
                            QStringLiteral("NEW.IPTAL_NEDENI = 'HATA'"));
        // What each row the grid lists stands for: a charge (through its note row) or a payment.
        struct Standing
        {
            qint64 patientNo;
            bool charge;
            Money amount;
            bool cancelled = false;
        };
        // Keyed by the charge or payment row. listed maps each row a grid shows (a charge's note
        // row, a payment's own row) to that key.
        std::map<qint64, Standing> standing; // by the row cancelled
        std::map<qint64, qint64> listed;     // grid row -> the row it cancels
        QSet<qint64> counterEntries;
        // A fixed seed makes the 150 steps the same on every run, so a failure can be repeated.
        QRandomGenerator random(20260310);
        int cancelled = 0;
        int refused = 0;
        int failed = 0;
        for (int step = 0; step < 150; ++step) {
            m_clinic->clock.advanceSeconds(60);
            const qint64 patientNo = patients[random.bounded(2)];
            const Money amount = Money::fromLira(random.bounded(1, 3000));
            // Values 0–2 write a charge and 3–4 a payment. Values 5–9 try a cancellation once any
            // listed row or counter-entry exists, so about half the steps cancel.
            const int action = random.bounded(10);
            if (action < 3) {
                const auto [chargeRow, note] =
                    charge(patientNo, QStringLiteral("Muayene"), amount.units() / 10000);
                standing[chargeRow] = {patientNo, true, amount};
                listed[note] = chargeRow;
            } else if (action < 5) {
                const qint64 row = pay(patientNo, amount.units() / 10000);
                standing[row] = {patientNo, false, amount};
                listed[row] = row;
            } else if (!listed.empty() || !counterEntries.isEmpty()) {
                // Any row the grids list, counter-entries included.
                QList<qint64> rows(counterEntries.cbegin(), counterEntries.cend());
                for (const auto &[row, target] : listed)
                    rows << row;
                const qint64 row = rows[random.bounded(int(rows.size()))];
                // About one cancellation in five uses the failing reason.
                const bool fails = random.bounded(5) == 0;
                Outcome expected = Outcome::Cancellable;
                // Counter-entries are never in listed, so only ordinary grid rows reach the lookup
                // of their standing.
                if (counterEntries.contains(row))
                    expected = Outcome::IsCancellation;
                else if (standing[listed[row]].cancelled)
                    expected = Outcome::AlreadyCancelled;
                try {
                    QCOMPARE(cancel(row, fails ? QStringLiteral("HATA") : QStringLiteral("yanlış")),
                             expected);
                    // A failing reason must not end in Cancellable without an exception. A refused
                    // cancellation writes nothing, so it returns normally even with that reason.
                    QVERIFY(!fails || expected != Outcome::Cancellable);
                    if (expected == Outcome::Cancellable) {
                        standing[listed[row]].cancelled = true;
                        // Records the counter-entry just written, so a later step can pick it and
                        // expect IsCancellation.
                        counterEntries << lastId(QStringLiteral("IPTAL_EDILEN_ID IS NOT NULL"));
                        ++cancelled;
                    } else {
                        ++refused;
                    }
                } catch (const DatabaseError &error) {
                    // Only a cancellation given the failing reason may throw. Its standing is left
                    // as it was, so the checks below prove the failed write left the balance
                    // unchanged.
                    QVERIFY2(fails, qPrintable(error.message()));
                    ++failed;
                }
            }
            // Rebuilds each patient's expected balance after every step: the charges not cancelled
            // less the payments not cancelled. For example, charges of 500 and 300 with the 300
            // cancelled and a payment of 200 give 300.
            for (const qint64 p : patients) {
                Money owed;
                Money paid;
                for (const auto &[row, entry] : standing)
                    if (entry.patientNo == p && !entry.cancelled)
                        (entry.charge ? owed : paid) += entry.amount;
                QCOMPARE(ledger().balance(p), owed - paid);
                QCOMPARE(ledger().figures(p).paid, paid);
            }
        }
        // Makes sure the seeded run took the cancel, refuse and failed-write paths often enough to
        // mean something.
        QVERIFY(cancelled > 10 && refused > 5 && failed > 0);
    }

    // Two workstations press "İPTAL ET" on the same row at the same moment: one writes the
    // counter-entry, the other is told the row is cancelled, and the balance moves once.
    void twoWorkstationsCancelTheSameRowAtOnce()
    {
        const qint64 ayse = patient(QStringLiteral("AYŞE"), QStringLiteral("12345678901"));
        QList<qint64> rows;
        for (int i = 0; i < 6; ++i) {
            // Six charges of 1000 and six payments of 300. The charges go in by their note rows,
            // the way a grid would cancel them.
            rows << charge(ayse, QStringLiteral("Muayene"), 1000).second;
            rows << pay(ayse, 300);
        }
        const DatabaseLocation location = db().location();
        const QDateTime moment = m_clinic->clock.now();
        // Both threads must arrive before either cancels a row, so each of the 12 rows is
        // contended by the two stations at the same moment.
        std::barrier together(2);
        QList<Outcome> outcomes[2];
        QString failures[2];
        const auto workstation = [&](int station) {
            try {
                // Each station opens its own connection to the same database file, the way a
                // second workstation would.
                Database own;
                own.open(location, false);
                for (const qint64 row : rows) {
                    together.arrive_and_wait();
                    outcomes[station] << LedgerRepository(own).cancel(
                        {row, QStringLiteral("istasyon %1").arg(station), moment});
                }
            } catch (const DatabaseError &error) {
                failures[station] = error.message();
                together.arrive_and_drop(); // the other goes on alone
            }
        };
        std::unique_ptr<QThread> threads[] = {
            std::unique_ptr<QThread>(QThread::create(workstation, 0)),
            std::unique_ptr<QThread>(QThread::create(workstation, 1))};
        for (auto &thread : threads)
            thread->start();
        for (auto &thread : threads)
            QVERIFY(thread->wait(60000));
        // Checked first: if a station failed, its outcome list is short and the indexing below
        // would run past its end.
        QCOMPARE(failures[0], QString());
        QCOMPARE(failures[1], QString());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QList<Outcome> both{outcomes[0][i], outcomes[1][i]};
            // Sorting makes the pair independent of which station won, given that Cancellable
            // orders before AlreadyCancelled.
            std::sort(both.begin(), both.end());
            QCOMPARE(both, (QList<Outcome>{Outcome::Cancellable, Outcome::AlreadyCancelled}));
        }
        // One counter-entry per row and a balance of 6 × 1000 − 6 × 300 taken back to zero show
        // that each row was cancelled once.
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM ODEME_CIZELGESI WHERE "
                                            "IPTAL_EDILEN_ID IS NOT NULL"))
                     .toInt(),
                 rows.size());
        QCOMPARE(ledger().balance(ayse), Money());

        // Past the program's check, the database itself refuses a second counter-entry.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, db().insert(QStringLiteral("ODEME_CIZELGESI"),
                                       {{QStringLiteral("HASTA_NO"), ayse},
                                        {QStringLiteral("TUTAR"), Money::fromLira(300).units()},
                                        {QStringLiteral("ODEME_TURU"), QStringLiteral("İPTAL")},
                                        {QStringLiteral("IPTAL_EDILEN_ID"), rows.last()}}));
    }

    // A clinic brought up from version 11: each note row of its charges is linked to the
    // charge of the same patient, moment and description written last before it; a note
    // without one stays unlinked. Its rows are listed as before and can be cancelled.
    void migrationLinksTheNotesOfEarlierCharges()
    {
        const qint64 ayse = patient(QStringLiteral("AYŞE"), QStringLiteral("12345678901"));
        const qint64 fatma = patient(QStringLiteral("FATMA"), QStringLiteral("10000000146"));
        // Removes the cancellation schema and the prescribing warnings in one transaction and sets
        // the version to 11, so the database looks like one written before cancellations existed.
        db().transaction([&] {
            TestSql::removeLedgerCancellations(db());
            TestSql::removePrescribingWarnings(db());
            db().dialect().setSchemaVersion(db(), 11);
        });
        // The rows as the program of version 11 wrote them.
        const auto row = [&](qint64 patientNo, const QString &service, std::optional<qint64> lira,
                             const QString &type, const QString &description, const char *at) {
            // Leaves out the columns an argument does not give, so notes have no service, amount
            // or type, just as the older program wrote them.
            Database::Fields fields{{QStringLiteral("HASTA_NO"), patientNo},
                                    {QStringLiteral("ACIKLAMA"), description},
                                    {QStringLiteral("TARIH"), QString::fromLatin1(at)}};
            if (!service.isEmpty())
                fields << std::pair{QStringLiteral("ISLEM_ADI"), QVariant(service)};
            if (lira)
                fields << std::pair{QStringLiteral("TUTAR"),
                                    QVariant(Money::fromLira(*lira).units())};
            if (!type.isEmpty())
                fields << std::pair{QStringLiteral("ODEME_TURU"), QVariant(type)};
            return db().insert(QStringLiteral("ODEME_CIZELGESI"), fields);
        };
        const QString usg = QStringLiteral("İşlem Adı:USG Tutar:800,00 İndirim: 0,00");
        const QString exam = QStringLiteral("İşlem Adı:Muayene Tutar:500,00 İndirim: 0,00");
        const char *morning = "2026-03-02T09:00:00";
        // The second patient's charge comes after this one with the same moment and description.
        // Linking must still pick the charge of the note's own patient, not the latest one
        // overall.
        const qint64 usgCharge = row(ayse, QStringLiteral("USG"), 800, {}, usg, morning);
        // Another patient's charge of the same moment and description in between.
        const qint64 fatmaCharge = row(fatma, QStringLiteral("USG"), 800, {}, usg, morning);
        const qint64 usgNote = row(ayse, {}, {}, {}, usg, morning);
        const qint64 fatmaNote = row(fatma, {}, {}, {}, usg, morning);
        // The same service twice in one second: each note follows its own charge.
        const char *noon = "2026-03-02T12:00:00";
        const qint64 exam1 = row(ayse, QStringLiteral("Muayene"), 500, {}, exam, noon);
        const qint64 exam1Note = row(ayse, {}, {}, {}, exam, noon);
        // Two identical charges in one second: each note must link to the charge just before it,
        // not to the later twin.
        const qint64 exam2 = row(ayse, QStringLiteral("Muayene"), 500, {}, exam, noon);
        const qint64 exam2Note = row(ayse, {}, {}, {}, exam, noon);
        const qint64 payment = row(ayse, {}, 600, QStringLiteral("NAKİT"), QStringLiteral("ödeme"),
                                   "2026-03-02T12:05:00");
        // No charge of that moment: unlinked.
        const qint64 lateNote = row(ayse, {}, {}, {}, exam, "2026-03-02T12:30:00");
        // Stores the balance as the older program would have: 800 + 500 + 500 − 600 = 1200. The
        // raw inserts above never touch it.
        db().exec(QStringLiteral("UPDATE Hastalar SET BEKLEYENODEME = ? WHERE no = ?"),
                  {Money::fromLira(1200).units(), ayse});

        // Runs every pending migration. The version check that follows proves they reached the
        // current schema.
        Migrations::migrate(db());
        QCOMPARE(db().dialect().schemaVersion(db()), std::optional<int>(Database::SchemaVersion));
        std::map<qint64, qint64> links;
        for (const QSqlRecord &r : db().records(QStringLiteral("SELECT ID, ISLEM_ID FROM "
                                                               "ODEME_CIZELGESI WHERE ISLEM_ID "
                                                               "IS NOT NULL")))
            links[r.value(0).toLongLong()] = r.value(1).toLongLong();
        // Only the four notes with a matching earlier charge get an ISLEM_ID. The payment and the
        // 12:30 note stay null.
        QCOMPARE(links, (std::map<qint64, qint64>{{usgNote, usgCharge},
                                                  {fatmaNote, fatmaCharge},
                                                  {exam1Note, exam1},
                                                  {exam2Note, exam2}}));

        // Listed as before: every row standing, the payment counted, the last charge shown.
        QCOMPARE(shown(ayse), (QStringList{QString::number(lateNote), QString::number(payment),
                                           QString::number(exam2Note), QString::number(exam1Note),
                                           QString::number(usgNote)}));
        // The 600 payment is counted as paid, and the later of the Muayene charges is the last
        // charge shown.
        QCOMPARE(ledger().figures(ayse).paid, Money::fromLira(600));
        QCOMPARE(ledger().figures(ayse).lastChargeName, QStringLiteral("Muayene"));

        QCOMPARE(cancel(exam1Note), Outcome::Cancellable);
        // The charge row now sees its note's cancellation through the link the migration wrote.
        QCOMPARE(cancel(exam1), Outcome::AlreadyCancelled);
        // The 12:30 note was never linked, so it has no charge to take back.
        QCOMPARE(cancel(lateNote), Outcome::NoCharge);
        // Taking back one 500 Muayene moves the first patient's 1200 to 700. The second patient's
        // balance was never set and stays at Money()'s value.
        QCOMPARE(ledger().balance(ayse), Money::fromLira(700));
        QCOMPARE(ledger().balance(fatma), Money());
        const qint64 counterEntry = lastId(QStringLiteral("IPTAL_EDILEN_ID IS NOT NULL"));
        QCOMPARE(
            shown(ayse),
            (QStringList{QString::number(counterEntry) + " iptal kaydı", QString::number(lateNote),
                         QString::number(payment), QString::number(exam2Note),
                         QString::number(exam1Note) + " iptal edildi", QString::number(usgNote)}));
        // A charge written now names itself on its note.
        const auto [chargeRow, note] = charge(ayse, QStringLiteral("Kontrol"), 100);
        // Charges written after the migration link their note through ISLEM_ID straight away.
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT ISLEM_ID FROM ODEME_CIZELGESI WHERE ID = ?"), {note})
                .toLongLong(),
            chargeRow);
    }
};

// Runs the tests without a GUI application object, since only the database and threads are
// involved.
QTEST_GUILESS_MAIN(TestLedgerRepository)
#include "tst_ledgerrepository.moc"
