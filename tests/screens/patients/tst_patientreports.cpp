/*
 * Checks the registry's two printed reports, the patient list and the payments report, which
 * PatientListReports builds from a PatientRepository report query; it also checks the
 * TFormHASTAKAYIT buttons that preview them. The helpers register patients with a fixed birth date
 * and profession, and write charges and cash payments through LedgerRepository at the fixture
 * clock's time, so printed dates and amounts can be predicted. Reports are read back as printed
 * lines per band kind. For group-header colours, the test walks the paginated pages by hand. Every
 * helper reaches the database through m_clinic, so it works only between init and cleanup.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "PreviewCapture.h"
#include "PrintedText.h"
#include "TypeText.h"
#include "db/LedgerRepository.h"
#include "db/PatientRepository.h"
#include "screens/patients/PatientListReports.h"
#include "screens/patients/TFormHASTAKAYIT.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using GuiTesting::child;
using Column = PatientRepository::SearchColumn;

// The registry's printed lists: exactly the patients its list shows, their payments by
// patient, and the grand totals.
class TestPatientReports : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;

    // Dereferences m_clinic, so it is valid only while a test function runs.
    Database &db() { return m_clinic->db(); }

    // Fills in surname, birth date and profession, which are the values the list report's detail
    // lines print. Returns the patient number that charge and pay take.
    qint64 patient(const QString &name, const QString &surname, const QString &tc)
    {
        Patient p = ClinicRecords::registered(name, tc);
        p.Soyadi = surname;
        p.DogumTarihi = QDate(1990, 3, 25);
        p.Meslek = QStringLiteral("Öğretmen");
        return ClinicRecords::patient(db(), p);
    }

    // Records a charge in whole lira at the fixture clock's current time. The empty strings fill
    // fields these reports do not print.
    void charge(qint64 no, const QString &service, qint64 lira)
    {
        LedgerRepository(db()).charge(
            {no, QString(), service, Money::fromLira(lira), QString(), m_clinic->clock.now()});
    }

    // Records a cash payment. Its description and method become the first two columns of the
    // payments report's detail lines.
    void pay(qint64 no, qint64 lira)
    {
        LedgerRepository(db()).pay({no, QString(), Money::fromLira(lira), QStringLiteral("NAKİT"),
                                    QStringLiteral("Muayene ödemesi"), m_clinic->clock.now()});
    }

    // This is the same query the registry hands both reports, so each report receives exactly what
    // a search on that column lists.
    SqlStatement listed(Column column, const QString &text)
    {
        return PatientRepository(db()).reportQuery(column, text);
    }

private slots:
    void init()
    {
        // Qt's own dialogs are used instead of platform ones, so a dialog opened by the code stays
        // inside the application.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // A fresh fixture per test function keeps patients and ledger rows of one test out of the
        // next.
        m_clinic = new ClinicFixture;
    }

    void cleanup()
    {
        delete m_clinic;
        m_clinic = nullptr;
    }

    void bothReportsPrintTheListedPatients()
    {
        // The search used below matches the first three patients, including the one whose first
        // name only starts with the search text. The fourth must reach no report and no total.
        const qint64 kaya = patient(QStringLiteral("AYŞE"), QStringLiteral("KAYA"), "10000000146");
        const qint64 demir =
            patient(QStringLiteral("AYŞE"), QStringLiteral("DEMİR"), "10000000212");
        const qint64 yildiz =
            patient(QStringLiteral("AYŞEGÜL"), QStringLiteral("YILDIZ"), "10000000388");
        const qint64 fatma = patient(QStringLiteral("FATMA"), QStringLiteral("ŞEN"), "10000000454");
        charge(kaya, QStringLiteral("Poliklinik Muayene"), 1000);
        pay(kaya, 400); // owes 600: the charge line in lime
        charge(demir, QStringLiteral("Ultrason"), 500);
        pay(demir, 500); // settled: red
        // An old balance without ledger rows: no group, but in the grand total.
        PatientRepository(db()).update(
            yildiz, {{QStringLiteral("BEKLEYENODEME"), Money::fromLira(250).units()}});
        // This charge belongs to the patient outside the search. It must not appear in any group
        // or grand total.
        charge(fatma, QStringLiteral("Ultrason"), 700);

        // The search text is lower case; the stored names are upper case Turkish.
        const SqlStatement ayse = listed(Column::Adi, QStringLiteral("ayşe"));
        const auto list = PatientListReports::patientList(m_clinic->context(), ayse);
        QVERIFY(list);
        // Detail lines number the listed patients from 1 in query order and print the birth date
        // day first.
        QCOMPARE(printedLines(*list, BandKind::Detail),
                 (QStringList{"1 | AYŞE KAYA | 10000000146 | 25.03.1990 | Öğretmen",
                              "2 | AYŞE DEMİR | 10000000212 | 25.03.1990 | Öğretmen",
                              "3 | AYŞEGÜL YILDIZ | 10000000388 | 25.03.1990 | Öğretmen"}));

        const auto payments = PatientListReports::payments(m_clinic->context(), ayse);
        QVERIFY(payments);
        // The pages are walked by hand because each group header holds two items: the patient line
        // at index 0 and the charge line at index 1, whose colour shows whether anything is still
        // owed.
        const PaginatedReport printed = ReportPaginator::paginate(*payments);
        QStringList headers;
        QList<QColor> chargeColours;
        for (const ReportPage &page : printed.pages)
            for (const PlacedBand &band : page.bands)
                if (band.kind == BandKind::GroupHeader) {
                    headers << band.items.value(0).item.text;
                    chargeColours << band.items.value(1).item.color;
                }
        // Only patients with ledger rows get a group. The patient with only a stored old balance
        // has none.
        QCOMPARE(headers.size(), 2);
        QVERIFY(headers[0].startsWith(QStringLiteral("ADI : AYŞE KAYA    YAŞ : ")));
        QVERIFY(headers[1].startsWith(QStringLiteral("ADI : AYŞE DEMİR")));
        // Lime marks the charge with an open balance; red marks the settled one.
        QCOMPARE(chargeColours, (QList<QColor>{QColor(0, 255, 0), QColor(Qt::red)}));
        QCOMPARE(printedLines(*payments, BandKind::Detail),
                 (QStringList{"Muayene ödemesi | NAKİT | 10.03.2026 10:00 | 400,00",
                              "Muayene ödemesi | NAKİT | 10.03.2026 10:00 | 500,00"}));
        // Each group ends with its paid sum and remaining balance: 1000 charged minus 400 paid
        // leaves 600, and 500 minus 500 leaves 0.
        QCOMPARE(printedLines(*payments, BandKind::GroupFooter),
                 (QStringList{"TOPLAM ÖDENEN TUTAR : | 400,00", "TOPLAM BEKLEYEN TUTAR : | 600,00",
                              "TOPLAM ÖDENEN TUTAR : | 500,00", "TOPLAM BEKLEYEN TUTAR : | 0,00"}));
        // Paid is 400 + 500 = 900. Pending is 600 + 0 from the groups plus the 250 old balance =
        // 850. The excluded patient's 700 is in neither.
        QCOMPARE(printedLines(*payments, BandKind::Summary),
                 (QStringList{"GENEL TOPLAM ÖDENEN TUTAR : | 900,00",
                              "GENEL TOPLAM BEKLEYEN TUTAR : | 850,00"}));
    }

    // A cancelled payment and its counter-entry are listed, marked, and counted in no total; a
    // cancelled charge shows as such in its patient's header.
    void cancellationsAreListedButNotPaid()
    {
        const qint64 kaya = patient(QStringLiteral("AYŞE"), QStringLiteral("KAYA"), "10000000146");
        charge(kaya, QStringLiteral("Ultrason"), 500);
        charge(kaya, QStringLiteral("Poliklinik Muayene"), 1000);
        pay(kaya, 400);
        pay(kaya, 700);
        LedgerRepository ledger(db());
        // Returns the lowest ID matching a raw SQL condition, so each cancel below hits the first
        // such row.
        const auto rowOf = [&](const QString &condition) {
            return db()
                .scalar(QStringLiteral("SELECT min(ID) FROM ODEME_CIZELGESI WHERE ") + condition)
                .toLongLong();
        };
        // Advancing the clock five minutes gives the counter-entries a time that differs from the
        // rows they cancel.
        m_clinic->clock.advanceSeconds(300);
        QCOMPARE(ledger.cancel({rowOf(QStringLiteral("ISLEM_ADI = 'Ultrason'")),
                                QStringLiteral("yanlış hasta"), m_clinic->clock.now()}),
                 LedgerRepository::CancelOutcome::Cancellable);
        // The amount is compared in stored money units, not lira. It selects the payment that the
        // listing later shows cancelled at 700,00.
        QCOMPARE(ledger.cancel({rowOf(QStringLiteral("TUTAR = 7000000")),
                                QStringLiteral("fazla girildi"), m_clinic->clock.now()}),
                 LedgerRepository::CancelOutcome::Cancellable);

        const auto payments =
            PatientListReports::payments(m_clinic->context(), listed(Column::Adi, "ayşe"));
        QVERIFY(payments);
        // All group headers are joined into one string, so a single contains check covers them and
        // the full text is printed on failure.
        const QString header = printedLines(*payments, BandKind::GroupHeader).join(u'\n');
        QVERIFY2(
            header.contains(QStringLiteral("İŞLEM : Ultrason (İPTAL EDİLDİ)    TUTAR : 500,00")),
            qPrintable(header));
        // The original payments come first in order, with the cancelled one marked. Then come the
        // two counter-entries with method İPTAL: each carries its reason, the original time in its
        // text, and the advanced time in its own column.
        QCOMPARE(
            printedLines(*payments, BandKind::Detail),
            (QStringList{"Muayene ödemesi | NAKİT | 10.03.2026 10:00 | 400,00",
                         "Muayene ödemesi (İPTAL EDİLDİ) | NAKİT | 10.03.2026 10:00 | 700,00",
                         "İŞLEM İPTALİ: Ultrason 500,00 (10.03.2026 10:00) - Neden: yanlış hasta | "
                         "İPTAL | 10.03.2026 10:05 | 500,00",
                         "ÖDEME İPTALİ: NAKİT 700,00 (10.03.2026 10:00) - Neden: fazla girildi | "
                         "İPTAL | 10.03.2026 10:05 | 700,00"}));
        // Only the 400 payment counts as paid. Of the charges, only the 1000 one counts, so the
        // remaining balance is 1000 - 400 = 600.
        QCOMPARE(
            printedLines(*payments, BandKind::GroupFooter),
            (QStringList{"TOPLAM ÖDENEN TUTAR : | 400,00", "TOPLAM BEKLEYEN TUTAR : | 600,00"}));
        // With a single patient, the grand totals equal that patient's group totals.
        QCOMPARE(printedLines(*payments, BandKind::Summary),
                 (QStringList{"GENEL TOPLAM ÖDENEN TUTAR : | 400,00",
                              "GENEL TOPLAM BEKLEYEN TUTAR : | 600,00"}));
    }

    void theRegistryPrintsItsSearch()
    {
        patient(QStringLiteral("AYŞE"), QStringLiteral("KAYA"), "10000000146");
        patient(QStringLiteral("FATMA"), QStringLiteral("ŞEN"), "10000000454");
        TFormHASTAKAYIT screen(m_clinic->context());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Typing into the name search narrows the registry's list to one patient, and the printed
        // list must follow that search.
        typeText(child<QLineEdit>(&screen, QStringLiteral("sEdit12")), QStringLiteral("fat"));
        // Records the next report shown, with its page count and text, so the report can be
        // checked without printing.
        PreviewCapture preview;
        preview.takeNext();
        child<QPushButton>(&screen, QStringLiteral("listeRaporuButton"))->click();
        // Waits, because the preview may appear only after the click has returned.
        QTRY_VERIFY(preview.pages > 0);
        QVERIFY(preview.text.contains(QStringLiteral("FATMA ŞEN")));
        QVERIFY(!preview.text.contains(QStringLiteral("AYŞE KAYA")));
        PreviewCapture payments;
        payments.takeNext();
        child<QPushButton>(&screen, QStringLiteral("odemeRaporuButton"))->click();
        QTRY_VERIFY(payments.pages > 0);
        // Only the title of the payments report is checked here; its contents are covered above.
        QVERIFY(payments.text.contains(QStringLiteral("TÜM HASTALAR ÖDEME ÇİZELGESİ")));
        // Answers yes to the question the screen asks as it closes.
        m_clinic->prompter.answer({true});
        screen.close();
    }
};

QTEST_MAIN(TestPatientReports)
#include "tst_patientreports.moc"
